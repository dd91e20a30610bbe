// dialog_rules.h: what the command, settings and help dialogs of the chat control and of the Go
// lobby decide alike: the stored header and tail lists (at most ten, a known entry found by a
// case-blind prefix search of the same length), the room-list settings (which lists, the range
// 20-200 in digits), the help list's lines and the command request a line asks for, the question's
// five lines, where a typed save-file name goes, and which typed fields can travel in a '|' record.
// Widget-free; texts are CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chatcommon {

// False when text holds '|' or a control byte (below 0x20, or 0x7F): it cannot be a record field.
bool IsRecordField(std::string_view text);

class CHeadTailList {
public:
    static constexpr int kMaxEntries = 10;
    // sorted: entries are kept in case-blind byte order (a sorted combo box), else in the order added.
    explicit CHeadTailList(bool sorted) : sorted_(sorted) {}

    void Load(const std::vector<std::string>& entries);
    void Clear() { entries_.clear(); }
    const std::vector<std::string>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }

    // The first entry that begins with text, letter case ignored; -1 when none.
    int FindPrefix(std::string_view text) const;
    enum class AddResult { Empty, Known, Full, Added };
    // An empty text adds nothing; a text whose prefix match has its length is known; an eleventh
    // entry is refused.
    AddResult Add(const std::string& text);

private:
    bool sorted_;
    std::vector<std::string> entries_;
};

// Room-list settings: 0 waiting room and rooms, 1 waiting room only, 2 rooms only, -1 neither.
int ListDestination(bool waitingRoom, bool rooms);
// A range of digits only, from 20 to 200.
bool IsValidRange(std::string_view text);

// A help line as listed: CR and LF become blanks, at most 255 bytes on a character boundary.
std::string HelpListLine(std::string_view text);
// "H|/word|" for a line that begins with '/', its first word taken; nothing for other lines.
std::optional<std::string> HelpRequest(std::string_view line);

// The question dialog's check: the text to send, or the reason it is refused.
enum class QuestionCheck { Ok, Empty, TooManyLines };
// Lines are CR LF separated; a sixth line that is empty drops the last CR LF, any other sixth
// line refuses the text.
QuestionCheck CheckQuestion(std::string& text);

// A typed save-file name without a folder goes into folder; a path is kept as typed.
std::string SaveFilePath(const std::string& folder, const std::string& typed);

} // namespace chatcommon
