// devices_test.cpp: the dial-up devices taken from the registry's modems: which keys count, the
// buffer rule of the enumeration, the port each modem is attached to and the command that dials.
#include "platform/ras/dial_devices.h"
#include "platform/ras/tests/ras_fixture.h"

namespace {

using DialDevices = RasFixture;

TEST_F(DialDevices, ModemsOfTheDeviceTreeInWalkOrder) {
    // A modem below a key without a class is found too; a modem key's own subkeys are not searched.
    AddModem("Enum\\Root\\Deep\\Bus\\0000", "Deep Modem", "Modem\\0002", "COM2");
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Enum\\Root\\MDMGEN\\0001\\Child", "Class", "Modem");

    RASDEVINFOA one{};
    one.dwSize = sizeof one;
    DWORD size = sizeof one;
    DWORD count = 0;
    ASSERT_EQ(RasEnumDevicesA(&one, &size, &count), static_cast<DWORD>(ERROR_BUFFER_TOO_SMALL));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(size, 3 * sizeof(RASDEVINFOA));

    std::vector<RASDEVINFOA> devices(size / sizeof(RASDEVINFOA));
    devices[0].dwSize = sizeof(RASDEVINFOA);
    ASSERT_EQ(RasEnumDevicesA(devices.data(), &size, &count), ERROR_SUCCESS);
    ASSERT_EQ(count, 3u);
    std::vector<std::string> names;
    for (const RASDEVINFOA& device : devices) {
        EXPECT_STREQ(device.szDeviceType, "modem");
        EXPECT_EQ(device.dwSize, sizeof(RASDEVINFOA));
        names.emplace_back(device.szDeviceName);
    }
    // Subkeys walk in name order: "*PNPC031" < "Deep" < "MDMGEN".
    EXPECT_EQ(names, (std::vector<std::string>{kServiceModem, "Deep Modem", kPlainModem}));

    one.dwSize = 100;
    EXPECT_EQ(RasEnumDevicesA(&one, &size, &count), static_cast<DWORD>(ERROR_INVALID_SIZE));
}

TEST_F(DialDevices, NoModemsIsAnEmptyList) {
    RegDeleteKey(HKEY_LOCAL_MACHINE, "Enum\\Root");
    RASDEVINFOA one{};
    one.dwSize = sizeof one;
    DWORD size = sizeof one;
    DWORD count = 7;
    EXPECT_EQ(RasEnumDevicesA(&one, &size, &count), ERROR_SUCCESS);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(size, 0u);
}

TEST_F(DialDevices, PortAndDialCommandComeFromTheDriverKey) {
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Hardware\\DeviceMap\\SerialComm", "COM3",
                                  "/dev/pts/9");

    const std::optional<platform::DialDevice> service = platform::FindDialDevice(kServiceModem);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->port, "COM3");
    EXPECT_EQ(service->portPath, "/dev/pts/9");
    // The switch's driver only returns the modem online to the call it has.
    EXPECT_EQ(platform::DialCommand(*service, "O0"), "ATO0\r");

    const std::optional<platform::DialDevice> plain = platform::FindDialDevice(kPlainModem);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->portPath, "/dev/ttyS0");
    EXPECT_EQ(platform::DialCommand(*plain, "01410"), "ATDT01410\r");

    // The name is compared whole: a name that only starts like a modem's is none.
    EXPECT_FALSE(platform::FindDialDevice(kServiceModem.substr(0, 8)));
}

} // namespace
