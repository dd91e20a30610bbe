// phone_book_test.cpp: phone-book entries in the registry: the 1768-byte record round trip, the size
// queries, the device configuration beside the entry, rename, delete and name checks, and the
// stored form that the PPP switch deletes directly.
#include "platform/ras/phone_book.h"
#include "platform/ras/tests/ras_fixture.h"

namespace {

using PhoneBook = RasFixture;

std::string Bytes(const void* data, std::size_t size) {
    return std::string(static_cast<const char*>(data), size);
}

TEST_F(PhoneBook, EntryRecordSurvivesARestartByteForByte) {
    RASENTRYA written = MakeEntry("01410", kServiceModem);
    std::strcpy(written.szAreaCode, "02");
    written.ipaddrDns = {168, 126, 63, 1};
    ASSERT_EQ(RasSetEntryPropertiesA(nullptr, kEntryName.c_str(), &written, sizeof written, nullptr, 0),
              ERROR_SUCCESS);
    Restart();

    // Read the way the driver does: a larger buffer whose record says 1768.
    std::vector<char> buffer(2280, '\x55');
    auto* read = reinterpret_cast<RASENTRYA*>(buffer.data());
    read->dwSize = sizeof(RASENTRYA);
    DWORD size = static_cast<DWORD>(buffer.size());
    ASSERT_EQ(RasGetEntryPropertiesA(nullptr, kEntryName.c_str(), read, &size, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(size, 1768u);
    EXPECT_EQ(Bytes(read, sizeof(RASENTRYA)), Bytes(&written, sizeof written));
    EXPECT_EQ(buffer[1768], '\x55'); // nothing past the record

    // Stored as one binary value named by the entry: the record, then the device configuration.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD stored = 0;
    EXPECT_EQ(RegQueryValueEx(key, kEntryName.c_str(), nullptr, &type, nullptr, &stored), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(stored, 1768u + kRasDeviceConfigSize);
    // Deleting the value, as the switch library removes its own entry, deletes the entry.
    EXPECT_EQ(RegDeleteValue(key, kEntryName.c_str()), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(RasGetEntryPropertiesA(nullptr, kEntryName.c_str(), read, &size, nullptr, nullptr),
              static_cast<DWORD>(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
}

TEST_F(PhoneBook, SizeQueryThenDeviceConfigurationKeepsItsBaudRate) {
    ASSERT_EQ(WriteEntry("Veskaro PPP", "O0", kServiceModem), ERROR_SUCCESS);

    // Asking for the sizes: no record buffer, a 500-byte configuration buffer.
    DWORD entrySize = 0;
    DWORD configSize = 500;
    ASSERT_EQ(RasGetEntryPropertiesA(nullptr, "Veskaro PPP", nullptr, &entrySize, nullptr, &configSize),
              static_cast<DWORD>(ERROR_BUFFER_TOO_SMALL));
    EXPECT_EQ(entrySize, 1768u);
    EXPECT_EQ(configSize, kRasDeviceConfigSize);

    RASENTRYA entry{};
    entry.dwSize = sizeof entry;
    std::vector<BYTE> config(500);
    configSize = 500;
    ASSERT_EQ(RasGetEntryPropertiesA(nullptr, "Veskaro PPP", &entry, &entrySize, config.data(), &configSize),
              ERROR_SUCCESS);
    DWORD baud = 0;
    std::memcpy(&baud, config.data() + 24, sizeof baud);
    EXPECT_EQ(baud, kRasDefaultBaudRate);

    // The switch sets the port's speed and a name server, and writes both back.
    baud = 115200;
    std::memcpy(config.data() + 24, &baud, sizeof baud);
    entry.dwfOptions |= RASEO_SpecificNameServers;
    entry.ipaddrDns = {10, 0, 0, 1};
    ASSERT_EQ(RasSetEntryPropertiesA(nullptr, "Veskaro PPP", &entry, sizeof entry, config.data(), configSize),
              ERROR_SUCCESS);
    // A later write without a configuration keeps it.
    ASSERT_EQ(RasSetEntryPropertiesA(nullptr, "Veskaro PPP", &entry, sizeof entry, nullptr, 0),
              ERROR_SUCCESS);

    platform::PhoneBookEntry stored;
    ASSERT_EQ(platform::ReadPhoneBookEntry("Veskaro PPP", stored), ERROR_SUCCESS);
    EXPECT_EQ(platform::DeviceConfigBaudRate(stored.deviceConfig), 115200u);
    EXPECT_EQ(stored.entry.ipaddrDns.a, 10);
    EXPECT_EQ(stored.entry.dwfOptions, 0x218u | RASEO_SpecificNameServers);

    // A configuration buffer that is too small is refused with the size needed.
    configSize = 8;
    EXPECT_EQ(RasGetEntryPropertiesA(nullptr, "Veskaro PPP", &entry, &entrySize, config.data(), &configSize),
              static_cast<DWORD>(ERROR_BUFFER_TOO_SMALL));
    EXPECT_EQ(configSize, kRasDeviceConfigSize);
}

TEST_F(PhoneBook, BadRecordsAndNamesAreRefused) {
    RASENTRYA entry = MakeEntry("01410", kServiceModem);
    EXPECT_EQ(RasSetEntryPropertiesA(nullptr, "A", nullptr, sizeof entry, nullptr, 0),
              static_cast<DWORD>(ERROR_BUFFER_INVALID));
    EXPECT_EQ(RasSetEntryPropertiesA(nullptr, "A", &entry, 1000, nullptr, 0),
              static_cast<DWORD>(ERROR_BUFFER_INVALID));
    EXPECT_EQ(RasSetEntryPropertiesA(nullptr, "A", &entry, sizeof entry, nullptr, 100000),
              ERROR_SUCCESS); // no configuration given: its size means nothing
    entry.dwSize = 1676;
    EXPECT_EQ(RasSetEntryPropertiesA(nullptr, "A", &entry, sizeof entry, nullptr, 0),
              static_cast<DWORD>(ERROR_INVALID_SIZE));
    entry.dwSize = sizeof entry;
    for (const char* name : {"", ".hidden", "a/b", "a\\b", "what?", "x:y", "q\"q"}) {
        EXPECT_EQ(RasSetEntryPropertiesA(nullptr, name, &entry, sizeof entry, nullptr, 0),
                  static_cast<DWORD>(ERROR_INVALID_NAME))
            << name;
        EXPECT_EQ(RasValidateEntryNameA(nullptr, name), static_cast<DWORD>(ERROR_INVALID_NAME)) << name;
    }
    const std::string tooLong(RAS_MaxEntryName + 1, 'n');
    EXPECT_EQ(RasValidateEntryNameA(nullptr, tooLong.c_str()), static_cast<DWORD>(ERROR_INVALID_NAME));

    // A record read into a buffer that says another size.
    RASENTRYA read{};
    read.dwSize = 1000;
    DWORD size = sizeof read;
    EXPECT_EQ(RasGetEntryPropertiesA(nullptr, "A", &read, &size, nullptr, nullptr),
              static_cast<DWORD>(ERROR_INVALID_SIZE));

    // A value too short to hold a record is a damaged phone book, not a record.
    platform::WriteRegistryString(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", "Broken", "short");
    read.dwSize = sizeof read;
    EXPECT_EQ(RasGetEntryPropertiesA(nullptr, "Broken", &read, &size, nullptr, nullptr),
              static_cast<DWORD>(ERROR_CORRUPT_PHONEBOOK));
}

TEST_F(PhoneBook, RenameDeleteAndValidate) {
    EXPECT_EQ(RasValidateEntryNameA(nullptr, kEntryName.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(WriteEntry(kEntryName, "01410", kServiceModem), ERROR_SUCCESS);
    ASSERT_EQ(WriteEntry("Other", "01411", kPlainModem), ERROR_SUCCESS);
    EXPECT_EQ(RasValidateEntryNameA(nullptr, kEntryName.c_str()), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(RasValidateEntryNameA(nullptr, "OTHER"), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    EXPECT_EQ(RasRenameEntryA(nullptr, kEntryName.c_str(), "Other"),
              static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(RasRenameEntryA(nullptr, "Missing", "New"),
              static_cast<DWORD>(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
    EXPECT_EQ(RasRenameEntryA(nullptr, kEntryName.c_str(), "bad/name"),
              static_cast<DWORD>(ERROR_INVALID_NAME));
    ASSERT_EQ(RasRenameEntryA(nullptr, kEntryName.c_str(), "Renamed"), ERROR_SUCCESS);
    platform::PhoneBookEntry stored;
    EXPECT_EQ(platform::ReadPhoneBookEntry(kEntryName, stored),
              static_cast<DWORD>(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
    ASSERT_EQ(platform::ReadPhoneBookEntry("Renamed", stored), ERROR_SUCCESS);
    EXPECT_STREQ(stored.entry.szLocalPhoneNumber, "01410");

    // A change of case only takes the new case.
    ASSERT_EQ(RasRenameEntryA(nullptr, "Other", "OTHER"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", &key), ERROR_SUCCESS);
    std::vector<std::string> names;
    char name[300];
    for (DWORD i = 0;; ++i) {
        DWORD length = sizeof name;
        if (RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            break;
        }
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    EXPECT_EQ(names, (std::vector<std::string>{"Renamed", "OTHER"}));

    EXPECT_EQ(RasDeleteEntryA(nullptr, "Renamed"), ERROR_SUCCESS);
    EXPECT_EQ(RasDeleteEntryA(nullptr, "Renamed"), static_cast<DWORD>(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
    EXPECT_EQ(RasValidateEntryNameA(nullptr, "Renamed"), ERROR_SUCCESS);
}

} // namespace
