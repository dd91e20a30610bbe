// slash_words.cpp: the slash-command table, the member requests and the emote lines.
#include "controls/reriv/lobbychat/slash_words.h"

#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

namespace reriv {

namespace {

// Turns a typed slash line into one SlashStep without carrying it out. InterpretSlash takes word 0
// and hands it in upper case to Decide, which reads up to two arguments and picks a request, a
// button, a page or plain chat text. Arguments quoted in a request or in the step's argument pass
// through Words::Use, and a refusal noted there replaces the finished step. All splitting rests on
// WordSpan, which MaskRoomKeyword also uses to hide a room keyword. BuildMemberRequest and
// EmoteLine work separately, from numeric selectors and commands.
bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '/';
}

// The result serves comparisons only. A CP949 trail byte can equal a lower-case letter and would
// be changed too, so text to be sent must come from the original word. The cast to unsigned char
// is needed because toupper is undefined for negative values other than EOF.
std::string Upper(std::string_view word) {
    std::string out(word);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return out;
}

std::string Cut(std::string_view word, std::size_t bytes) {
    return platform::TruncateDbcs(word, bytes);
}

// The parameter order differs from the fields of SlashStep, where text comes second and argument
// last.
SlashStep Step(SlashAction action, int number = 0, std::string argument = {}, std::string text = {}) {
    return SlashStep{action, std::move(text), number, std::move(argument)};
}

SlashStep Request(std::string text, int tag) {
    return Step(SlashAction::Request, tag, {}, std::move(text));
}

// The tool bar's buttons a word without arguments stands for.
constexpr int kGameRequestButton = 33343;
constexpr int kJoinButton = 33344;
constexpr int kInviteButton = 33345;
constexpr int kRoomListButton = 33347;
constexpr int kHelpButton = 33352;

// Words that go into a request; a '|' or control byte in one of them refuses the line.
struct Words {
    std::string w1;
    std::string w2;
    bool refused = false;
    // Hands the word back unchanged and only remembers a bad one. Once set, refused stays set, so
    // a good second argument cannot undo a bad first.
    std::string Use(std::string word) {
        refused = refused || !IsSafeRequestField(word);
        return word;
    }
};

SlashStep Decide(const std::string& word, std::string_view line, Words& words) {
    std::string& w1 = words.w1;
    std::string& w2 = words.w2;
    // Arguments are counted over the whole line, whose leading '/' is skipped as a separator: in
    // "/w my" word 0 is "w" and word 1 is "my". A missing argument leaves its string empty.
    const bool has1 = GetArgument(line, 1, w1);
    const bool has2 = GetArgument(line, 2, w2);
    const std::string u1 = Upper(w1);
    if (word == "A") {
        return has1 ? Step(SlashAction::ChatText, 0, {}, std::string(line))
                    : Step(SlashAction::PostSearch, 2);
    }
    if (word == "ADD") {
        if (has1 && has2) {
            return Request("ADD|" + words.Use(w1) + "|" + words.Use(w2) + "|", 30);
        }
        return Step(SlashAction::CommandPage, 1834, words.Use(w1));
    }
    if (word == "E") {
        return Step(SlashAction::UserRequest, 28);
    }
    if (word == "H") {
        return Step(SlashAction::ToolbarButton, kHelpButton);
    }
    if (word == "I") {
        // The cut comes before the check, so only the bytes that would be sent, eight at most, can
        // cause a refusal.
        return has1 ? Step(SlashAction::UserRequest, 12, words.Use(Cut(w1, 8)))
                    : Step(SlashAction::ToolbarButton, kInviteButton);
    }
    if (word == "J") {
        return has1 ? Request("J|" + words.Use(w1) + "|", 11) : Step(SlashAction::ToolbarButton, kJoinButton);
    }
    if (word == "MAIL") {
        return Step(SlashAction::PostSearch, 6);
    }
    if (word == "ME") {
        if (u1 == "Y") {
            return Step(SlashAction::UserRequest, 24);
        }
        if (u1 == "N") {
            return Step(SlashAction::UserRequest, 25);
        }
        return Step(SlashAction::CommandPage, 1833);
    }
    if (word == "N") {
        if (!has1) {
            return Step(SlashAction::CommandPage, 1832);
        }
        // One cut name feeds both the argument and the record, so the nickname kept for later is
        // the one the host is asked for.
        const std::string name = words.Use(Cut(w1, 10));
        return Step(SlashAction::Nickname, 22, name, "N|" + name + "|");
    }
    if (word == "NE") {
        return Step(SlashAction::UserRequest, 29);
    }
    if (word == "O") {
        if (u1 == "S") {
            return has2 ? Step(SlashAction::UserRequest, 26, words.Use(Cut(w2, 10)))
                        : Step(SlashAction::CommandPage, 1837, "S");
        }
        return u1 == "R" ? Step(SlashAction::UserRequest, 27) : Step(SlashAction::CommandPage, 1837);
    }
    if (word == "PF") {
        return has1 ? Step(SlashAction::UserRequest, 37, words.Use(Cut(w1, 8)))
                    : Step(SlashAction::SearchCommand, 1852);
    }
    if (word == "S") {
        return Step(SlashAction::ToolbarButton, kGameRequestButton,
                    has1 ? words.Use(Cut(w1, 8)) : std::string());
    }
    if (word == "T") {
        if (u1 == "O") {
            return Request("T|O|", 31);
        }
        if (u1 == "K") {
            // At most four bytes of the keyword are sent: "/t k 12345" gives "T|K|1234|".
            return has2 ? Request("T|K|" + words.Use(Cut(w2, 4)) + "|", 31)
                        : Step(SlashAction::CommandPage, 1835, "K");
        }
        return Step(SlashAction::CommandPage, 1835);
    }
    if (word == "U") {
        return has1 ? Step(SlashAction::UserRequest, 35, words.Use(Cut(w1, 10)))
                    : Step(SlashAction::SearchCommand, 1855);
    }
    if (word == "USE") {
        return Step(SlashAction::PostSearch, 5);
    }
    if (word == "W") {
        if (!has1) {
            return Step(SlashAction::ToolbarButton, kRoomListButton);
        }
        if (u1 == "0") {
            return Step(SlashAction::PostFind, 6);
        }
        if (u1 == "MY") {
            return Step(SlashAction::PostFind, 2);
        }
        if (u1 == "O") {
            return Step(SlashAction::PostFind, 3);
        }
        // The fixed words are tested first. A word with a hyphen then goes out whole as a room
        // search, "/w 10-20" giving "W|10-20|" with tag 16, while "/w 12" gives "W|12|" with tag
        // 13.
        if (w1.find('-') != std::string::npos) {
            return Step(SlashAction::RoomSearch, 16, reriv_text::kRoomSearchTitle,
                        "W|" + words.Use(w1) + "|");
        }
        return Request("W|" + words.Use(Cut(w1, 8)) + "|", 13);
    }
    if (word == "MEMO") {
        return Step(SlashAction::UserRequest, 73, has1 ? words.Use(Cut(w1, 8)) : std::string());
    }
    if (word == "TALK") {
        return Step(SlashAction::Talk);
    }
    if (word == "SAVE") {
        return Step(SlashAction::CommandPage, 1839);
    }
    if (word == "Q") {
        return Step(SlashAction::Quit, 0, {}, std::string(line));
    }
    // The host may know words of its own.
    return Step(SlashAction::ChatText, 0, {}, std::string(line));
}

} // namespace

