// port_names_test.cpp: port names against a registry in a temporary folder: the default device,
// a registered device (with and without its terminating zero), and names that are not ports.
#include "platform/registry/tests/temp_registry.h"
#include "platform/serial/port_names.h"

namespace {

class SerialPortNames : public TempRegistry {
protected:
    // The size passed is exactly bytes.size(), so the stored value has a terminating zero only
    // when the caller puts one in the string.
    void SetDevice(const char* port, const std::string& bytes, DWORD type = REG_SZ) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueEx(key, port, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(SerialPortNames, WithoutASettingComNIsTtySNMinusOne) {
    EXPECT_EQ(platform::SerialDevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(platform::SerialDevicePath("COM2"), "/dev/ttyS1");
    // The prefix is matched without regard to case; 9 - 1 gives ttyS8.
    EXPECT_EQ(platform::SerialDevicePath("com9"), "/dev/ttyS8");
}

TEST_F(SerialPortNames, TheRegistryValueNamedAfterThePortGivesTheDevice) {
    // Ten characters and the zero make 11. The explicit length keeps that zero in the value, and
    // it must not end up in the path.
    SetDevice("COM2", std::string("/dev/pts/7\0", 11));
    SetDevice("COM3", "virtual:modem");
    SetDevice("COM4", "", REG_SZ);
    SetDevice("COM5", std::string("\x01\x00\x00\x00", 4), REG_DWORD);
    EXPECT_EQ(platform::SerialDevicePath("COM2"), "/dev/pts/7");
    // Stored as "COM3" and asked for as "Com3": the value is found whatever the case.
    EXPECT_EQ(platform::SerialDevicePath("Com3"), "virtual:modem");
    EXPECT_EQ(platform::SerialDevicePath("COM4"), "/dev/ttyS3"); // empty: as if unset
    EXPECT_EQ(platform::SerialDevicePath("COM5"), "/dev/ttyS4"); // not a string
    EXPECT_EQ(platform::SerialDevicePath("COM1"), "/dev/ttyS0");
}

TEST_F(SerialPortNames, NamesThatAreNotPortsHaveNoDevice) {
    // COM0 and COM256 lie just outside the range 1 to 255, whose upper end is checked after the
    // loop. COM01 is refused for its leading zero, although 1 is a port number.
    for (const char* name : {"", "COM", "COM0", "COM01", "COM256", "COM-1", "COM1x", "LPT1", "/dev/ttyS0"}) {
        EXPECT_EQ(platform::SerialDevicePath(name), "") << name;
        EXPECT_EQ(platform::SerialPortNumber(name), 0) << name;
    }
    EXPECT_EQ(platform::SerialPortNumber("COM255"), 255);
}

} // namespace
