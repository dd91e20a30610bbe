// multibbs_records.cpp: the multi-board control's answers, requests and tool-bar states
// (multibbs_records.h).
#include "controls/boardkit/multibbs/multibbs_records.h"

#include "controls/boardkit/forum/forum_records.h"
#include "platform/text/cp949.h"

namespace multibbs {

// Reads the board kind from the host's answer, builds the board and vote requests through
// forum::Compose, and decides which tool-bar buttons show. No state is kept here: the control
// stores the parsed kind and passes it back to ButtonShown.
MultiBbsAnswer ParseMultiBbs(const std::vector<std::string>& fields) {
    MultiBbsAnswer answer;
    answer.named = !fields.empty() && platform::AsciiUpper(fields[0]) == "MULTIBBS";
    answer.threeFields = answer.named && fields.size() == 3;
    if (!answer.threeFields) {
        return answer;
    }
    const std::string kind = platform::AsciiUpper(fields[2]);
    // The words are looked for anywhere in the field and the first match in this order wins, so
    // "OPENWORD" would be a word board. Without a match the kind stays empty.
    if (kind.find("WORD") != std::string::npos) {
        answer.kind = kWordBoard;
    } else if (kind.find("NOTICE") != std::string::npos) {
        answer.kind = kNoticeBoard;
    } else if (kind.find("OPEN") != std::string::npos) {
        answer.kind = kOpenBoard;
    } else if (kind.find("MARKET") != std::string::npos) {
        answer.kind = kMarketBoard;
    }
    return answer;
}

std::optional<std::string> BoardRequest(std::string_view key) {
    return forum::Compose({"MULTIBBS", "0", std::string(key)});
}

std::optional<std::string> VoteRequest(bool agree, int board, std::string_view key) {
    return forum::Compose({agree ? "OK" : "NO", "1", std::to_string(board), std::string(key)});
}

bool ButtonShown(int id, bool listState, int kind) {
    switch (id) {
    case 163:
    case 164:
        return true;
    case 160:
    case 161:
    case 162:
    case 155:
    case 151:
        return listState;
    case 158:
    case 152:
    case 153:
        return !listState;
    case 156:
    case 157:
        return !listState && kind == kWordBoard;
    case 154:
        // Depends on the kind alone, so this button stays through a change between list and
        // reading.
        return kind != kNoticeBoard;
    default:
        return false;
    }
}

} // namespace multibbs
