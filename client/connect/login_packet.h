// login_packet.h: the packet that answers the host's login prompt: a type byte and a zero, the
// records "LOGIN|text|<member ID>|" and "PASSWD|text|<password>|" each with its zero, and for type '3'
// the system-information record with its zero; the whole then scrambled, ready for the host-command
// ring (letter 'B', read option 1, so that every zero byte is sent).
#pragma once

#include "client/connect/connection_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The packet before scrambling: type '3' with the system information, '2' without.
std::vector<std::uint8_t> BuildLoginPacket(std::string_view memberId, std::string_view password,
                                           const std::optional<std::string>& systemInfo);

// The scrambled packet for a prompt code: with this machine's system information for 'A', without
// for any other. None when the member ID or password holds a byte the records cannot carry.
std::optional<std::vector<std::uint8_t>> MakeLoginPacket(std::string_view memberId, std::string_view password,
                                                         char promptCode, const CONNECTION_PROFILE* selected);
