// login_packet.cpp: laying out and scrambling the login packet.
#include "client/connect/login_packet.h"

#include "client/connect/login_input.h"
#include "client/connect/system_info.h"
#include "client/session/login_scramble.h"

namespace {

// Builds the answer to a login prompt in three steps: MakeLoginPacket checks the fields,
// BuildLoginPacket lays out the zero-terminated records, and the finished bytes are scrambled in
// place. The order matters, as the check and the layout both need the plain text.
void AppendRecord(std::vector<std::uint8_t>& packet, std::string_view text) {
    packet.insert(packet.end(), text.begin(), text.end());
    packet.push_back(0);
}

} // namespace

std::vector<std::uint8_t> BuildLoginPacket(std::string_view memberId, std::string_view password,
                                           const std::optional<std::string>& systemInfo) {
    std::vector<std::uint8_t> packet;
    packet.reserve(memberId.size() + password.size() + 1024);
    packet.push_back(systemInfo ? '3' : '2');
    packet.push_back(0);
    // For the ID "ab" the record is "LOGIN|text|ab|" and its zero, 15 bytes.
    AppendRecord(packet, "LOGIN|text|" + std::string(memberId) + "|");
    AppendRecord(packet, "PASSWD|text|" + std::string(password) + "|");
    if (systemInfo) {
        AppendRecord(packet, *systemInfo);
    }
    return packet;
}

std::optional<std::vector<std::uint8_t>> MakeLoginPacket(std::string_view memberId, std::string_view password,
                                                         char promptCode,
                                                         const CONNECTION_PROFILE* selected) {
    // A "|" or zero inside a field would end it early and shift what follows, so nothing is built.
    if (ValidateLoginFields(memberId, password) != LoginField::None) {
        return std::nullopt;
    }
    std::optional<std::string> systemInfo;
    if (promptCode == 'A') {
        systemInfo = BuildSystemInfo(selected);
    }
    std::vector<std::uint8_t> packet = BuildLoginPacket(memberId, password, systemInfo);
    ScrambleLoginPacket(packet.data(), packet.size());
    return packet;
}
