// lobby_records.cpp: the lobby's keyword tables and the parsers of room-member entries, profile
// records and emote lines. Inputs end at their first NUL; malformed ones give empty outputs.
#include "controls/reriv/lobbychat/chat_session.h"

#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "controls/reriv/lobby_texts.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <iterator>

namespace reriv {

namespace {

using chatcommon::UpToNul;

// Each part of a profile is at most this long.
constexpr std::size_t kProfilePart = 1023;

// A word's position in its table is the code returned, so entries can't be reordered or inserted
// in the middle without changing the codes callers see. The empty string comes first to give the
// empty word code 0.
constexpr const char* kConfTable[] = {"", "S", "A", "C", "W"};
constexpr const char* kListTable[] = {"", "W", "A", "ID", "L", "S", "V", "H", "WR", "CR"};
constexpr const char* kContentTable[] = {"", "D", "F", "BA", "BB", "BID", "BR", "BZ", "J", "JPG", "CMD", "S"};

// N is deduced from the array, so the size passed on follows the table when entries are appended.
template <std::size_t N> int In(const char* const (&table)[N], std::string_view word) {
    return chatcommon::LookupKeyword(word, static_cast<int>(N), table);
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // At least one non-blank exists at this point, so the search from the end can't fail.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimEnd(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The byte offsets where the characters of text start.
std::vector<std::size_t> CharStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(i);
        // A lead byte at the very end counts as one byte, which keeps the step within the text.
        i += platform::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    }
    return starts;
}

// text ends with tail, which starts at a character boundary.
bool EndsWithChars(std::string_view text, std::string_view tail) {
    if (text.size() < tail.size() || text.substr(text.size() - tail.size()) != tail) {
        return false;
    }
    // Equal bytes aren't enough: in CP949 a trail byte can have the value of a lead byte, so a
    // match could begin in the middle of a character. The match counts only if its offset is a
    // character start.
    const std::vector<std::size_t> starts = CharStarts(text);
    return std::find(starts.begin(), starts.end(), text.size() - tail.size()) != starts.end();
}

} // namespace

int CChatSession::LookupConfKind(std::string_view word) {
    return In(kConfTable, word);
}

int CChatSession::LookupListKind(std::string_view word) {
    return In(kListTable, word);
}

int CChatSession::LookupContentKind(std::string_view word) {
    return In(kContentTable, word);
}

int CChatSession::ParseMemberEntry(std::string_view entry, std::string& nickname, std::string& id,
                                   std::string& state, std::string& letter) {
    entry = UpToNul(entry);
    std::vector<std::size_t> blanks;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] == ' ') {
            blanks.push_back(i);
        }
    }
    // With b blanks the fields run from 0 to b, so field b is the last word. The entry is read
    // from the end because the nickname may itself contain blanks.
    int b = static_cast<int>(blanks.size());
    std::string last;
    chatcommon::GetField(entry, b, ' ', last, 30);
    std::string idWord;
    // A last word of one byte is the picture letter, and the ID is then the word before it.
    if (last.size() == 1) {
        letter = last;
        if (b >= 1) {
            chatcommon::GetField(entry, b - 1, ' ', idWord, 12);
        }
    } else {
        idWord = last;
        letter = RandomLetter();
        // Counting one more blank, as if a letter had followed, lets the nickname rule below serve
        // both forms.
        ++b;
    }
    chatcommon::GetField(idWord, 1, '(', state, 12);
    // Without a '(' the find gives npos and the whole word becomes the ID.
    id = idWord.substr(0, idWord.find('('));
    const int nicknameBlanks = b - 1;
    // The nickname ends before the blank that precedes the ID. "Kim Lee hong(1) C" has blanks at
    // 3, 7 and 15, so b is 3, nicknameBlanks is 2 and the nickname is the first 7 bytes, "Kim
    // Lee". Without the " C", b goes from 2 to 3 and the result is the same.
    nickname.assign(nicknameBlanks >= 1
                        ? entry.substr(0, blanks[static_cast<std::size_t>(nicknameBlanks - 1)])
                        : std::string_view());
    // A lone one-byte word gives -1 before this, so the result is held at 0.
    return std::max(nicknameBlanks, 0);
}

CChatSession::Profile CChatSession::ParseProfile(std::string_view record) {
    record = UpToNul(record);
    Profile profile;
    std::string* const leading[] = {&profile.id, &profile.name, &profile.region, &profile.hobby,
                                    &profile.job};
    // The first five fields are taken from the front by index. The rest is located from the end,
    // because the introduction may contain commas of its own.
    for (int i = 0; i < 5; ++i) {
        std::string field;
        if (chatcommon::GetField(record, i, ',', field, 1024) == 1) {
            *leading[i] = platform::TruncateDbcs(Trim(field), kProfilePart);
        }
    }
    std::vector<std::size_t> commas;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == ',') {
            commas.push_back(i);
        }
    }
    const std::size_t m = commas.size();
    const std::string_view last = m == 0 ? record : record.substr(commas[m - 1] + 1);
    profile.usage2 = platform::TruncateDbcs(TrimEnd(last), kProfilePart);
    // The comma that ends the introduction: the one before usage line 1.
    std::size_t usageComma = m;
    // A last field containing LOGOUT is the only usage line, so it moves to usage1 and the
    // introduction ends one comma later than it otherwise would.
    if (profile.usage2.find("LOGOUT") != std::string::npos) {
        profile.usage1 = profile.usage2;
        profile.usage2.clear();
        usageComma = m >= 1 ? m - 1 : m;
    } else if (m >= 1) {
        const std::size_t from = m >= 2 ? commas[m - 2] + 1 : 0;
        profile.usage1 =
            platform::TruncateDbcs(TrimEnd(record.substr(from, commas[m - 1] - from)), kProfilePart);
        // The value m stands for no such comma, which the check below rejects.
        usageComma = m >= 2 ? m - 2 : m;
    }
    // The introduction needs a closing comma after the fifth one. In "i,n,r,h,j,a,b,u,v" m is 8
    // and usageComma is 6, so it spans commas 4 to 6 and gives "a,b". In "i,n,r,h,j,u,v"
    // usageComma is 4 and the introduction stays empty.
    if (m >= 5 && usageComma < m && usageComma > 4) {
        const std::size_t from = commas[4] + 1;
        profile.introduction =
            platform::TruncateDbcs(record.substr(from, commas[usageComma] - from), kProfilePart);
    }
    return profile;
}

int CChatSession::FindEmote(std::string_view line) {
    line = UpToNul(line);
    std::string word;
    chatcommon::GetWord(line, 0, word);
    // Words are counted from 0: the mark, then a name that isn't checked, the addressee with its
    // particle, and the phrase.
    if (word != reriv_text::kStarMark) {
        return 0;
    }
    chatcommon::GetWord(line, 2, word);
    if (!EndsWithChars(word, reriv_text::kEge) && !EndsWithChars(word, reriv_text::kEul)) {
        return 0;
    }
    chatcommon::GetWord(line, 3, word);
    const std::vector<std::size_t> starts = CharStarts(word);
    if (!starts.empty()) {
        // Drops the phrase's last whole character, its closing mark, so a two-byte one isn't
        // split. The remainder must equal a table phrase exactly.
        word.erase(starts.back());
    }
    for (std::size_t k = 0; k < std::size(reriv_text::kEmotePhrases); ++k) {
        if (word == reriv_text::kEmotePhrases[k]) {
            // The command follows the phrase's table position: index 2 gives 1954. Reordering the
            // phrases would change the commands.
            return 1952 + static_cast<int>(k);
        }
    }
    return 0;
}

} // namespace reriv
