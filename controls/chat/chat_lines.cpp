// chat_lines.cpp: the session's parsers of the host's action lines and user-information records
// (spoken, entry and nickname-change lines are the shared parsers of chatcommon/speaker_lines.h).
// Malformed records give empty texts; no parser fails.
#include "chatcommon/text_util.h"
#include "controls/chat/chat_session.h"
#include "controls/chat/chat_texts.h"

#include <iterator>

using chatcommon::UpToNul;

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    // The size is compared first, because the unsigned subtraction would wrap round for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  ab " the first non-blank is at 2 and the last at 3, giving a length of 2. The last
    // one surely exists once a first was found.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace

// Accepts a line only if word 0 is the star mark and word 2 ends in one of the two particles; the
// verb itself is then left to ActionCommandOf. 0 means no action.
int CChatSession::FindActionCommand(std::string_view line) {
    line = UpToNul(line);
    std::string word;
    GetWord(line, 0, word);
    if (word != chat_text::kStarMark) {
        return 0;
    }
    GetWord(line, 2, word);
    if (!EndsWith(word, chat_text::kEge) && !EndsWith(word, chat_text::kEul)) {
        return 0;
    }
    return ActionCommandOf(line);
}

int CChatSession::ActionCommandOf(std::string_view line) {
    std::string word;
    GetWord(UpToNul(line), 3, word);
    if (!word.empty()) {
        // The verb's last byte is cut off before the comparison, so the table holds the verbs
        // without it.
        word.pop_back();
    }
    for (std::size_t i = 0; i < std::size(chat_text::kActionVerbs); ++i) {
        if (word == chat_text::kActionVerbs[i]) {
            // The command number follows the verb's place in the table, so the third verb gives
            // 1954. Reordering the table would renumber the commands.
            return 1952 + static_cast<int>(i);
        }
    }
    return 0;
}

// Reads five leading fields from the front and the usage fields from the back, so that the
// introduction between them may contain commas. In "a,b,c,d,e,hi,there,u1,u2" the last two fields
// are the usage, the comma before u1 opens them, and the introduction is "hi,there".
CChatSession::UserInfo CChatSession::ParseUserInfo(std::string_view record) const {
    record = UpToNul(record);
    UserInfo info;
    std::string* const leading[] = {&info.id, &info.name, &info.region, &info.hobby, &info.job};
    for (int i = 0; i < 5; ++i) {
        std::string field;
        if (GetField(record, i, ',', field, 1024) == 1) {
            leading[i]->assign(TrimBlanks(field));
        }
    }
    // In chat kind 2 the region is left empty even when the record has one.
    if (owner_ && owner_->GetChatKind() == 2) {
        info.region.clear();
    }
    std::vector<std::size_t> commas;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == ',') {
            commas.push_back(i);
        }
    }
    const std::size_t m = commas.size();
    const std::string_view last = m == 0 ? record : record.substr(commas[m - 1] + 1);
    info.usage2.assign(TrimTrailingBlanks(last));
    const bool loggedOut = info.usage2.find("LOGOUT") != std::string::npos;
    // The comma that opens the usage field or fields.
    std::size_t usageComma = m;
    // A logged-out user has one usage field instead of two, so it moves to usage1 and the last
    // comma opens it.
    if (loggedOut) {
        info.usage1 = info.usage2;
        info.usage2.clear();
        usageComma = m >= 1 ? m - 1 : m;
    } else if (m >= 1) {
        const std::size_t from = m >= 2 ? commas[m - 2] + 1 : 0;
        info.usage1.assign(TrimTrailingBlanks(record.substr(from, commas[m - 1] - from)));
        // The value m means that no comma opens the usage, which rules out an introduction below.
        usageComma = m >= 2 ? m - 2 : m;
    }
    // The introduction needs a comma after the job and a later one before the usage. With seven
    // fields and no LOGOUT, usageComma is 4 and the introduction stays empty.
    if (m >= 5 && usageComma < m && usageComma > 4) {
        const std::size_t from = commas[4] + 1;
        info.introduction.assign(record.substr(from, commas[usageComma] - from));
    }
    return info;
}

void CChatSession::ReportPhotoWithdrawn(const std::string& nickname, std::string& letter) {
    if (owner_) {
        owner_->ShowShortNotice(nickname + chat_text::kPhotoWithdrawn);
    }
    // The letter is replaced even when there is no owner to show the notice.
    letter = RandomLetter();
}
