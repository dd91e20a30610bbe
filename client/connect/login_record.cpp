// login_record.cpp: reading and writing one saved login.
#include "client/connect/login_record.h"

#include "client/connect/legacy_password.h"
#include "client/connect/password_blob.h"
#include "client/connect/services_names.h"
#include "client/connect/store_values.h"
#include "platform/text/cp949.h"

#include <cstring>
#include <string>
#include <strings.h>

using namespace services;

namespace {

// Moves one saved login between a SAVED_LOGIN and its numbered registry subkey. Reading picks the
// password decoder by the length of the stored value, while writing produces only the 256-byte
// form. Plain-text passwords held in temporary strings are wiped after use.
std::string ReadPassword(HKEY key) {
    std::string stored;
    // The limit is one byte above a blob's size, so a longer value cannot pass for a blob of
    // exactly 256 bytes.
    if (!ReadBytes(key, kPassword, kPasswordBlobSize + 1, stored)) {
        return {};
    }
    std::string password =
        stored.size() == kPasswordBlobSize ? PasswordFromBlob(stored) : DecodeOldPassword(stored);
    explicit_bzero(stored.data(), stored.size());
    return password;
}

} // namespace

bool ReadSavedLogin(HKEY parent, int n, SAVED_LOGIN& login, bool savePasswords) {
    StoreKey key = StoreKey::Open(parent, SlotName(n).c_str());
    if (!key) {
        return false;
    }
    ReadText(key.get(), kMemberId, login.szMemberId);
    // Cleared even when passwords are not saved, so an earlier password in the record does not
    // survive; the zeros also terminate the copy below, which takes at most 31 bytes.
    std::memset(login.szPassword, 0, sizeof login.szPassword);
    if (savePasswords) {
        std::string password = ReadPassword(key.get());
        const std::size_t length = platform::DbcsSafeLength(password, sizeof login.szPassword - 1);
        std::memcpy(login.szPassword, password.data(), length);
        explicit_bzero(password.data(), password.size());
    }
    return true;
}

bool WriteSavedLogin(HKEY parent, int n, const SAVED_LOGIN& login, bool savePasswords) {
    StoreKey key = StoreKey::Create(parent, SlotName(n).c_str());
    if (!key) {
        return false;
    }
    const bool idStored =
        WriteText(key.get(), kMemberId,
                  std::string_view(login.szMemberId, strnlen(login.szMemberId, sizeof login.szMemberId)));
    PasswordBlob blob{};
    if (savePasswords) {
        blob = MakePasswordBlob(
            std::string_view(login.szPassword, strnlen(login.szPassword, sizeof login.szPassword)));
    }
    // The password is written first in this expression, so a failed ID write does not prevent it
    // but still makes the result false.
    return WriteBinary(key.get(), kPassword, blob.data(), blob.size()) && idStored;
}
