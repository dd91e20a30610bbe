// dialog_rules.cpp: the shared decisions of the command, settings and help dialogs.
#include "chatcommon/dialog_rules.h"

#include "chatcommon/text_fields.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdlib>

namespace chatcommon {
namespace {

// Holds the dialogs' decisions apart from their widgets. Load and Add fill the entry list, and Add
// relies on FindPrefix to recognise an entry it already has. Sorting and searching fold case
// through the same helper, so texts that differ only in ASCII letter case count as equal in both.
// The remaining functions keep no state: each judges or rewrites the text or choices passed to it.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned bytes, so CP949 bytes from 0x80 up sort after ASCII even where char
        // is signed.
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    });
}

bool StartsIgnoringCase(std::string_view text, std::string_view prefix) {
    // This keeps text[i] in range below. An empty prefix passes and matches every text.
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsRecordField(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, a signed char such as 0xB4 would be negative, fall below 0x20 and get
        // Korean text refused.
        const auto byte = static_cast<unsigned char>(c);
        return c == '|' || byte < 0x20 || byte == 0x7F;
    });
}

void CHeadTailList::Load(const std::vector<std::string>& entries) {
    entries_.clear();
    for (const std::string& entry : entries) {
        // The cut comes before the sort, so the first ten entries as given survive, not the ten
        // lowest in order.
        if (Count() == kMaxEntries) {
            break;
        }
        entries_.push_back(entry);
    }
    if (sorted_) {
        std::stable_sort(entries_.begin(), entries_.end(), LessIgnoringCase);
    }
}

int CHeadTailList::FindPrefix(std::string_view text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (StartsIgnoringCase(entries_[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CHeadTailList::AddResult CHeadTailList::Add(const std::string& text) {
    if (text.empty()) {
        return AddResult::Empty;
    }
    const int found = FindPrefix(text);
    // Equal length turns the prefix match into a whole match: with "Hello" stored, "HELLO" is
    // Known, while "Hel" also finds it but is shorter and goes on.
    if (found >= 0 && entries_[static_cast<std::size_t>(found)].size() == text.size()) {
        return AddResult::Known;
    }
    // Tested after the search, so a text found to be known reports Known even when the list is
    // full.
    if (Count() >= kMaxEntries) {
        return AddResult::Full;
    }
    if (sorted_) {
        // The binary search needs the order that Load and earlier insertions keep; a new entry
        // lands behind its equals.
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), text, LessIgnoringCase), text);
    } else {
        entries_.push_back(text);
    }
    return AddResult::Added;
}

int ListDestination(bool waitingRoom, bool rooms) {
    if (waitingRoom && rooms) {
        return 0;
    }
    if (waitingRoom) {
        return 1;
    }
    return rooms ? 2 : -1;
}

bool IsValidRange(std::string_view text) {
    // Three digits at most keep atoi far from overflow. Leading zeros pass, so "020" counts as 20.
    if (text.empty() || text.size() > 3 || !IsAllDigits(text)) {
        return false;
    }
    const int value = std::atoi(std::string(text).c_str());
    return value >= 20 && value <= 200;
}

std::string HelpListLine(std::string_view text) {
    return platform::TruncateDbcs(ConvertNewlines(text, false), 255);
}

std::optional<std::string> HelpRequest(std::string_view line) {
    if (line.empty() || line.front() != '/') {
        return std::nullopt;
    }
    std::string word;
    GetWord(line, 0, word);
    // A '|' inside the word would split the request into extra fields.
    if (!IsRecordField(word)) {
        return std::nullopt;
    }
    return "H|" + word + "|";
}

QuestionCheck CheckQuestion(std::string& text) {
    if (text.empty()) {
        return QuestionCheck::Empty;
    }
    // Offsets at which lines begin. A CR LF at the very end opens one more, empty line.
    std::vector<std::size_t> starts{0};
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        starts.push_back(at + 2);
    }
    if (starts.size() < 6) {
        return QuestionCheck::Ok;
    }
    const std::size_t sixthEnd = starts.size() > 6 ? starts[6] - 2 : text.size();
    if (sixthEnd > starts[5]) {
        return QuestionCheck::TooManyLines;
    }
    // The text ends in the CR LF that opened the empty sixth line: "a" to "e", each followed by CR
    // LF, is 15 bytes with starts[5] = 15, and is cut to 13.
    if (starts.size() == 6) {
        text.resize(text.size() - 2);
    }
    return QuestionCheck::Ok;
}

std::string SaveFilePath(const std::string& folder, const std::string& typed) {
    // Ruling out an empty folder here is also what makes folder.back() valid below.
    if (typed.find('/') != std::string::npos || folder.empty()) {
        return typed;
    }
    return folder.back() == '/' ? folder + typed : folder + "/" + typed;
}

} // namespace chatcommon
