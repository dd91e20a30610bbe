// notice_record.h: the start page's widget-free part: the host's start notice record read into the
// page's contents (the two scrolling lines with their "[[...]]" settings, categories, mail counts
// and texts, the exit Go name, the tabs and the annual event), the tip records, the Go-entry file's
// name and the rule for host names that join a folder. Texts are CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notice {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A scrolling line: its text and what its settings say. A setting the field does not give (or
// gives in another form) is missing: no movement, no blink, the line's own colours.
struct ScrollLine {
    std::string text;
    int moveInterval = 0;
    int direction = 1;
    bool blink = false;
    int blinkInterval = 0;
    std::optional<Rgb> textColour;
    std::optional<Rgb> backColour;
    std::string goName;
};
ScrollLine ParseScrollLine(std::string_view field);

struct NoticeTab {
    std::string label;
    std::string goName;
};

struct AnnualEvent {
    std::string date;
    std::string sound;
    std::string picture;
    std::string message;
};

struct NoticeRecord {
    std::optional<ScrollLine> welcome;  // none when the record has no field 1
    std::optional<ScrollLine> schedule; // none when field 2 is empty or missing
    std::vector<std::string> categories;
    std::string exitGoName;
    int mailCount = 0;
    int internetCount = 0;
    std::string mailText;
    std::string internetText;
    std::vector<NoticeTab> tabs;
    std::optional<AnnualEvent> annualEvent;
};
// The fields of the record split at '|' (field 0 the record's letter word).
NoticeRecord ParseNoticeRecord(const std::vector<std::string>& fields);

// A count as the page shows it: "0" below 1.
std::string CountText(int count);

// A tip record of letter 'K': "TIPDATA" with its has-next flag and text, or a further piece.
struct TipPiece {
    bool tipData = false;
    bool hasNext = false;
    std::string text;
};
// none for a record the board handles ("GOLIST") or one without fields.
std::optional<TipPiece> ParseTipRecord(const std::vector<std::string>& fields);

// A personal file of the user group: the folder, then the file name with the user group type in
// front when that type is a plain file name (else the common file); empty when the name is not one.
std::string GroupFile(const std::string& exeDir, const std::string& groupType, const std::string& fileName);

// An anchor made from a Go name: the text up to its first (first = true) or last '.'.
std::string AnchorOf(const std::string& goName, bool first);

} // namespace notice
