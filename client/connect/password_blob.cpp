// password_blob.cpp: enciphering and reading password blobs.
#include "client/connect/password_blob.h"

#include "libs/veskutil/des.h"

#include <cstring>
#include <strings.h>

// Turns a password into a fixed-size enciphered block and back, in place over the whole array, so
// both directions need the same PasswordKey().
void EncryptSavedPassword(PasswordBlob& blob) {
    DES_Encrypt(PasswordKey().c_str(), blob.data(), static_cast<long>(blob.size()));
}

void DecryptSavedPassword(PasswordBlob& blob) {
    DES_Decrypt(PasswordKey().c_str(), blob.data(), static_cast<long>(blob.size()));
}

PasswordBlob MakePasswordBlob(std::string_view password) {
    PasswordBlob blob{};
    // The array starts zeroed and its last byte is never written, so even a 300-byte password, cut
    // to 255, stays terminated.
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
    // Bounded, since a different key can leave no zero.
    std::string password(blob.data(), strnlen(blob.data(), blob.size()));
    explicit_bzero(blob.data(), blob.size());
    return password;
}
