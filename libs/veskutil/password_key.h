// password_key.h: the key under which saved member passwords are enciphered. It is a setting of the
// installation ("PasswordKey" under the client's "Services" key of HKEY_CURRENT_USER) that the
// connection store and the terminal's automatic login both read; without it the built-in key
// applies, so passwords stored before the setting existed stay readable.
#pragma once

#include <string>

// The built-in key, 8 characters.
extern const char kDefaultPasswordKey[];

// The configured key, or the built-in one when the setting is missing or empty.
std::string PasswordKey();
