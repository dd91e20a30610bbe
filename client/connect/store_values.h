// store_values.h: reading and writing the single values of the connection store on an open registry
// key, with the store's byte rules: texts into fixed buffers that always end terminated, numbers as
// four-byte DWORDs, binaries of exact length. Writes report whether the value reached the hive file.
#pragma once

#include "platform/registry/registry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

// An open key, closed when the holder goes; null when the key could not be opened or created.
class StoreKey {
public:
    static StoreKey Open(HKEY parent, const char* path);
    static StoreKey Create(HKEY parent, const char* path);
    StoreKey() = default;
    ~StoreKey();
    StoreKey(StoreKey&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
    StoreKey& operator=(StoreKey&& other) noexcept;
    StoreKey(const StoreKey&) = delete;
    StoreKey& operator=(const StoreKey&) = delete;

    explicit operator bool() const { return key_ != nullptr; }
    HKEY get() const { return key_; }

private:
    explicit StoreKey(HKEY key) : key_(key) {}
    HKEY key_ = nullptr;
};

// Reads at most size bytes into buffer. A missing value or one larger than the buffer leaves the
// buffer as it was; a value that fills the buffer is cut (not inside a double-byte character) so
// that it stays terminated.
void ReadText(HKEY key, const char* name, char* buffer, std::size_t size);
template <std::size_t N> void ReadText(HKEY key, const char* name, char (&buffer)[N]) {
    ReadText(key, name, buffer, N);
}
// The four bytes of a number; the value as it was when the registry value is missing.
void ReadNumber(HKEY key, const char* name, std::int32_t& value);
std::uint32_t ReadDword(HKEY key, const char* name, std::uint32_t missing);
// The raw bytes of a value of at most maxSize bytes; false when missing or larger.
bool ReadBytes(HKEY key, const char* name, std::size_t maxSize, std::string& bytes);

// Each returns true when the value was stored and saved.
bool WriteText(HKEY key, const char* name, std::string_view text); // REG_SZ with its zero
bool WriteDword(HKEY key, const char* name, std::uint32_t value);
bool WriteBinary(HKEY key, const char* name, const void* data, std::size_t size);

// The decimal name of subkey n ("1", "2", ...).
std::string SlotName(int n);

} // namespace services
