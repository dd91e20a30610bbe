// store_values.cpp: value-level access of the connection store.
#include "client/connect/store_values.h"

#include "platform/text/cp949.h"

#include <cstring>
#include <vector>

namespace services {

// Moves single registry values between an open key and plain memory, and keeps opened handles in
// an owner that closes them. ReadText is built on ReadBytes and ReadDword on ReadNumber, so the
// query's size limit and its missing-value rule each live in one function. The writers pass exact
// byte counts and turn the registry's result into true or false. A failed open or create gives an
// empty StoreKey.
StoreKey StoreKey::Open(HKEY parent, const char* path) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(parent, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return {};
    }
    return StoreKey(key);
}

StoreKey StoreKey::Create(HKEY parent, const char* path) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
        return {};
    }
    return StoreKey(key);
}

StoreKey::~StoreKey() {
    if (key_) {
        RegCloseKey(key_);
    }
}

StoreKey& StoreKey::operator=(StoreKey&& other) noexcept {
    // The self-check comes first because closing key_ and then taking other.key_ would leave an
    // object assigned to itself with a closed handle.
    if (this != &other) {
        if (key_) {
            RegCloseKey(key_);
        }
        key_ = other.key_;
        other.key_ = nullptr;
    }
    return *this;
}

bool ReadBytes(HKEY key, const char* name, std::size_t maxSize, std::string& bytes) {
    std::vector<BYTE> buffer(maxSize);
    // size goes in as the room available and comes back as the stored length; a larger value makes
    // the query fail, and bytes stays as it was.
    DWORD size = static_cast<DWORD>(maxSize);
    if (RegQueryValueEx(key, name, nullptr, nullptr, buffer.data(), &size) != ERROR_SUCCESS) {
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(buffer.data()), size);
    return true;
}

void ReadText(HKEY key, const char* name, char* buffer, std::size_t size) {
    std::string bytes;
    // A zero size must leave here, since size - 1 below would wrap to a huge limit.
    if (size == 0 || !ReadBytes(key, name, size, bytes)) {
        return;
    }
    const std::string_view text(bytes.c_str()); // up to the first zero
    const std::size_t length = platform::DbcsSafeLength(text, size - 1);
    std::memcpy(buffer, text.data(), length);
    // Zeroing the whole tail both terminates the text and removes the rest of a longer earlier
    // one.
    std::memset(buffer + length, 0, size - length);
}

void ReadNumber(HKEY key, const char* name, std::int32_t& value) {
    // Starting from the caller's value is what lets a missing entry hand it back unchanged.
    DWORD number = static_cast<DWORD>(value);
    DWORD size = sizeof number;
    RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&number), &size);
    value = static_cast<std::int32_t>(number);
}

std::uint32_t ReadDword(HKEY key, const char* name, std::uint32_t missing) {
    std::int32_t value = static_cast<std::int32_t>(missing);
    ReadNumber(key, name, value);
    return static_cast<std::uint32_t>(value);
}

bool WriteText(HKEY key, const char* name, std::string_view text) {
    const std::string withZero(text); // c_str() adds the zero that is stored too
    // "GUEST" is stored as 6 bytes, its zero included.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(withZero.c_str()),
                         static_cast<DWORD>(withZero.size() + 1)) == ERROR_SUCCESS;
}

bool WriteDword(HKEY key, const char* name, std::uint32_t value) {
    const DWORD number = value;
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number) ==
           ERROR_SUCCESS;
}

bool WriteBinary(HKEY key, const char* name, const void* data, std::size_t size) {
    return RegSetValueEx(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data),
                         static_cast<DWORD>(size)) == ERROR_SUCCESS;
}

std::string SlotName(int n) {
    return std::to_string(n);
}

} // namespace services
