// slash_records.h: the simple requests that the slash commands, the participant menus and the
// room lists send ("PF|id|", "ME|Y|", ...), with the pending request kind each sets, and the
// action lines ("☆ abc님이 xyz님을 사랑합니다(뽀뽀~~)") of the action menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace chat_slash {

// Command codes of CChatSlashCommand::SendCommand.
enum Code : int {
    kInvite = 15,
    kRefuse = 35,
    kRefuseRelease = 36,
    kInviteAllow = 37,
    kInviteDeny = 38,
    kWhisperSet = 39,
    kWhisperRelease = 40,
    kEcho = 41,
    kEchoRelease = 42,
    kKick = 46,
    kNickSearch = 53,
    kUserInfo = 56,
    kMemo = 85,
};

// The pending request kind a record leaves as it was.
constexpr int kPendingUnchanged = 0;

struct CommandRecord {
    std::string text;
    int pendingKind = kPendingUnchanged;
};

// The record of a code with its argument; nothing for the memo code (which sends nothing) and
// for unknown codes. A record is at most 99 bytes: a longer argument is cut on a character
// boundary.
std::optional<CommandRecord> BuildCommandRecord(int code, std::string_view argument);

// "☆ <speaker>님이 " + ("<target>님" or "모든분" when target is the speaker) + ("을 " or "에게 ")
// + the verb of command 1952-1975; empty for any other command.
std::string BuildActionLine(std::string_view speaker, std::string_view target, int command);

} // namespace chat_slash
