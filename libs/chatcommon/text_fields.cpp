// text_fields.cpp: the shared extractors, text tests and keyword lookups.
#include "chatcommon/text_fields.h"

#include "chatcommon/common_texts.h"
#include "chatcommon/text_util.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <iterator>

namespace chatcommon {

// Every separator counts, so two in a row enclose an empty field. The result is 1 only for a field
// that is closed by a separator and shorter than size. In "a|b" field 0 gives "a" and 1; field 1
// still fills out with "b" but returns 0.
int GetField(std::string_view text, int index, char separator, std::string& out, std::size_t size) {
    text = UpToNul(text);
    out.clear();
    std::size_t pos = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t next = text.find(separator, pos);
        if (next == std::string_view::npos) {
            return 0;
        }
        pos = next + 1;
    }
    const std::size_t end = text.find(separator, pos);
    const std::string_view field =
        text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    out = platform::TruncateDbcs(field, size);
    return end != std::string_view::npos && field.size() < size ? 1 : 0;
}

// Unlike GetField this keeps the later separators: index 1 of "a|b|c" gives "b|c". No closing
// separator is needed for a result of 1.
int GetRest(std::string_view text, int index, char separator, std::string& out, std::size_t size) {
    text = UpToNul(text);
    out.clear();
    std::size_t pos = 0;
    for (int i = 0; i < index; ++i) {
        const std::size_t next = text.find(separator, pos);
        if (next == std::string_view::npos) {
            return 0;
        }
        pos = next + 1;
    }
    const std::string_view rest = text.substr(pos);
    out = platform::TruncateDbcs(rest, size);
    return rest.size() < size ? 1 : 0;
}

namespace {

// Word or token n of text by the separators; returns [begin, end) of it, begin == end when missing.
std::pair<std::size_t, std::size_t> FindPiece(std::string_view text, int n, std::string_view separators) {
    const auto isSeparator = [separators](char c) { return separators.find(c) != std::string_view::npos; };
    std::size_t pos = 0;
    // Moves pos over one run, of separators when the argument is true and of other characters when
    // it is false.
    const auto skip = [&](bool separatorRun) {
        while (pos < text.size() && isSeparator(text[pos]) == separatorRun) {
            ++pos;
        }
    };
    // Leading separators are passed first and a run counts as one: in " a  b" piece 1 is [4, 5).
    // When pieces run out, pos stays at the end of the text, so begin equals end.
    skip(true);
    for (int i = 0; i < n; ++i) {
        skip(false);
        skip(true);
    }
    const std::size_t begin = pos;
    skip(false);
    return {begin, pos};
}

} // namespace

// Returns the position just after the word, counted in text. A missing word empties out and
// returns the text's length.
std::size_t GetWord(std::string_view text, int n, std::string& out) {
    text = UpToNul(text);
    const auto [begin, end] = FindPiece(text, n, " ");
    out.assign(text.substr(begin, end - begin));
    return end;
}

// When the token is missing, out keeps its old value, unlike in GetWord.
bool GetToken(std::string_view text, int n, std::string& out) {
    text = UpToNul(text);
    const auto [begin, end] = FindPiece(text, n, " ,/");
    if (begin == end) {
        return false;
    }
    out.assign(text.substr(begin, end - begin));
    return true;
}

void SplitLastWord(std::string_view text, std::string& head, std::string& last) {
    text = UpToNul(text);
    // The number of blanks is the index of the last field: "a b c" has two, so last is "c" and
    // head is "a b". GetField's result is ignored, because the last field has no closing separator
    // and gives 0. A text that ends in a blank leaves last empty.
    const int blanks = static_cast<int>(std::count(text.begin(), text.end(), ' '));
    GetField(text, blanks, ' ', last, 12);
    const std::size_t lastBlank = text.rfind(' ');
    head.assign(lastBlank == std::string_view::npos ? std::string_view() : text.substr(0, lastBlank));
}

// Without a closing bracket everything after '[' is returned: "x[ab]y" and "x[ab" both give "ab".
std::string GetBracketed(std::string_view text) {
    text = UpToNul(text);
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t close = text.find(']', open + 1);
    return std::string(
        text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

std::string ConvertNewlines(std::string_view source, bool toCrlf) {
    source = UpToNul(source);
    std::string target;
    // Doubling the length covers the worst case, a text of lone line breaks that each become two
    // bytes.
    target.reserve(source.size() * 2 + 1);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c != '\r' && c != '\n') {
            target += c;
            continue;
        }
        // No pairing on this path: each byte becomes one blank, so "\r\n" gives two.
        if (!toCrlf) {
            target += ' ';
            continue;
        }
        // Either order of the two bytes counts as one line break, while "\n\n" stays two.
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < source.size() && source[i + 1] == pair) {
            ++i;
        }
        target += "\r\n";
    }
    return target;
}

bool IsShortNotice(std::string_view text) {
    text = UpToNul(text);
    // The limit applies to the whole text, before blanks and line breaks are trimmed from its
    // ends.
    if (text.size() > 75) {
        return false;
    }
    constexpr std::string_view kTrim = " \r\n";
    const std::size_t first = text.find_first_not_of(kTrim);
    if (first == std::string_view::npos) {
        return true;
    }
    const std::size_t last = text.find_last_not_of(kTrim);
    // Only a line feed between the first and last visible characters makes the notice long; those
    // at the ends were trimmed away.
    return text.substr(first, last - first + 1).find('\n') == std::string_view::npos;
}

// An empty text gives true, so a caller that needs a number must test for emptiness itself.
bool IsAllDigits(std::string_view text) {
    text = UpToNul(text);
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int CompareText(std::string_view a, std::string_view b) {
    a = UpToNul(a);
    b = UpToNul(b);
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Plain char may be signed, and a lead byte such as 0xB0 would then be negative and sort
        // before ASCII.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string UserListHeader(std::string_view text) {
    std::string table = chatcommon_text::kUserTableRule;
    table += "\r\n";
    table += chatcommon_text::kUserTableHead;
    table += "\r\n";
    table += chatcommon_text::kUserTableRule;
    table += "\r\n";
    table += UpToNul(text);
    return table;
}

// The match is exact, letter case included, and the first equal entry wins. The count is tested
// before table[0] is read.
int LookupKeyword(std::string_view word, int count, const char* const* table) {
    word = UpToNul(word);
    if (count <= 0) {
        return -1;
    }
    if (word == table[0]) {
        return 0;
    }
    for (int i = 1; i < count; ++i) {
        if (word == table[i]) {
            return i;
        }
    }
    return -1;
}

namespace {

// The position in a table is the value returned, so entries must keep their order. The empty
// string in front makes an empty word give 0, while an unknown word gives -1.
constexpr const char* kTextTable[] = {"", "C"};
constexpr const char* kSubjectTable[] = {"", chatcommon_text::kSubjectMember,
                                         chatcommon_text::kSubjectToMember, chatcommon_text::kSubjectNick};
constexpr const char* kListStateTable[] = {"", "N", "F"};

} // namespace

int LookupTextKind(std::string_view word) {
    return LookupKeyword(word, static_cast<int>(std::size(kTextTable)), kTextTable);
}

int LookupSubjectWord(std::string_view word) {
    return LookupKeyword(word, static_cast<int>(std::size(kSubjectTable)), kSubjectTable);
}

int LookupListState(std::string_view word) {
    return LookupKeyword(word, static_cast<int>(std::size(kListStateTable)), kListStateTable);
}

} // namespace chatcommon
