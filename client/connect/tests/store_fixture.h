// store_fixture.h: a registry in a temporary folder with the Services key in place and the two lists
// emptied, and raw access to what the store leaves in it.
#pragma once

#include "client/connect/connection_records.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "platform/registry/tests/temp_registry.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

// The bytes are kept exactly as stored, including a closing zero or the lack of one, so tests can
// tell "Ve" from "Ve\0".
struct RawValue {
    DWORD type = 0;
    std::string bytes;
};

// The login and profile lists are reached through global accessors, so they outlive a test object
// and have to be emptied for each test.
class StoreTest : public TempRegistry {
protected:
    void SetUp() override {
        // The base goes first because the key created below needs its registry.
        TempRegistry::SetUp();
        FreeProfiles();
        // Assigning fresh lists also resets the counts, selections and flags, not just the
        // entries.
        TheLoginList() = LoginList{};
        TheProfileList() = ProfileList{};
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, services::kServicesKey, &key), ERROR_SUCCESS);
        RegCloseKey(key);
    }
    void TearDown() override {
        FreeProfiles();
        TempRegistry::TearDown();
    }

    // A path below the Services key ("" for the key itself).
    static std::string Path(const std::string& below) {
        return below.empty() ? services::kServicesKey : std::string(services::kServicesKey) + "\\" + below;
    }

    // Gives nullopt both for a missing key and for a missing value. The value is queried twice,
    // first for its size and then for its bytes, and the key is closed on either outcome.
    static std::optional<RawValue> RawAt(HKEY hive, const std::string& path, const char* name) {
        HKEY key = nullptr;
        if (RegOpenKey(hive, path.c_str(), &key) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        RawValue value;
        DWORD size = 0;
        LONG rc = RegQueryValueEx(key, name, nullptr, &value.type, nullptr, &size);
        if (rc == ERROR_SUCCESS) {
            value.bytes.resize(size);
            rc = RegQueryValueEx(key, name, nullptr, &value.type,
                                 reinterpret_cast<LPBYTE>(value.bytes.data()), &size);
        }
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? std::optional<RawValue>(value) : std::nullopt;
    }
    static std::optional<RawValue> Raw(const std::string& below, const char* name) {
        return RawAt(HKEY_CURRENT_USER, Path(below), name);
    }

    // Creates the subkey when it is absent, so a test can write "Login\\3" without a "Login\\2".
    // Exactly bytes.size() bytes are stored and no zero is added; a caller that wants one puts it
    // in the string.
    static void Put(const std::string& below, const char* name, DWORD type, const std::string& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, Path(below).c_str(), &key), ERROR_SUCCESS);
        RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                      static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }
    static void PutDword(const std::string& below, const char* name, DWORD value) {
        Put(below, name, REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value));
    }
    static bool KeyExists(const std::string& below) {
        HKEY key = nullptr;
        if (RegOpenKey(HKEY_CURRENT_USER, Path(below).c_str(), &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    // Clears the whole field and copies at most N - 1 bytes, so the text always ends in a zero: a
    // field of 16 takes 15. The cut counts bytes and takes no care of two-byte characters.
    template <std::size_t N> static void Set(char (&field)[N], const char* text) {
        std::memset(field, 0, N);
        std::memcpy(field, text, std::min(std::strlen(text), N - 1));
    }
};
