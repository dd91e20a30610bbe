// registry_test.cpp: the registry calls against a registry in a temporary folder: values surviving a
// restart byte for byte, key names, deletion, enumeration, buffer sizes, damaged hive files.
#include "temp_registry.h"

#include "platform/registry/hive_store.h"
#include "platform/registry/registry_values.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

namespace {

// "회원번호" (member number) in CP949.
const std::string kMemberNumber = "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3";

// Byte i of the result has the value i, so the 256 bytes include zero, line ends and the whole
// high half. A store that treats data as text somewhere would change or cut it.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

// Creates the key or opens an existing one, along with missing parents on the path. The caller
// closes the handle. It uses EXPECT because ASSERT works only in functions returning void, so
// after a failure the test goes on with whatever handle the call left, null at the start.
HKEY Create(HKEY root, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

// Passes exactly data.size() bytes and adds no terminating zero. A test that wants the zero stored
// must put it into the string, as in std::string("ATDT\0", 5).
LONG Set(HKEY key, const std::string& name, DWORD type, const std::string& data) {
    return RegSetValueEx(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                         static_cast<DWORD>(data.size()));
}

// The value's type and bytes, read through the size query first, as callers do.
std::pair<DWORD, std::string> Get(HKEY key, const char* name) {
    // Starts from a type that no case uses, so a query that succeeds without filling in the type
    // does not pass by luck.
    DWORD type = 0xFFFF;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, nullptr, &size), ERROR_SUCCESS) << name;
    // The filler shows up in the comparison if the second query reports success but leaves part of
    // the buffer unwritten.
    std::string data(size, '\x7F');
    // For an empty value data() is still not null, so this remains a read into a buffer of size 0
    // and does not turn into another size query.
    EXPECT_EQ(RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size),
              ERROR_SUCCESS);
    // Trims to the length the second call reported, so a disagreement between the two calls about
    // a shorter length reaches the caller's comparison.
    data.resize(size);
    return {type, data};
}

std::vector<std::string> SubkeyNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // The size goes in as the room in the buffer and comes back as the name's length without
        // its zero, so it has to be set again for each index.
        DWORD size = sizeof name;
        LONG rc = RegEnumKeyEx(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS) {
            break;
        }
        EXPECT_EQ(rc, ERROR_SUCCESS);
        names.emplace_back(name, size);
    }
    return names;
}

using Registry = TempRegistry;

