// saved_password.h: a registry of its own in a temporary folder for one test, with the saved login's
// "비밀번호" written as the connection store writes it (256 bytes, enciphered under the key).
#pragma once

#include "platform/registry/registry.h"
#include "tests/support/temp_folder.h"
#include "veskutil/des.h"
#include "veskutil/password_key.h"

#include <array>
#include <cstdlib>
#include <string>

namespace term::test {

class ScratchRegistry {
public:
    ScratchRegistry() {
        setenv("LUMOWIN_REGISTRY_DIR", folder_.path().c_str(), 1);
        platform::ResetRegistryForTests();
    }
    ~ScratchRegistry() {
        unsetenv("LUMOWIN_REGISTRY_DIR");
        platform::ResetRegistryForTests();
    }

private:
    TempFolder folder_;
};

// Stores `bytes` as the saved login's binary value in the registry in use.
inline void StoreRaw(const std::string& bytes) {
    HKEY key = nullptr;
    RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", 0, nullptr, 0, 0, nullptr, &key,
                   nullptr);
    RegSetValueEx(key, "\xBA\xF1\xB9\xD0\xB9\xF8\xC8\xA3", 0, REG_BINARY,
                  reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
}

// The password padded to 256 bytes and enciphered, as the connection store keeps it.
inline void StorePassword(const std::string& password) {
    std::array<char, 256> blob{};
    password.copy(blob.data(), blob.size() - 1);
    DES_Encrypt(PasswordKey().c_str(), blob.data(), static_cast<long>(blob.size()));
    StoreRaw(std::string(blob.data(), blob.size()));
}

} // namespace term::test
