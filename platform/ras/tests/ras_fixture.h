// ras_fixture.h: a registry in a temporary folder holding two modems as the machine's device tree
// lists them (the service's own modem, whose driver only returns the modem online, and a plain
// one), a phone-book entry on the first, and a scripted dial-up backend; every connection is hung up
// after each case.
#pragma once

#include "platform/ras/dial_backend.h"
#include "platform/ras/ras.h"
#include "platform/ras/scripted_backend.h"
#include "platform/registry/registry_values.h"
#include "platform/registry/tests/temp_registry.h"

#include <cstring>

// "표준 Veskaro 모뎀" (the service's standard modem).
inline const std::string kServiceModem = "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9";
inline const std::string kPlainModem = "Generic 56K Modem";
// "Veskaro PPP 접속" (the driver's dial-up entry).
inline const std::string kEntryName = "Veskaro PPP \xC1\xA2\xBC\xD3";

class RasFixture : public TempRegistry {
protected:
    void SetUp() override {
        TempRegistry::SetUp();
        unsetenv("LUMOWIN_DIALUP");
        AddModem("Enum\\Root\\*PNPC031\\0000", kServiceModem, "Modem\\0000", "COM3");
        AddModem("Enum\\Root\\MDMGEN\\0001", kPlainModem, "Modem\\0001", "COM1");
        // Not a modem: left out of the devices.
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Enum\\Root\\Ports\\0000", "Class", "Ports");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, "Enum\\Root\\Ports\\0000", "DeviceDesc", "COM1");
        // The service's driver dials "AT" + number + CR, as the PPP switch sets it up.
        const std::string settings = "System\\CurrentControlSet\\Services\\Class\\Modem\\0000\\Settings";
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, settings, "Prefix", "AT");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, settings, "DialPrefix", "");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, settings, "Tone", "");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, settings, "Terminator", "<cr>");
        previous_ = platform::SetDialBackend(&scripted_);
    }
    void TearDown() override {
        platform::ResetDialupForTests();
        platform::SetDialBackend(previous_);
        unsetenv("LUMOWIN_DIALUP");
        TempRegistry::TearDown();
    }

    static void AddModem(const std::string& deviceKey, const std::string& name, const std::string& driver,
                         const std::string& port) {
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, deviceKey, "Class", "Modem");
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, deviceKey, "DeviceDesc", name);
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, deviceKey, "Driver", driver);
        platform::WriteRegistryString(
            HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Class\\" + driver, "AttachedTo", port);
    }

    // An entry as the driver prepares it: IP over PPP with compression and the remote gateway.
    static RASENTRYA MakeEntry(const std::string& number, const std::string& device) {
        RASENTRYA entry{};
        entry.dwSize = sizeof entry;
        entry.dwfOptions = 0x218;
        entry.dwfNetProtocols = RASNP_Ip;
        entry.dwFramingProtocol = RASFP_Ppp;
        std::strcpy(entry.szScript, "C:\\LumoWin\\SCRIPT\\orvane.scp");
        std::strcpy(entry.szLocalPhoneNumber, number.c_str());
        std::strcpy(entry.szDeviceType, RASDT_Modem);
        std::strcpy(entry.szDeviceName, device.c_str());
        return entry;
    }

    static DWORD WriteEntry(const std::string& name, const std::string& number, const std::string& device) {
        RASENTRYA entry = MakeEntry(number, device);
        return RasSetEntryPropertiesA(nullptr, name.c_str(), &entry, sizeof entry, nullptr, 0);
    }

    static RASDIALPARAMSA Params(const std::string& entry, const std::string& number = "") {
        RASDIALPARAMSA params{};
        params.dwSize = sizeof params;
        std::strcpy(params.szEntryName, entry.c_str());
        std::strcpy(params.szPhoneNumber, number.c_str());
        std::strcpy(params.szUserName, "member01");
        std::strcpy(params.szPassword, "s3cret!");
        std::strcpy(params.szDomain, "*");
        return params;
    }

    // The connections listed now.
    static std::vector<RASCONNA> Connections() {
        std::vector<RASCONNA> list(8);
        list[0].dwSize = sizeof(RASCONNA);
        DWORD size = static_cast<DWORD>(list.size() * sizeof(RASCONNA));
        DWORD count = 0;
        EXPECT_EQ(RasEnumConnectionsA(list.data(), &size, &count), ERROR_SUCCESS);
        list.resize(count);
        return list;
    }

    platform::ScriptedDialBackend scripted_;

private:
    platform::DialBackend* previous_ = nullptr;
};
