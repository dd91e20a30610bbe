// login_scramble.h: the keyless byte scramble that the login packet passes through before the
// connect and re-login dialogs put it into the host-command ring.
#pragma once

#include <cstddef>
#include <cstdint>

// In place, over all length bytes (zero bytes included): each new byte takes as its high nibble
// the low nibble of the old byte before it (the last byte for the first), and as its low nibble 15
// minus the old byte's own high nibble.
void ScrambleLoginPacket(std::uint8_t* data, std::size_t length);
