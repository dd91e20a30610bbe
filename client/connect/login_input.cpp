// login_input.cpp: refusing member IDs and passwords that would break the login records.
#include "client/connect/login_input.h"

#include <algorithm>

namespace {

bool Sendable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '|' || byte < 0x20 || byte == 0x7F;
    });
}

} // namespace

LoginField ValidateLoginFields(std::string_view memberId, std::string_view password) {
    if (!Sendable(memberId)) {
        return LoginField::MemberId;
    }
    if (!Sendable(password)) {
        return LoginField::Password;
    }
    return LoginField::None;
}
