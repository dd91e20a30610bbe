// password_blob.h: the form in which the connection store keeps a password: 256 bytes holding the
// text and its zero, the rest zero, enciphered as a whole with the saved-password cipher. The key is
// a setting of the installation that the terminal control reads too ("Services"/"PasswordKey" of the
// client's root); without it the built-in key applies, so passwords stored before it existed stay
// readable.
#pragma once

#include "veskutil/password_key.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kPasswordBlobSize = 256;
using PasswordBlob = std::array<char, kPasswordBlobSize>;

// In place, over all 256 bytes, with PasswordKey().
void EncryptSavedPassword(PasswordBlob& blob);
void DecryptSavedPassword(PasswordBlob& blob);

// The blob of a password (at most 255 bytes are kept).
PasswordBlob MakePasswordBlob(std::string_view password);
// The password in a stored blob of exactly 256 bytes: the deciphered text up to its first zero.
std::string PasswordFromBlob(std::string_view stored);
