// chat_extract.cpp: the session's field, word and token extractors, the small text tests and the
// keyword tables. A text ends at its first NUL, as the host's records do.
#include "controls/chat/chat_session.h"
#include "controls/chat/chat_text_util.h"
#include "controls/chat/chat_texts.h"

#include "platform/text/cp949.h"

#include <algorithm>
#include <iterator>

using chat_detail::UpToNul;

int CChatSession::GetField(std::string_view text, int index, char separator, std::string& out,
                           std::size_t size) {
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

int CChatSession::GetRest(std::string_view text, int index, char separator, std::string& out,
                          std::size_t size) {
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
    const auto skip = [&](bool separatorRun) {
        while (pos < text.size() && isSeparator(text[pos]) == separatorRun) {
            ++pos;
        }
    };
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

std::size_t CChatSession::GetWord(std::string_view text, int n, std::string& out) {
    text = UpToNul(text);
    const auto [begin, end] = FindPiece(text, n, " ");
    out.assign(text.substr(begin, end - begin));
    return end;
}

bool CChatSession::GetToken(std::string_view text, int n, std::string& out) {
    text = UpToNul(text);
    const auto [begin, end] = FindPiece(text, n, " ,/");
    if (begin == end) {
        return false;
    }
    out.assign(text.substr(begin, end - begin));
    return true;
}

void CChatSession::SplitLastWord(std::string_view text, std::string& head, std::string& last) {
    text = UpToNul(text);
    const int blanks = static_cast<int>(std::count(text.begin(), text.end(), ' '));
    GetField(text, blanks, ' ', last, 12);
    const std::size_t lastBlank = text.rfind(' ');
    head.assign(lastBlank == std::string_view::npos ? std::string_view() : text.substr(0, lastBlank));
}

void CChatSession::SplitUserEntry(std::string_view entry, std::string& nickname, std::string& id,
                                  std::string& letter) {
    entry = UpToNul(entry);
    std::vector<std::size_t> blanks;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] == ' ') {
            blanks.push_back(i);
        }
    }
    const int k = static_cast<int>(blanks.size());
    std::string last;
    GetField(entry, k, ' ', last, 30);
    if (last.size() == 1) {
        letter = last;
        id.clear();
        if (k >= 1) {
            GetField(entry, k - 1, ' ', id, 12);
        }
        nickname.assign(k >= 2 ? entry.substr(0, blanks[static_cast<std::size_t>(k - 2)])
                               : std::string_view());
        return;
    }
    id = last;
    letter = RandomLetter();
    nickname.assign(k >= 1 ? entry.substr(0, blanks.back()) : std::string_view());
}

std::string CChatSession::GetBracketed(std::string_view text) {
    text = UpToNul(text);
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t close = text.find(']', open + 1);
    return std::string(
        text.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

std::string CChatSession::ConvertNewlines(std::string_view source, bool toCrlf) {
    source = UpToNul(source);
    std::string target;
    target.reserve(source.size() * 2 + 1);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c != '\r' && c != '\n') {
            target += c;
            continue;
        }
        if (!toCrlf) {
            target += ' ';
            continue;
        }
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < source.size() && source[i + 1] == pair) {
            ++i;
        }
        target += "\r\n";
    }
    return target;
}

bool CChatSession::IsShortNotice(std::string_view text) {
    text = UpToNul(text);
    if (text.size() > 75) {
        return false;
    }
    constexpr std::string_view kTrim = " \r\n";
    const std::size_t first = text.find_first_not_of(kTrim);
    if (first == std::string_view::npos) {
        return true;
    }
    const std::size_t last = text.find_last_not_of(kTrim);
    return text.substr(first, last - first + 1).find('\n') == std::string_view::npos;
}

bool CChatSession::IsAllDigits(std::string_view text) {
    text = UpToNul(text);
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string CChatSession::BuildUserTable(std::string_view text) {
    std::string table = chat_text::kUserTableRule;
    table += "\r\n";
    table += chat_text::kUserTableHead;
    table += "\r\n";
    table += chat_text::kUserTableRule;
    table += "\r\n";
    table += UpToNul(text);
    return table;
}

int CChatSession::LookupKeyword(std::string_view word, int count, const char* const* table) {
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

constexpr const char* kConfTable[] = {"", "S", "A", "C", "W", "Q"};
constexpr const char* kContentTable[] = {"", "D", "F", "ID", "BB", "J", "JPG", "CMD", "VOTE", "SAVE_OK"};
constexpr const char* kListTable[] = {"", "W", "A", "V", "H", "WR", "CR", "WE", "SCAN", "GR"};
constexpr const char* kListStateTable[] = {"", "N", "F"};
constexpr const char* kTextTable[] = {"", "C"};
constexpr const char* kDialogTable[] = {"", "A", "B", "C", "D", "E", "F"};
constexpr const char* kFileTable[] = {"", "T"};
constexpr const char* kNoticeSubjectTable[] = {"", chat_text::kSubjectMember, chat_text::kSubjectToMember,
                                               chat_text::kSubjectNick};

template <std::size_t N> int In(const char* const (&table)[N], std::string_view word) {
    return CChatSession::LookupKeyword(word, static_cast<int>(N), table);
}

} // namespace

int CChatSession::Lookup(Table table, std::string_view word) {
    switch (table) {
    case Table::Conf:
        return In(kConfTable, word);
    case Table::Content:
        return In(kContentTable, word);
    case Table::List:
        return In(kListTable, word);
    case Table::ListState:
        return In(kListStateTable, word);
    case Table::Text:
        return In(kTextTable, word);
    case Table::Dialog:
        return In(kDialogTable, word);
    case Table::File:
        return In(kFileTable, word);
    case Table::NoticeSubject:
        return In(kNoticeSubjectTable, word);
    }
    return -1;
}
