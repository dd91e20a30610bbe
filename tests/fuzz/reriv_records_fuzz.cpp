// reriv_records_fuzz.cpp: the Go lobby's record side fed any bytes: the member-entry, profile and
// emote parsers and the keyword tables on the text, and the reassembly buffer fed the same bytes in
// pieces whose sizes come from the input, taking out every complete record as the intake does. No
// record is taken twice, no byte is lost but by the buffer's bound, and the buffer never passes it.
#include "chatcommon/chat_profile.h"
#include "controls/reriv/lobbychat/chat_session.h"

#include <algorithm>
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
    CChatProfile profile("reriv");
    reriv::CChatSession session(profile);

    std::string nickname, id, state, letter;
    session.ParseMemberEntry(text, nickname, id, state, letter);
    Check(letter.size() <= 30 && state.size() <= 12 && id.size() <= 30);
    const auto parsed = reriv::CChatSession::ParseProfile(text);
    Check(parsed.introduction.size() <= 1023 && parsed.usage1.size() <= 1023);
    const int emote = reriv::CChatSession::FindEmote(text);
    Check(emote == 0 || (emote >= 1952 && emote <= 1976));
    for (auto lookup : {&reriv::CChatSession::LookupConfKind, &reriv::CChatSession::LookupListKind,
                        &reriv::CChatSession::LookupContentKind}) {
        Check(lookup(text) >= -1);
    }

    // The bytes in pieces of 1 to 256 bytes (the first byte seeds the sizes).
    std::size_t taken = 0;
    std::size_t records = 0;
    std::uint32_t seed = data[0];
    for (std::size_t at = 0; at < text.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t piece = std::min<std::size_t>(1 + (seed >> 16) % 256, text.size() - at);
        if (!session.AppendPacket(text.data() + at, piece)) {
            return 0;
        }
        at += piece;
        for (;;) {
            std::size_t length = 0;
            session.FindRecord(length);
            if (length == 0) {
                break;
            }
            Check(length <= session.PacketLength());
            session.ConsumeRecord(length);
            taken += length;
            ++records;
        }
        Check(session.PacketLength() <= reriv::CChatSession::kMaxPacket);
    }
    Check(taken + session.PacketLength() == text.size());
    Check(records == static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0')));
    return 0;
}
