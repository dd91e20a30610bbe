// legacy_password.cpp: the older store's password scramble, undone byte by byte.
#include "client/connect/legacy_password.h"

#include <cstdint>

namespace {

constexpr std::uint8_t kOldPasswordMask = 0x5A;

// Bit `from` of v, moved to position `to`.
constexpr std::uint8_t Move(std::uint8_t v, int from, int to) {
    return static_cast<std::uint8_t>(((v >> from) & 1u) << to);
}

} // namespace

char DecodeOldPasswordByte(char b) {
    const std::uint8_t m = static_cast<std::uint8_t>(static_cast<std::uint8_t>(b) ^ kOldPasswordMask);
    // Every bit changes place; none stays where it was.
    return static_cast<char>(Move(m, 0, 3) | Move(m, 1, 6) | Move(m, 2, 0) | Move(m, 3, 5) | Move(m, 4, 1) |
                             Move(m, 5, 7) | Move(m, 6, 2) | Move(m, 7, 4));
}

std::string DecodeOldPassword(std::string_view stored) {
    std::string password;
    for (char storedByte : stored) {
        if (storedByte == '\0') {
            break;
        }
        const char decoded = DecodeOldPasswordByte(storedByte);
        if (decoded == '\0') {
            break;
        }
        password += decoded;
    }
    return password;
}