// Each case is written, the memory is dropped, and type and bytes are compared with what the hive
// file gives back. Lengths matter as much as content: "Ve" must come back as 2 bytes, not 3.
TEST_F(Registry, ValuesKeepTypeAndExactBytesAcrossARestart) {
    struct Case {
        std::string name;
        DWORD type;
        std::string data;
    };
    // Data with a zero in it is built with an explicit length, since a plain literal would stop at
    // the first zero. The Dword bytes 01 00 00 80 are 0x80000001 in little-endian order, which has
    // the top bit set.
    const Case cases[] = {
        {"WithZero", REG_SZ, std::string("ATDT\0", 5)},
        {"WithoutZero", REG_SZ, "Ve"},
        {"Empty", REG_SZ, ""},
        {"Expand", REG_EXPAND_SZ, std::string("%TEMP%\0", 7)},
        {"Blob256", REG_BINARY, AllBytes()},
        {"Blob1", REG_BINARY, std::string(1, '\0')},
        {"Dword", REG_DWORD, std::string("\x01\x00\x00\x80", 4)},
        {"Nothing", REG_NONE, ""},
        {"", REG_SZ, std::string("default\0", 8)}, // the key's default value
        {kMemberNumber, REG_SZ, "GUEST" + std::string(1, '\0')},
    };
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services");
    for (const auto& c : cases) {
        EXPECT_EQ(Set(key, c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
    }
    RegCloseKey(key);

    Restart();
    // The variable still holds the handle from before the restart. It must be refused, not matched
    // to some key of the new session.
    EXPECT_EQ(RegQueryValueEx(key, "Dword", nullptr, nullptr, nullptr, nullptr), ERROR_INVALID_HANDLE);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    for (const auto& c : cases) {
        auto [type, data] = Get(key, c.name.c_str());
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
    }
    // A null name is the default value too.
    EXPECT_EQ(Get(key, nullptr).second, std::string("default\0", 8));
    // Replacing a value changes its type and length.
    EXPECT_EQ(Set(key, "Blob256", REG_DWORD, std::string(4, '\0')), ERROR_SUCCESS);
    // The key is left open here on purpose of the check: the replacement must already be in the
    // file without a close or a flush.
    Restart();
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", &key), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "Blob256"), std::make_pair(DWORD{REG_DWORD}, std::string(4, '\0')));
    // Covers the first start without a hive file as well as both reloads: a missing file is no
    // reason for a warning.
    EXPECT_TRUE(warnings_.empty());
}

// Lookups fold ASCII letters in key paths and value names, while enumeration gives back the
// spelling used at creation.
TEST_F(Registry, NamesIgnoreAsciiCaseAndKeepTheCaseTheyWereCreatedWith) {
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(Set(key, "First", REG_DWORD, std::string(4, '\1')), ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\orvane\\lumowin", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // The disposition is what proves the match: had the other spelling made a second key, the call
    // would still succeed but report a new one.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(Get(key, "FIRST").second, std::string(4, '\1'));
    // A value set again under another case keeps its first name.
    EXPECT_EQ(Set(key, "first", REG_DWORD, std::string(4, '\2')), ERROR_SUCCESS);
    char name[16];
    DWORD size = sizeof name;
    ASSERT_EQ(RegEnumValue(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    // The buffer holds 16 bytes but size has come back as 5, the length of "First" without its
    // zero.
    EXPECT_EQ(std::string(name, size), "First");
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "software", &key), ERROR_SUCCESS);
    // One name in the list shows two things: the capitalised path made no second subkey, and
    // opening it as "orvane" did not rename it.
    EXPECT_EQ(SubkeyNames(key), std::vector<std::string>{"Orvane"});
    RegCloseKey(key);

    // Only single-byte letters fold: these two pairs differ in their trail byte ('a' and 'A').
    HKEY a = Create(HKEY_CURRENT_USER, "Pairs\\\xB0\x61");
    // The names are the byte pairs B0 61 and B0 41. Folding byte by byte would turn 61 into 41 and
    // open the first key again, leaving one subkey where two are expected below.
    HKEY b = Create(HKEY_CURRENT_USER, "Pairs\\\xB0\x41");
    RegCloseKey(a);
    RegCloseKey(b);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "pairs", &key), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(key).size(), 2u);
    RegCloseKey(key);
}

// Covers the deleted branch, a handle still open inside it, the sibling that must stay, and the
// same state after a reload.
TEST_F(Registry, DeleteKeyRemovesTheWholeSubtree) {
    HKEY deep = Create(HKEY_CURRENT_USER, "Services\\Enum\\1\\Inner");
    EXPECT_EQ(Set(deep, "v", REG_SZ, "x"), ERROR_SUCCESS);
    HKEY other = Create(HKEY_CURRENT_USER, "Services\\Enum\\2");

    // The key has a child, "Inner", and goes with it in a single call; no emptying beforehand is
    // needed.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "services\\ENUM\\1"), ERROR_SUCCESS);
    // The handle points below the deleted key and is still open. Its use gives ERROR_KEY_DELETED,
    // not ERROR_INVALID_HANDLE, and it still has to be closed, which succeeds.
    EXPECT_EQ(RegQueryValueEx(deep, "v", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueEx(deep, "v", 0, REG_SZ, nullptr, 0), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(deep), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Services\\Enum\\1"), ERROR_FILE_NOT_FOUND);
    // An empty path would name the root itself, so it is refused and the hive keeps its contents.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);

    Restart();
    HKEY key = nullptr;
    // Both levels are looked up after the reload, so a delete that changed only the memory, or
    // left the child behind in the file, is caught.
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Services\\Enum\\1\\Inner", &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Services\\Enum\\1", &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Services\\Enum", &key), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(key), std::vector<std::string>{"2"});
    EXPECT_EQ(RegCloseKey(other), ERROR_INVALID_HANDLE); // handles do not survive a restart

    EXPECT_EQ(Set(key, "gone", REG_SZ, "x"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "GONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "gone"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(Registry, EnumerationOrderAndItsEnd) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, "Order");
    for (const char* name : {"b", "A", "10", "2", "C"}) {
        RegCloseKey(Create(key, name));
    }
    // Subkeys are sorted without regard to case, whatever order they were created in. Plain byte
    // order would give "C" before "b", since 0x43 is less than 0x62.
    EXPECT_EQ(SubkeyNames(key), (std::vector<std::string>{"10", "2", "A", "b", "C"}));
    char name[8];
    // Five subkeys have the indexes 0 to 4, so 4 is the last name and 5 is the first index past
    // the end.
    EXPECT_EQ(RegEnumKey(key, 4, name, sizeof name), ERROR_SUCCESS);
    EXPECT_STREQ(name, "C");
    EXPECT_EQ(RegEnumKey(key, 5, name, sizeof name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegEnumKey(key, 0, name, 2), ERROR_MORE_DATA); // "10" needs 3 with its zero

    // Values come in the order they were first set; setting one again keeps its place.
    for (const char* v : {"zeta", "alpha", "mid"}) {
        EXPECT_EQ(Set(key, v, REG_SZ, v), ERROR_SUCCESS);
    }
    // Changes both type and length, so the value cannot simply be overwritten in place, yet it
    // must stay at index 0.
    EXPECT_EQ(Set(key, "zeta", REG_BINARY, "longer value"), ERROR_SUCCESS);
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
        // Both sizes are overwritten by the call, so they are set to the full buffer again in
        // every round.
        DWORD size = sizeof name;
        DWORD type = 0;
        char data[32];
        DWORD dataSize = sizeof data;
        LONG rc =
            RegEnumValue(key, i, name, &size, nullptr, &type, reinterpret_cast<LPBYTE>(data), &dataSize);
        if (rc == ERROR_NO_MORE_ITEMS) {
            break;
        }
        ASSERT_EQ(rc, ERROR_SUCCESS);
        names.emplace_back(name, size);
        if (names.back() == "zeta") {
            EXPECT_EQ(type, DWORD{REG_BINARY});
            EXPECT_EQ(std::string(data, dataSize), "longer value");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"zeta", "alpha", "mid"}));

    DWORD subkeys = 0, maxSubkey = 0, values = 0, maxName = 0, maxValue = 0;
    ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subkeys, &maxSubkey, nullptr, &values,
                              &maxName, &maxValue, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subkeys, 5u);
    // The longest lengths are counted without a terminating zero: 2 is "10", 5 is "alpha" and 12
    // is "longer value". A caller sizing a name buffer from them has to add one.
    EXPECT_EQ(maxSubkey, 2u);
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(maxName, 5u);
    EXPECT_EQ(maxValue, 12u);

    // The usual way to empty a key: delete index 0 until nothing is left.
    while (RegEnumKey(key, 0, name, sizeof name) == ERROR_SUCCESS) {
        // After each delete the remaining subkeys move down by one, so index 0 is the next one;
        // counting up would skip every second key. ASSERT matters here, because a delete that
        // keeps failing would otherwise loop on the same name for ever.
        ASSERT_EQ(RegDeleteKey(key, name), ERROR_SUCCESS);
    }
    EXPECT_TRUE(SubkeyNames(key).empty());
    RegCloseKey(key);
}

TEST_F(Registry, ABufferTooSmallGetsMoreDataAndTheSizeNeeded) {
    HKEY key = Create(HKEY_CURRENT_USER, "Sizes");
    const std::string blob = AllBytes();
    ASSERT_EQ(Set(key, "Blob", REG_BINARY, blob), ERROR_SUCCESS);

    // One byte less than the 256 stored. The filler differs from the blob's first bytes 00 01 02,
    // so even a partial copy would be noticed.
    std::string buffer(255, '\x5A');
    DWORD size = 255;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 256u);
    EXPECT_EQ(type, DWORD{REG_BINARY});
    EXPECT_EQ(buffer, std::string(255, '\x5A')); // left untouched

    // With no data buffer the incoming size does not count: 0 is not "too small", and the call
    // succeeds with the needed size.
    size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Blob", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 256u);

    // A string stored without its zero is not given one, and its exact length fits.
    ASSERT_EQ(Set(key, "Prompt", REG_SZ, "Ve"), ERROR_SUCCESS);
    // There is no room for a zero here. If the call insisted on adding one it would need 3 bytes
    // and fail with ERROR_MORE_DATA.
    char text[2];
    size = 2;
    EXPECT_EQ(RegQueryValueEx(key, "Prompt", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(text, size), "Ve");

    char name[8];
    DWORD nameSize = sizeof name;
    // The name fits this time but the data does not: 10 bytes are offered for 256, and the needed
    // size comes back just as from RegQueryValueEx.
    size = 10;
    EXPECT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer.data()),
                           &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 256u);
    nameSize = 4; // "Blob" needs 5 with its zero
    EXPECT_EQ(RegEnumValue(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(key);
}

TEST_F(Registry, MissingKeysValuesAndBadArguments) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "No\\Such\\Key", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    key = Create(HKEY_CURRENT_USER, "Here");
    DWORD size = 4;
    BYTE data[4];
    EXPECT_EQ(RegQueryValueEx(key, "missing", nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND);
    // A key whose default value was never set has none; asking for it is an error and not an empty
    // string.
    EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND);
    // "missing" does not exist either, so this result also shows that the arguments are checked
    // before the value is looked up.
    EXPECT_EQ(RegQueryValueEx(key, "missing", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
    // Null data is refused only together with a length that is not zero.
    EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Here", nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // The handle is dead after the first close, for closing as well as for writing. The predefined
    // roots differ: closing one succeeds, as the last line shows.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_SZ, nullptr, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKey(nullptr, "Here", &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

// The same path under two roots, with different data, must not mix, in memory or after reading the
// files back.
TEST_F(Registry, EachHiveKeepsItsOwnFile) {
    HKEY user = Create(HKEY_CURRENT_USER, "Shared\\Name");
    HKEY machine = Create(HKEY_LOCAL_MACHINE, "Shared\\Name");
    HKEY classes = Create(HKEY_CLASSES_ROOT, ".txt");
    ASSERT_EQ(Set(user, "who", REG_SZ, "user"), ERROR_SUCCESS);
    ASSERT_EQ(Set(machine, "who", REG_SZ, "machine"), ERROR_SUCCESS);
    ASSERT_EQ(Set(classes, "", REG_SZ, std::string("txtfile\0", 8)), ERROR_SUCCESS);
    Restart();
    // "user" was stored without a zero and "txtfile" below with one, yet both read back as plain
    // text: the reading call drops a stored terminator.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, "Shared\\Name", "who"), "user");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_LOCAL_MACHINE, "shared\\name", "who"), "machine");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CLASSES_ROOT, ".TXT", ""), "txtfile");
    for (const char* file : {"current_user.hive", "local_machine.hive", "classes_root.hive"}) {
        EXPECT_TRUE(std::filesystem::exists(HiveFile(file))) << file;
    }
}

// Walks down the order of precedence: the program's own variable first, then XDG_CONFIG_HOME, then
// HOME. Each variable is removed before the next is tried, as the earlier one would win. The first
// is taken as it is; the others get "lumowin" or ".config/lumowin" added.
TEST(RegistryFolder, ComesFromTheEnvironment) {
    TempFolder home;
    setenv("LUMOWIN_REGISTRY_DIR", "/somewhere/else", 1);
    EXPECT_EQ(platform::RegistryFolder(), "/somewhere/else");
    unsetenv("LUMOWIN_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    EXPECT_EQ(platform::RegistryFolder(), home.path() / "lumowin");
    unsetenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before HOME is changed, since the pointer from getenv may no longer be valid after
    // setenv.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().c_str(), 1);
    EXPECT_EQ(platform::RegistryFolder(), home.path() / ".config" / "lumowin");
    setenv("HOME", savedHome.c_str(), 1);
}

// Each kind of damage goes through the same steps: plant the file, restart, then check the single
// warning, the copy set aside and the quiet start after it.
TEST_F(Registry, ADamagedHiveFileIsReportedKeptAsideAndReplaced) {
    HKEY key = Create(HKEY_CURRENT_USER, "Software");
    ASSERT_EQ(Set(key, "v", REG_BINARY, AllBytes()), ERROR_SUCCESS);
    RegCloseKey(key);
    std::string good;
    ASSERT_TRUE(platform::ReadWholeFile(HiveFile("current_user.hive"), good));

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // Changes the lowest bit of the middle byte and keeps the length, so a check of size or header
    // alone would not find it.
    flipped[good.size() / 2] ^= 0x01;
    const Damage damages[] = {
        {"garbage", "this is not a hive"},
        {"cut short", good.substr(0, good.size() - 1)},
        {"one bit flipped", flipped},
        {"empty", ""},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Empties the folder, because copies set aside for the previous damage would otherwise be
        // counted below.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            std::filesystem::remove(entry.path());
        }
        ASSERT_TRUE(platform::WriteFileAtomically(HiveFile("current_user.hive"), damage.bytes));
        Restart();
        // Cleared after the restart and before the first access, so the count below belongs to
        // this damage alone.
        warnings_.clear();

        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software", &key), ERROR_FILE_NOT_FOUND);
        // The second call meets the same missing key, but must not load the damaged file again or
        // repeat the warning.
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software", &key), ERROR_FILE_NOT_FOUND);
        ASSERT_EQ(warnings_.size(), 1u); // reported once
        EXPECT_NE(warnings_[0].find("current_user.hive"), std::string::npos);

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            // Only the fixed start of the name is compared; what follows "corrupt-" is left open.
            if (entry.path().filename().string().starts_with("current_user.hive.corrupt-")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        std::string kept;
        ASSERT_TRUE(platform::ReadWholeFile(aside[0], kept));
        // The copy must hold the damaged bytes unchanged, even when there are none, as in the
        // "empty" case.
        EXPECT_EQ(kept, damage.bytes);

        // The replacement is a sound empty hive: the next start is quiet.
        Restart();
        EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software", &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(warnings_.size(), 1u);
    }
}

TEST_F(Registry, AFailedSaveIsReportedNotHidden) {
    // A hive folder below a plain file can never be created, whoever runs the test.
    const auto blocker = folder_.path() / "plain-file";
    ASSERT_TRUE(platform::WriteFileAtomically(blocker, "x"));
    // Replaces the folder chosen in SetUp, and comes before Restart just as it does there.
    // TearDown removes the variable again.
    setenv("LUMOWIN_REGISTRY_DIR", (blocker / "hives").c_str(), 1);
    Restart();
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKey(HKEY_CURRENT_USER, "A", &key), ERROR_REGISTRY_IO_FAILED);
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "A", &key), ERROR_SUCCESS); // kept in memory
    EXPECT_EQ(Set(key, "v", REG_SZ, "x"), ERROR_REGISTRY_IO_FAILED);
    // Two saves failed, the create and the set, and each returned its error, but the warning is
    // given only once.
    EXPECT_EQ(warnings_.size(), 1u);
    RegCloseKey(key);
}

// The helpers open, read or write, and close in one call. Writing creates missing keys, and
// reading falls back to the given default when the key is missing or the value has another type.
TEST_F(Registry, ConvenienceCallsReadWithDefaults) {
    using namespace platform;
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Path", "SysDir", "none"),
              "none");
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, "Toolbar Size", "IsSmall", 7u), 7u);
    ASSERT_TRUE(
        WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Path", "SysDir", "/opt/v"));
    ASSERT_TRUE(WriteRegistryDword(HKEY_CURRENT_USER, "Toolbar Size", "IsSmall", 1));
    Restart();
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "software\\orvane\\lumowin\\path", "sysdir"), "/opt/v");
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, "Toolbar Size", "IsSmall", 7u), 1u);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Path", &key), ERROR_SUCCESS);
    EXPECT_EQ(Get(key, "SysDir").second, std::string("/opt/v\0", 7)); // written with its zero
    RegCloseKey(key);
    // The wrong type gives the default.
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Path", "SysDir", 9u), 9u);
    EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Toolbar Size", "IsSmall", "d"), "d");
}

