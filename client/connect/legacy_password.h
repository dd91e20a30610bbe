// legacy_password.h: reading passwords that an older connection store kept under a keyless byte
// scramble instead of the password cipher. Nothing writes that form any more.
#pragma once

#include <string>
#include <string_view>

// The inverse of the older store's scramble of one byte: a fixed mask by exclusive or, then a fixed
// permutation of the eight bits. One to one over the 256 byte values.
char DecodeOldPasswordByte(char b);

// Decodes a stored value from its first byte up to its first zero byte; a byte that decodes to zero
// ends the password where it stands.
std::string DecodeOldPassword(std::string_view stored);
