// reriv_rows_fuzz.cpp: what the Go lobby's panes take from host list records, fed any bytes: a room
// row with its members and players column, a waiting-member text with its tiles, and the room
// member table loaded from the row and then churned by members coming and going. No row breaks its
// bounds: member entries under 25 bytes, tiles of fixed width, at most ten members with marks 0-9.
#include "chatcommon/chat_profile.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/lobbychat/room_member_table.h"
#include "controls/reriv/waitroom/room_rows.h"

#include <cstdint>
#include <cstdlib>
#include <string>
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
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int columns = 1 + data[0] % 8;

    if (const auto row = reriv::ParseRoomRecord(text, columns)) {
        Check(row->cells.size() == static_cast<std::size_t>(columns));
        for (const reriv::RoomMember& member : row->members.members) {
            Check(member.nickname.size() < 25 && member.id.size() <= 12);
        }
        const std::string players = reriv::PlayersColumn(row->cells.back(), data[0] % 12);
        Check(!players.empty() && players.size() <= 23 + 32);
    }
    for (const reriv::WaitingMember& member : reriv::ParseWaitingMembers(text)) {
        Check(reriv::TileText(member).size() == 21 && member.id.size() <= 11);
    }

    CChatProfile profile("reriv");
    reriv::CChatSession session(profile);
    reriv::CRoomMemberTable table;
    table.Load(text, session);
    Check(table.Count() <= reriv::CRoomMemberTable::kMaxMembers);
    // Members come and go by the input's bytes.
    for (std::size_t i = 0; i < text.size() && i < 64; ++i) {
        const std::string id(1, static_cast<char>('a' + static_cast<unsigned char>(text[i]) % 14));
        if (static_cast<unsigned char>(text[i]) & 0x80) {
            table.RemoveMember(id);
        } else {
            table.AddMember(id, id, "A");
        }
        Check(table.Count() <= reriv::CRoomMemberTable::kMaxMembers);
        for (int m = 0; m < table.Count(); ++m) {
            reriv::CRoomMemberTable::Member member;
            Check(table.GetMember(m, member) && member.mark >= 0 && member.mark <= 10);
        }
    }
    return 0;
}
