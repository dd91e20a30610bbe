// chat_lobby_fuzz.cpp: the chat control's room record, waiting-room list and room rows fed any
// bytes, in chat kind 0 or 2 as the first byte says: rooms never hold more than they can, rows
// never more than 55 participants of at most 14 bytes each.
#include "chatcommon/chat_profile.h"
#include "controls/chat/chat_session.h"
#include "controls/chat/lobby_records.h"
#include "controls/chat/room_data.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int chatKind = data[0] & 3;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CChatProfile profile("CHAT");
    CChatSession session(profile);
    CChatRoomData room(session, chatKind);
    room.ParseRoomRecord(text);
    Check(room.GetCount() <= room.Capacity());
    room.AddParticipant("new", "id", "A");
    Check(room.GetCount() <= room.Capacity());
    for (const auto& participant : room.Participants()) {
        Check(participant.slot >= 0 && participant.slot <= 9 && participant.letter.size() == 1);
    }

    for (const auto& [nickname, id] : chat_lobby::ParseWaitUsers(text)) {
        Check(id.size() <= 12 && nickname.size() < 30);
        chat_lobby::WaitUserLabel(nickname, id, chatKind);
    }
    if (const auto row = chat_lobby::ParseRoomRow(text)) {
        Check(row->members.size() <= chat_lobby::kMaxRowMembers);
        for (const auto& [nickname, id] : row->members) {
            Check(nickname.size() <= chat_lobby::kMemberTextLimit &&
                  id.size() <= chat_lobby::kMemberTextLimit);
        }
        chat_lobby::RoomStateIcon(chatKind, row->state);
        chat_lobby::IsFullRoom(row->count);
    }
    chat_lobby::AudienceRoomRow(text);
    return 0;
}
