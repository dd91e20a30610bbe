// chat_lines.cpp: the session's parsers of the host's lines: spoken and system lines, entries and
// exits, nickname changes, action lines and the user-information record. Malformed lines give the
// fixed outputs ("대화명에러", "ID에러", empty texts); no parser fails.
#include "controls/chat/chat_session.h"
#include "controls/chat/chat_text_util.h"
#include "controls/chat/chat_texts.h"

#include <iterator>

using chat_detail::FindAtCharStart;
using chat_detail::UpToNul;

namespace {

// A copy of a line is at most this long.
constexpr std::size_t kLineCopy = 1023;

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace

int CChatSession::ParseChatLine(std::string_view line, std::string& nickname, std::string& text) {
    line = UpToNul(line);
    if (!line.empty() && line.front() == '\n') {
        line.remove_prefix(1);
    }
    const std::string copy = platform::TruncateDbcs(line, kLineCopy);
    std::string first;
    GetWord(copy, 0, first);
    if (first == chat_text::kSharpMark || first == chat_text::kSectionMark) {
        nickname.clear();
        text = copy;
        return 0;
    }
    const std::size_t mark = copy.find('>');
    if (mark != std::string::npos && mark > 0) {
        nickname = copy.substr(0, mark);
        text = copy.substr(mark + 1);
        return 1;
    }
    nickname = chat_text::kNickError;
    text = copy.empty() ? std::string() : copy.substr(1);
    return 1;
}

void CChatSession::ParseEntryLine(std::string_view line, std::string& nickname, std::string& id,
                                  std::string& letter, bool withLetter) {
    line = UpToNul(line);
    std::string word;
    GetWord(line, 1, word);
    std::size_t open = std::string::npos;
    if (word.size() >= 3) {
        for (std::size_t i = word.size() - 2; i >= 1; --i) {
            if (word[i] == '(') {
                open = i;
                break;
            }
        }
    }
    if (open != std::string::npos) {
        nickname = word.substr(0, open);
        id = word.substr(open + 1, word.size() - open - 2);
    } else {
        nickname = chat_text::kNickError;
        id = chat_text::kIdError;
    }
    if (!withLetter) {
        return;
    }
    const std::size_t bang = line.find('!');
    if (bang == std::string_view::npos) {
        letter = "A";
        return;
    }
    int blanks = 0;
    for (std::size_t i = bang + 2; i < line.size() && line[i] == ' '; ++i) {
        ++blanks;
    }
    if (blanks == 0) {
        letter = RandomLetter();
    } else if (blanks <= 20) {
        letter = std::string(1, static_cast<char>(64 + blanks));
    } else {
        letter = "Z";
    }
}

void CChatSession::ParseNickChange(std::string_view line, std::string& newNickname, std::string& id) {
    line = UpToNul(line);
    newNickname.clear();
    id.clear();
    std::string word;
    GetWord(line, 1, word);
    const std::size_t mark = FindAtCharStart(word, chat_text::kNimui);
    if (mark != std::string::npos) {
        id = word.substr(0, mark);
    }
    GetWord(line, 4, word);
    if (word.size() > 1) {
        const std::string_view quoted = std::string_view(word).substr(1);
        newNickname.assign(quoted.substr(0, quoted.find('"')));
    }
}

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
        word.pop_back();
    }
    for (std::size_t i = 0; i < std::size(chat_text::kActionVerbs); ++i) {
        if (word == chat_text::kActionVerbs[i]) {
            return 1952 + static_cast<int>(i);
        }
    }
    return 0;
}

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
    if (loggedOut) {
        info.usage1 = info.usage2;
        info.usage2.clear();
        usageComma = m >= 1 ? m - 1 : m;
    } else if (m >= 1) {
        const std::size_t from = m >= 2 ? commas[m - 2] + 1 : 0;
        info.usage1.assign(TrimTrailingBlanks(record.substr(from, commas[m - 1] - from)));
        usageComma = m >= 2 ? m - 2 : m;
    }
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
    letter = RandomLetter();
}
