// login_scramble.cpp: the login packet scramble.
#include "client/session/login_scramble.h"

void ScrambleLoginPacket(std::uint8_t* data, std::size_t length) {
    if (length == 0) {
        return;
    }
    // Each byte needs the old value of the byte before it; the first needs the old last byte.
    std::uint8_t previous = data[length - 1];
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t old = data[i];
        data[i] = static_cast<std::uint8_t>(((previous & 0x0F) << 4) | (15 - (old >> 4)));
        previous = old;
    }
}