// Skips separators, measures a word and repeats until word n is reached. CP949 trail bytes start
// at 0x41, above blank, comma and slash, so the byte scan cannot split a character. On failure at
// equals text.size() and length is left untouched.
bool WordSpan(std::string_view text, int n, std::size_t& at, std::size_t& length) {
    at = 0;
    for (int i = 0;; ++i) {
        while (at < text.size() && IsSeparator(text[at])) {
            ++at;
        }
        if (at >= text.size()) {
            return false;
        }
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        if (i == n) {
            length = end - at;
            return true;
        }
        at = end;
    }
}

bool GetArgument(std::string_view text, int n, std::string& out) {
    std::size_t at = 0;
    std::size_t length = 0;
    const bool found = WordSpan(text, n, at, length);
    out.assign(found ? text.substr(at, length) : std::string_view());
    return found;
}

SlashStep InterpretSlash(std::string_view line) {
    std::string word;
    // A lone "/", or one followed by separators only, has no word 0 and yields the default step,
    // None.
    if (line.empty() || !GetArgument(line.substr(1), 0, word)) {
        return {};
    }
    Words words;
    SlashStep step = Decide(Upper(word), line, words);
    // A typed '|' or control byte would split or end the record at the host.
    return words.refused ? Step(SlashAction::Refused) : step;
}

std::string MaskRoomKeyword(std::string_view line) {
    std::string masked(line);
    std::string word;
    std::string kind;
    std::size_t at = 0;
    std::size_t length = 0;
    if (!line.empty() && GetArgument(line.substr(1), 0, word) && Upper(word) == "T" &&
        GetArgument(line, 1, kind) && Upper(kind) == "K" && WordSpan(line, 2, at, length)) {
        // Masks the whole typed word and keeps the line's byte length: in "/t k 1234" the word
        // starts at byte 5 with length 4, giving "/t k ****".
        masked.replace(at, length, length, '*');
    }
    return masked;
}

// The on and off forms of a setting share the tag of the on form, as 24 and 25 both use 24, so the
// tag alone does not tell them apart. An unknown selector leaves out as it was.
bool BuildMemberRequest(int selector, std::string_view text, MemberRequest& out) {
    const std::string field(text);
    switch (selector) {
    case 12:
        out = {"I|" + field + "|", 0};
        return true;
    case 24:
        out = {"ME|Y|", 24};
        return true;
    case 25:
        out = {"ME|N|", 24};
        return true;
    case 26:
        out = {"O|S|" + field + "|", 26};
        return true;
    case 27:
        out = {"O|R|", 26};
        return true;
    case 28:
        out = {"E|", 28};
        return true;
    case 29:
        out = {"NE|", 28};
        return true;
    case 35:
        out = {"U|" + field + "|", 35};
        return true;
    case 37:
        out = {"PF|" + field + "|", 55};
        return true;
    default:
        return false;
    }
}

std::string EmoteLine(const std::string& ownName, const std::string& target, int command) {
    constexpr int kFirst = 1952;
    const int count = static_cast<int>(std::size(reriv_text::kEmotePhrases));
    if (command < kFirst || command >= kFirst + count) {
        return {};
    }
    std::string line = std::string(reriv_text::kStarMark) + " " + ownName + reriv_text::kNimI;
    line += target == ownName ? std::string(reriv_text::kEveryone) : target + reriv_text::kNim;
    // These four commands take kEul, the rest kEge. They are tied to positions in kEmotePhrases,
    // 1955 being index 3, so inserting a phrase ahead of them means renumbering here.
    const bool object = command == 1955 || command == 1956 || command == 1967 || command == 1968;
    line += object ? std::string(reriv_text::kEul) + " " : std::string(reriv_text::kEge) + " ";
    return line + reriv_text::kEmotePhrases[command - kFirst];
}

} // namespace reriv
