// speaker_lines.cpp: the shared chat-line parsers.
#include "chatcommon/speaker_lines.h"

#include "chatcommon/common_texts.h"
#include "chatcommon/picture_letters.h"
#include "chatcommon/text_fields.h"
#include "chatcommon/text_util.h"
#include "platform/text/cp949.h"

namespace chatcommon {

namespace {

// A copy of a line is at most this long.
constexpr std::size_t kLineCopy = 1023;

} // namespace

// "kim> hi" gives the nickname "kim" and the text " hi"; the blank after the mark is kept.
int SplitChatLine(std::string_view line, std::string& nickname, std::string& text) {
    line = UpToNul(line);
    if (!line.empty() && line.front() == '\n') {
        line.remove_prefix(1);
    }
    const std::string copy = platform::TruncateDbcs(line, kLineCopy);
    std::string first;
    GetWord(copy, 0, first);
    if (first == chatcommon_text::kSharpMark || first == chatcommon_text::kSectionMark) {
        nickname.clear();
        text = copy;
        return 0;
    }
    // '>' is below the range of CP949 trail bytes, so a byte search can't hit half a character. A
    // mark at position 0 leaves no nickname, so ">hi" takes the error nickname below with the text
    // "hi".
    const std::size_t mark = copy.find('>');
    if (mark != std::string::npos && mark > 0) {
        nickname = copy.substr(0, mark);
        text = copy.substr(mark + 1);
        return 1;
    }
    nickname = chatcommon_text::kNickError;
    text = copy.empty() ? std::string() : copy.substr(1);
    return 1;
}

void ParseSpeaker(std::string_view line, std::string& nickname, std::string& id, std::string& letter,
                  bool wantLetter, std::int32_t& seed) {
    line = UpToNul(line);
    std::string word;
    GetWord(line, 1, word);
    std::size_t open = std::string::npos;
    // At least three bytes are needed, or size() - 2 could wrap around. The search runs backwards
    // from the byte before the last, so the last '(' wins: "a(b)(id)" gives "a(b)" and "id".
    // Stopping at 1 keeps the nickname from being empty.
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
        nickname = chatcommon_text::kNickError;
        id = chatcommon_text::kIdError;
    }
    // Without wantLetter both letter and seed stay as they were.
    if (!wantLetter) {
        return;
    }
    const std::size_t bang = line.find('!');
    if (bang == std::string_view::npos) {
        letter = "A";
        return;
    }
    int blanks = 0;
    // Counting starts after the one character that follows '!'. Three blanks give 64 + 3 = 'C' and
    // twenty give 'T', the same range, 'A' to 'T', that a drawn letter has. The seed moves on only
    // when there are no blanks.
    for (std::size_t i = bang + 2; i < line.size() && line[i] == ' '; ++i) {
        ++blanks;
    }
    if (blanks == 0) {
        letter = std::string(1, DrawPictureLetter(seed));
    } else if (blanks <= 20) {
        letter = std::string(1, static_cast<char>(64 + blanks));
    } else {
        letter = "Z";
    }
}

// Both outputs are cleared first, so a part that isn't found comes back empty.
void ParseQuotedNotice(std::string_view line, std::string& quote, std::string& id) {
    line = UpToNul(line);
    quote.clear();
    id.clear();
    std::string word;
    GetWord(line, 1, word);
    const std::size_t mark = FindAtCharStart(word, chatcommon_text::kNimui);
    if (mark != std::string::npos) {
        id = word.substr(0, mark);
    }
    GetWord(line, 4, word);
    if (word.size() > 1) {
        const std::string_view quoted = std::string_view(word).substr(1);
        // The first byte of the word is dropped as the opening quote, and the text runs to the
        // next quote, or to the end of the word if there is none: "lee"x gives lee.
        quote.assign(quoted.substr(0, quoted.find('"')));
    }
}

} // namespace chatcommon
