// fake_driver_test.cpp: the fake modem driver in registry fixtures: the copy of the service modem's
// driver with its dial settings, restoring it, the repair after a simulated crash and at
// construction, the whole-name match, and the library's own dial-up entry with its speed and name
// server.
#include "libs/dialswap/ras_api.h"
#include "libs/dialswap/tests/switch_rig.h"
#include "platform/ras/phone_book.h"
#include "platform/sysinfo/system_identity.h"

#include <gtest/gtest.h>

namespace {

using namespace switchtest;

class FakeDriver : public SwitchRig {
protected:
    void SetUp() override {
        SwitchRig::SetUp();
        ASSERT_TRUE(LoadRasApi());
    }
    void TearDown() override {
        FreeRasApi();
        platform::ResetSystemIdentity();
        SwitchRig::TearDown();
    }

    static std::string Value(const std::string& key, const std::string& name) {
        DWORD type = 0;
        std::string data;
        return platform::ReadRegistryValue(HKEY_LOCAL_MACHINE, key, name, type, data) ? data : "<none>";
    }
    static bool KeyExists(const std::string& path) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }
    // What an interrupted switch leaves behind.
    void LeaveCrashedSwitch() {
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kServiceDevice, "DrvBackup", "Modem\\0000");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kServiceDevice, "Driver", "Modem\\FakeDrv");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kFakeKey, "AttachedTo", "COM3");
    }
};

TEST_F(FakeDriver, InstallsACopyThatOnlyReturnsOnlineAndRestoresIt) {
    const BYTE properties[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    HKEY driver = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kDriverKey.c_str(), &driver), ERROR_SUCCESS);
    RegSetValueEx(driver, "Properties", 0, REG_BINARY, properties, sizeof properties);
    RegCloseKey(driver);

    CSwitchPpp ppp;
    ASSERT_TRUE(ppp.FakeModemDrv(kServiceModem));
    EXPECT_TRUE(ppp.FakeDriverInstalled());
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\FakeDrv");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_LOCAL_MACHINE, kServiceDevice, "DrvBackup"), "Modem\\0000");
    // Copied: the port it is attached to, with its type and bytes.
    EXPECT_EQ(Value(kFakeKey, "AttachedTo"), Value(kDriverKey, "AttachedTo"));
    // Filled: dials "AT" + number + CR, with no init, reset or hang-up commands.
    const std::string settings = kFakeKey + "\\Settings";
    EXPECT_EQ(Value(settings, "Prefix"), std::string("AT\0", 3));
    EXPECT_EQ(Value(settings, "Terminator"), std::string("<cr>\0", 5));
    for (const char* empty : {"DialPrefix", "Tone", "Puls"}) {
        EXPECT_EQ(Value(settings, empty), std::string(1, '\0')) << empty;
    }
    EXPECT_EQ(Value(kFakeKey, "DeviceType"), std::string(1, '\0'));
    EXPECT_EQ(Value(kFakeKey, "Reset"), "<none>");
    EXPECT_EQ(Value(kFakeKey + "\\Init", "1"), std::string("None\0", 5));
    EXPECT_EQ(Value(kFakeKey + "\\Hangup", "2"), std::string("NoResponse\0", 11));
    std::string expected(reinterpret_cast<const char*>(properties), sizeof properties);
    std::fill_n(expected.begin(), 4, '\0');
    std::fill_n(expected.begin() + 20, 4, '\0');
    EXPECT_EQ(Value(kFakeKey, "Properties"), expected);
    // The dial-up layer sees the modem dialling through the copy.
    const std::optional<platform::DialDevice> device = platform::FindDialDevice(kServiceModem);
    ASSERT_TRUE(device);
    EXPECT_EQ(platform::DialCommand(*device, "O0"), "ATO0\r");
    // The original driver is untouched.
    EXPECT_EQ(Value(kDriverKey + "\\Init", "1"), std::string("AT&F<cr>\0", 9));

    ASSERT_TRUE(ppp.RestoreReg());
    EXPECT_FALSE(ppp.FakeDriverInstalled());
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\0000");
    EXPECT_EQ(Value(kServiceDevice, "DrvBackup"), "<none>");
    EXPECT_FALSE(KeyExists(kFakeKey));
}