// Meant to catch a read that mixes two writes. Each written value repeats one letter, so a value
// with two different bytes in it must be torn.
TEST_F(Registry, AReaderThreadSeesWholeValuesWhileAnotherThreadWrites) {
    HKEY key = Create(HKEY_CURRENT_USER, "Shared");
    ASSERT_EQ(Set(key, "v", REG_BINARY, std::string(64, 'a')), ERROR_SUCCESS);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            // Until the writer's first round "s" does not exist and this gives the empty default,
            // which is skipped below.
            std::string value = platform::ReadRegistryString(HKEY_CURRENT_USER, "Shared", "s", "");
            if (!value.empty() && value != std::string(value.size(), value[0])) {
                ++torn;
            }
            // Opens and closes a handle of its own, so the handle bookkeeping is used from two
            // threads as well as the value data.
            HKEY own = nullptr;
            if (RegOpenKey(HKEY_CURRENT_USER, "Shared", &own) == ERROR_SUCCESS) {
                RegCloseKey(own);
            }
        }
    });
    // EXPECT and not ASSERT: leaving the function here would destroy a thread that was not joined,
    // which ends the program.
    for (int i = 0; i < 40; ++i) {
        // Neighbouring rounds always differ in letter, also at the wrap from 'z' at i = 25 to 'a'
        // at i = 26. The length grows from 16 to 328 bytes, so the stored data changes size each
        // time.
        const char fill = static_cast<char>('a' + i % 26);
        EXPECT_EQ(Set(key, "s", REG_SZ, std::string(16 + i * 8, fill)), ERROR_SUCCESS);
    }
    // Has to come before join, as the reader loops until it is set. The count is read only after
    // the join, when it can no longer change.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    RegCloseKey(key);
}

} // namespace

