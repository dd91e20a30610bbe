// menu_record.h: the byte level of the host's menu text. It cuts one line off the pending text,
// decides which record a line is (the first tag of the table that occurs in it) and splits a body
// into its '|'-separated fields. It knows nothing of the tree, so it runs and fuzzes alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace navigator {

// In table order: when a line holds several tags, the earliest kind here wins.
enum class MenuRecordKind {
    Category, // <CAT>
    Header,   // <HD>
    Back,     // <BK>
    MenuList, // <ML>
    Script,   // <ZVS>
    GoPage,   // <GP>
    Comment,  // <CT>
    Ad,       // <AD>
    Ad1,      // <AD1>
    Ad2,      // <AD2>
    TtsAd,    // <TTSAD>
    Info,     // <IT>
    End,      // <END>
    Item,     // no tag: the whole line is the body
    Skip,     // empty, or a '#' comment
};

struct MenuRecord {
    MenuRecordKind kind = MenuRecordKind::Skip;
    std::string body;
};

// What TakeMenuLine found at the head of the pending text.
struct MenuLine {
    bool complete = false; // false: no line end yet, nothing may be consumed
    std::size_t consumed = 0;
    std::string text; // without its end
};

// A line ends at CR or LF; a NUL directly after the end goes with it. A NUL at the very head is
// consumed on its own as an empty line.
MenuLine TakeMenuLine(std::string_view pending);

MenuRecord ClassifyMenuLine(std::string_view line);

// Empty fields between separators count; a text after the last separator counts when not empty.
std::vector<std::string> SplitMenuFields(const std::string& body);

} // namespace navigator
