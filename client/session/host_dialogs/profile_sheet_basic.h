// profile_sheet_basic.h: CProfileBasic (template 117, "회원정보"), the member profile sheet's first
// page: the member ID to look up and the eight lines of the member's public data the host answers
// with. While a request is out the page is busy: Enter, Escape and closing are swallowed.
#pragma once

#include "client/shell/widgets/property_sheet.h"

#include <array>
#include <string>

class CBufferParser;
class QLineEdit;
class QPlainTextEdit;
class CProfileSheet;

class CProfileBasic : public CPropertyPage {
public:
    static constexpr UINT IDD = 117;
    static constexpr UINT IDC_USERID = 1010;
    static constexpr UINT IDC_NAME = 1011;
    static constexpr UINT IDC_REGION = 1012;
    static constexpr UINT IDC_HOBBY = 1013;
    static constexpr UINT IDC_JOB = 1014;
    static constexpr UINT IDC_INTRO = 1019;
    static constexpr UINT IDC_JOINED = 1020;
    static constexpr UINT IDC_EXTRA1 = 1021;
    static constexpr UINT IDC_EXTRA2 = 1022;

    explicit CProfileBasic(CProfileSheet& sheet);

    // Starts with the ID string in the field, and asks for it at once when there is one.
    BOOL OnInitDialog() override;

    // Asks the host for the member in the ID field ("PF|" + ID + "|", letter 'J', option 1);
    // clearDisplay empties the eight lines first. An empty ID only beeps.
    void RequestProfile(bool clearDisplay);
    // The host's answer to the request (event 'K'): the record's fields.
    void OnProfileAnswer(const CBufferParser& fields);
    // Ends the busy state (any answer, or the host's command 'Q').
    void EndBusy();

    bool IsBusy() const { return m_bBusy; }
    QLineEdit* GetIdEdit() const { return m_pId; }
    // The ID string: given before the sheet runs, then what the field holds.
    std::string m_strUserId;

private:
    CProfileSheet& m_sheet;
    QLineEdit* m_pId;
    // The eight display lines in the order of the host's fields 1 to 8.
    std::array<QWidget*, 8> m_display{};
    bool m_bBusy = false;
};
