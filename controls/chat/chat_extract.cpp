// chat_extract.cpp: the chat session's own text surgery: the user entries of its lists and its
// keyword tables (the shared extractors are chatcommon/text_fields.h).
#include "controls/chat/chat_session.h"
#include "controls/chat/chat_texts.h"

#include "chatcommon/text_util.h"

#include <vector>

using chatcommon::UpToNul;

// Works from the end of the entry, because a nickname may itself contain blanks. "Red Fox fox1 B"
// has blanks at 3, 7 and 12: the last word is a single character and becomes the letter, the word
// before it is the id, and everything before the blank at 7 is the nickname. "Red Fox fox1" has no
// letter, so its last word is the id and the letter is drawn at random.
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
        // An entry that is just a letter leaves both id and nickname empty.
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

namespace {

constexpr const char* kConfTable[] = {"", "S", "A", "C", "W", "Q"};
constexpr const char* kContentTable[] = {"", "D", "F", "ID", "BB", "J", "JPG", "CMD", "VOTE", "SAVE_OK"};
constexpr const char* kListTable[] = {"", "W", "A", "V", "H", "WR", "CR", "WE", "SCAN", "GR"};
constexpr const char* kDialogTable[] = {"", "A", "B", "C", "D", "E", "F"};
constexpr const char* kFileTable[] = {"", "T"};

// The count comes from the array's type, so it follows the table when a keyword is added.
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
        return chatcommon::LookupListState(word);
    case Table::Text:
        return chatcommon::LookupTextKind(word);
    case Table::Dialog:
        return In(kDialogTable, word);
    case Table::File:
        return In(kFileTable, word);
    case Table::NoticeSubject:
        return chatcommon::LookupSubjectWord(word);
    }
    // Reached only by a value outside the enumerators above. A new table needs its own case, or
    // its lookups end here.
    return -1;
}
