// slash_records.cpp: the simple requests and the action lines.
#include "controls/chat/slash_records.h"

#include "controls/chat/chat_texts.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <iterator>

namespace chat_slash {
namespace {

// Records are built within 100 bytes with their NUL.
constexpr std::size_t kRecordLimit = 99;

// Builds the records of the simple requests, each paired with the pending kind its sender is to
// set, and the chat lines of actions. BuildCommandRecord maps a code to a fixed text or to this
// helper, which shortens the argument so that head, argument and closing '|' fit in 99 bytes:
// after "KICK|" that leaves 99 - 5 - 1 = 93. BuildActionLine works on its own, joining names,
// particles and a verb from a table.
CommandRecord WithArgument(std::string_view head, std::string_view argument, int pending) {
    const std::string cut = platform::TruncateDbcs(argument, kRecordLimit - head.size() - 1);
    return {std::string(head) + cut + "|", pending};
}

} // namespace

std::optional<CommandRecord> BuildCommandRecord(int code, std::string_view argument) {
    switch (code) {
    case kInvite:
        return WithArgument("I|", argument, kPendingUnchanged);
    case kRefuse:
        return WithArgument("EX|", argument, 35);
    case kRefuseRelease:
        return CommandRecord{"EX|R|", 35};
    case kInviteAllow:
        return CommandRecord{"ME|Y|", 37};
    case kInviteDeny:
        return CommandRecord{"ME|N|", 37};
    case kWhisperSet:
        return WithArgument("O|S|", argument, 39);
    case kWhisperRelease:
        return CommandRecord{"O|R|", 39};
    case kEcho:
        return CommandRecord{"E|", 41};
    case kEchoRelease:
        return CommandRecord{"NE|", 41};
    case kKick:
        return WithArgument("KICK|", argument, kPendingUnchanged);
    case kNickSearch:
        return WithArgument("U|", argument, 53);
    case kUserInfo:
        return WithArgument("PF|", argument, 78);
    // A code without a case gives no record, and the sender then does nothing.
    default:
        return std::nullopt;
    }
}

std::string BuildActionLine(std::string_view speaker, std::string_view target, int command) {
    // This range also guards the verb table, which is indexed by command - 1952: 1952 reads entry
    // 0 and 1975 entry 23.
    if (command < 1952 || command > 1975) {
        return {};
    }
    std::string line = chat_text::kStarMark;
    line += ' ';
    line += speaker;
    line += chat_text::kNimi;
    line += ' ';
    // A speaker named as the target stands for the whole room, so the line says everyone, without
    // the kNim suffix.
    if (target == speaker) {
        line += chat_text::kEveryone;
    } else {
        line += target;
        line += chat_text::kNim;
    }
    // The particle must suit the verb, so a changed verb table needs this list checked as well.
    const bool object = command == 1955 || command == 1966 || command == 1967 || command == 1972;
    line += object ? chat_text::kEulBlank : chat_text::kEgeBlank;
    line += chat_text::kActionVerbs[command - 1952];
    return line;
}

} // namespace chat_slash
