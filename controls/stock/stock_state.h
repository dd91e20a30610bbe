// stock_state.h: what the stock control knows between requests, apart from its windows: the paging
// state that the screens' parsers read and advance, and the member's selections per input kind.
// Code-file lines and typed texts are CP949 bytes.
#pragma once

#include "platform/core/messages.h"

#include <array>
#include <string>

// The paging commands, which the disclosure screens use to choose their page number.
constexpr int ID_STOCK_NEXTPAGE = 33305;
constexpr int ID_STOCK_NEXTLIST = 33306;

struct CStockPaging {
    int page = 1;          // sent with the next screen request
    int textPage = 1;      // disclosure screens: the page of the disclosure text
    bool endOfData = true; // the last record said that no page follows
    bool endOfText = true; // disclosure screens: the same for the text
    int lastPagingCommand = ID_STOCK_NEXTLIST;
};

// A chosen line (or typed text) and whether it is set.
struct CStockChoice {
    std::string text;
    bool set = false;
    void Set(std::string value) {
        text = std::move(value);
        set = true;
    }
};

struct CStockSelections {
    CStockChoice company; // kind 1: a JONGCODE.DAT line
    CStockChoice group;   // kind 2
    CStockChoice sector;  // kind 3
    CStockChoice price;   // kind 4
    CStockChoice kosdaq;  // kind 8
    // Kind 5: up to four JONGCODE.DAT lines; the first `count` are set.
    std::array<std::string, 4> companies;
    int companyCount = 0;
    bool companiesSet = false;
    CStockChoice time;  // kind 6: HHMM
    CStockChoice month; // kind 7: MM
    // Kind 9: the sector line and the time, with one flag for both.
    std::string sectorLine;
    std::string sectorTime;
    bool sectorTimeSet = false;
    // Kinds 10 and 11: the disclosure company (a line) and the list key.
    CStockChoice disclosure{"000000", false};
    std::string listKey = "0000";
};

// What a report list reads of the stock control, and the window it posts the control's commands to.
class CStockScreenState {
public:
    virtual ~CStockScreenState() = default;
    virtual int ScreenNumber() const = 0;
    virtual int InputKind() const = 0;
    // A request to the host is outstanding.
    virtual bool Busy() const = 0;
    virtual HWND CommandWindow() const = 0;
};
