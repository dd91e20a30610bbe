// password_blob.cpp: enciphering and reading password blobs.
#include "client/connect/password_blob.h"

#include "client/connect/services_names.h"
#include "libs/veskutil/des.h"
#include "platform/registry/registry_values.h"

#include <cstring>
#include <strings.h>

const char kDefaultPasswordKey[] = "VskLogin";

std::string PasswordKey() {
    std::string key =
        platform::ReadRegistryString(HKEY_CURRENT_USER, services::kServicesKey, services::kPasswordKey);
    return key.empty() ? std::string(kDefaultPasswordKey) : key;
}

void EncryptSavedPassword(PasswordBlob& blob) {
    DES_Encrypt(PasswordKey().c_str(), blob.data(), static_cast<long>(blob.size()));
}

void DecryptSavedPassword(PasswordBlob& blob) {
    DES_Decrypt(PasswordKey().c_str(), blob.data(), static_cast<long>(blob.size()));
}

PasswordBlob MakePasswordBlob(std::string_view password) {
    PasswordBlob blob{};
    password.substr(0, blob.size() - 1).copy(blob.data(), blob.size() - 1);
    EncryptSavedPassword(blob);
    return blob;
}

std::string PasswordFromBlob(std::string_view stored) {
    if (stored.size() != kPasswordBlobSize) {
        return {};
    }
    PasswordBlob blob;
    std::memcpy(blob.data(), stored.data(), blob.size());
    DecryptSavedPassword(blob);
    std::string password(blob.data(), strnlen(blob.data(), blob.size()));
    explicit_bzero(blob.data(), blob.size());
    return password;
}