// Uses the hive file's existence as the sign of a save: none while a batch is open, one after the
// outer commit.
TEST_F(Registry, ABatchSavesEachChangedHiveOnceWhenItsLastBatchEnds) {
    using namespace platform;
    const auto file = HiveFile("current_user.hive");
    {
        RegistryBatch outer;
        {
            RegistryBatch inner;
            for (int i = 0; i < 50; ++i) {
                ASSERT_TRUE(
                    WriteRegistryDword(HKEY_CURRENT_USER, "Services\\Enum", "v" + std::to_string(i), i));
            }
            EXPECT_TRUE(inner.Commit()); // an inner batch leaves the saving to the outer one
        }
        // The inner batch has been committed and destroyed by now, and still nothing may be on
        // disk.
        EXPECT_FALSE(std::filesystem::exists(file));
        // Reads are answered from memory, so changes inside an open batch are visible before they
        // are saved.
        EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, "Services\\Enum", "v49", 0u), 49u); // seen at once
        EXPECT_TRUE(outer.Commit());
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    Restart();
    EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, "Services\\Enum", "v49", 0u), 49u);
}

// Inside a batch the error arrives later than in an unbatched write, so a caller has to look at
// the result of Commit.
TEST_F(Registry, ABatchThatCannotBeSavedSaysSo) {
    const auto blocker = folder_.path() / "plain-file";
    ASSERT_TRUE(platform::WriteFileAtomically(blocker, "x"));
    setenv("LUMOWIN_REGISTRY_DIR", (blocker / "hives").c_str(), 1);
    Restart();
    platform::RegistryBatch batch;
    // Succeeds although the folder cannot be created, because the change is only made in memory
    // and the save is put off.
    EXPECT_TRUE(platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "A", "v", "x"));
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(warnings_.size(), 1u);
}