TEST_F(FakeDriver, TakesOnlyTheModemOfThatWholeName) {
    AddModem("Enum\\Root\\*PNPC031\\0001", kServiceModem + " 2", "Modem\\0002", "COM4");
    CSwitchPpp ppp;
    // The switch device is the first whose name begins with the service modem's.
    EXPECT_EQ(ppp.FindSwitchDevice(), kServiceModem);
    EXPECT_FALSE(ppp.FakeModemDrv(kServiceModem + " 3"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{kNoSwitchDriver});
    ASSERT_TRUE(ppp.FakeModemDrv(kServiceModem + " 2"));
    EXPECT_EQ(DriverOf("Enum\\Root\\*PNPC031\\0001"), "Modem\\FakeDrv");
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\0000");
}

TEST_F(FakeDriver, RestoreWithNothingInstalledTouchesNothing) {
    LeaveCrashedSwitch();
    CSwitchPpp* ppp = nullptr;
    platform::SystemIdentity nt;
    nt.platformId = platform::VER_PLATFORM_WIN32_NT;
    platform::SetSystemIdentity(nt);
    // On the NT family the constructor repairs nothing either.
    ppp = new CSwitchPpp;
    EXPECT_TRUE(ppp->RestoreReg());
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\FakeDrv");
    EXPECT_TRUE(KeyExists(kFakeKey));
    delete ppp;
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\FakeDrv");
}

TEST_F(FakeDriver, ConstructionRepairsAnInterruptedSwitch) {
    LeaveCrashedSwitch();
    CSwitchPpp ppp;
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\0000");
    EXPECT_EQ(Value(kServiceDevice, "DrvBackup"), "<none>");
    EXPECT_FALSE(KeyExists(kFakeKey));
    // The plain modem was never switched and keeps its driver.
    EXPECT_EQ(DriverOf("Enum\\Root\\MDMGEN\\0001"), "Modem\\0001");
}

TEST_F(FakeDriver, RepairWithoutBackupsOnlyDeletesTheFakeDriver) {
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kFakeKey, "AttachedTo", "COM3");
    CSwitchPpp ppp;
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kFakeKey, "AttachedTo", "COM3");
    EXPECT_TRUE(ppp.FixupError());
    EXPECT_FALSE(KeyExists(kFakeKey));
    EXPECT_EQ(DriverOf(kServiceDevice), "Modem\\0000");
    EXPECT_EQ(DriverOf("Enum\\Root\\MDMGEN\\0001"), "Modem\\0001");
}

TEST_F(FakeDriver, OwnEntryDialsO0AndTakesTheSpeedAndNameServer) {
    CSwitchPpp ppp;
    ASSERT_TRUE(ppp.MakeFakeEntry(kServiceModem));
    platform::PhoneBookEntry stored;
    ASSERT_EQ(platform::ReadPhoneBookEntry("Veskaro PPP", stored), ERROR_SUCCESS);
    EXPECT_EQ(stored.entry.dwfOptions, 0x318u);
    EXPECT_STREQ(stored.entry.szLocalPhoneNumber, "O0");
    EXPECT_EQ(stored.entry.dwfNetProtocols, static_cast<DWORD>(RASNP_Ip));
    EXPECT_EQ(stored.entry.dwFramingProtocol, static_cast<DWORD>(RASFP_Ppp));
    EXPECT_STREQ(stored.entry.szDeviceType, "modem");
    EXPECT_EQ(stored.entry.szDeviceName, kServiceModem);

    // The name server comes from the text StartPPP was given; this one does not parse.
    ppp.SetBaudrate("Veskaro PPP", "", 38400);
    ASSERT_EQ(platform::ReadPhoneBookEntry("Veskaro PPP", stored), ERROR_SUCCESS);
    EXPECT_EQ(stored.entry.dwfOptions, 0x31Cu);
    EXPECT_EQ(platform::DeviceConfigBaudRate(stored.deviceConfig), 38400u);
    EXPECT_EQ(stored.entry.ipaddrDns.a, 0);
    EXPECT_EQ(stored.entry.szDeviceName, kServiceModem);

    EXPECT_TRUE(ppp.DeleteFakeEntry());
    EXPECT_EQ(platform::ReadPhoneBookEntry("Veskaro PPP", stored),
              static_cast<DWORD>(ERROR_CANNOT_FIND_PHONEBOOK_ENTRY));
    EXPECT_FALSE(ppp.DeleteFakeEntry());
}

} // namespace
