// login_input.h: the check a login dialog makes of the member ID and password before they go into
// the login packet, whose records are "|"-separated and zero-terminated.
#pragma once

#include <string_view>

enum class LoginField {
    None,     // both acceptable
    MemberId, // the member ID holds "|", a zero byte or another control byte
    Password, // the password does
};

// The first field that cannot be sent, or None.
LoginField ValidateLoginFields(std::string_view memberId, std::string_view password);
