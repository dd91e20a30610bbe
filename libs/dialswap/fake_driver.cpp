// fake_driver.cpp: the fake modem driver in the registry. The service modem's device key is pointed
// at a copy of its driver whose dial command is "AT", the number and CR, with no initialisation,
// reset or hang-up commands; its own driver name waits in "DrvBackup" until it is restored, also
// after a crash, from that value alone. Local machine hive, Windows-9x layout.
#include "libs/dialswap/switch_ppp.h"
#include "libs/dialswap/switch_texts.h"

#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

using namespace dialswap;

namespace {

// An open key closed when it goes.
class Key {
public:
    Key() = default;
    ~Key() { Reset(); }
    // Copying is off because two owners would close the same handle twice.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // Drops the handle held before, since the call overwrites key_ and the old one would leak. The
    // result is the registry's own error code.
    LONG Open(HKEY parent, const std::string& path) {
        Reset();
        return RegOpenKeyEx(parent, path.c_str(), 0, KEY_ALL_ACCESS, &key_);
    }
    // Opens the key when it already exists and keeps its values, so a caller that needs it empty
    // has to clear it, as FillFakeData does with "Settings".
    LONG Create(HKEY parent, const std::string& path) {
        Reset();
        return RegCreateKeyEx(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key_, nullptr);
    }
    // The handle stays owned by this object: the caller must not close it or use it once the Key
    // is gone.
    HKEY get() const { return key_; }

private:
    void Reset() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
            key_ = nullptr;
        }
    }
    HKEY key_ = nullptr;
};

// A value of at most maxBytes (type and bytes); none when it is missing or larger.
std::optional<std::string> QueryValue(HKEY key, const char* name, DWORD maxBytes, DWORD& type) {
    std::string data(maxBytes, '\0');
    // Goes in as the room in data and comes back as the bytes stored, so the resize below cuts the
    // unused tail. A closing NUL stored with a string is counted and stays in the result.
    DWORD size = maxBytes;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    data.resize(size);
    return data;
}

// Cuts at the first NUL. "Modem" stored with its NUL is 6 bytes and would not compare equal to the
// 5-byte literal without this.
std::string TextOf(const std::string& value) {
    return std::string(value.c_str());
}

// The length counts the closing NUL, as REG_SZ data should, so an empty text is stored as 1 byte.
LONG SetString(HKEY key, const char* name, const char* text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1);
}

std::vector<std::string> SubkeyNames(HKEY key) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // Set again on each pass, because the call replaces it with the length of the name found
        // and a short name would leave too little room for the next one.
        DWORD length = sizeof name;
        if (RegEnumKeyEx(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
            return names;
        }
        names.emplace_back(name, length);
    }
}

bool IsModemKey(HKEY key) {
    DWORD type = 0;
    const std::optional<std::string> cls = QueryValue(key, "Class", 256, type);
    return cls && TextOf(*cls) == "Modem";
}

bool HasClass(HKEY key) {
    DWORD type = 0;
    return QueryValue(key, "Class", 256, type).has_value();
}

// The device key (path below the local machine) of the modem with exactly that name: depth first,
// searching below keys that have no "Class".
std::optional<std::string> FindModemDevice(const std::string& path, const std::string& deviceName) {
    Key key;
    if (key.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    for (const std::string& name : SubkeyNames(key.get())) {
        const std::string child = path + "\\" + name;
        Key sub;
        if (sub.Open(HKEY_LOCAL_MACHINE, child) != ERROR_SUCCESS) {
            continue;
        }
        if (!HasClass(sub.get())) {
            if (auto found = FindModemDevice(child, deviceName)) {
                return found;
            }
            continue;
        }
        DWORD type = 0;
        const std::optional<std::string> desc = QueryValue(sub.get(), "DeviceDesc", 1024, type);
        if (IsModemKey(sub.get()) && desc && TextOf(*desc) == deviceName) {
            return child;
        }
    }
    return std::nullopt;
}

// Every subkey recursively, then every value with its type and bytes.
bool CopyRegistryKey(HKEY from, HKEY to) {
    for (const std::string& name : SubkeyNames(from)) {
        Key source;
        Key target;
        // A failure at any depth ends the whole copy with false and leaves in the target what was
        // copied so far.
        if (source.Open(from, name) != ERROR_SUCCESS || target.Create(to, name) != ERROR_SUCCESS ||
            !CopyRegistryKey(source.get(), target.get())) {
            return false;
        }
    }
    for (DWORD i = 0;; ++i) {
        char name[256];
        DWORD nameLength = sizeof name;
        DWORD type = 0;
        DWORD size = 0;
        // Asks for the type and size only, so that data can be made to fit; a failure here is
        // taken as the end of the values.
        if (RegEnumValue(from, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
            return true;
        }
        std::string data(size, '\0');
        // The first call left the name's length without its NUL here; unless the full room is set
        // again, the second call would find the buffer one byte short.
        nameLength = sizeof name;
        if (RegEnumValue(from, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &size) != ERROR_SUCCESS ||
            RegSetValueEx(to, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), size) !=
                ERROR_SUCCESS) {
            return false;
        }
    }
}

// Deletes every value of the key, from the last to the first.
void DeleteAllValues(HKEY key) {
    DWORD count = 0;
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                    nullptr, nullptr);
    // Deleting a value moves the later ones down, so counting up would skip some. With three
    // values the indexes go 2, 1, 0 and the values still to be deleted keep theirs.
    for (DWORD i = count; i-- > 0;) {
        char name[256];
        DWORD length = sizeof name;
        if (RegEnumValue(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            RegDeleteValue(key, name);
        }
    }
}

// Children before their parent.
void WalkDevices(const std::string& path, const std::function<void(HKEY)>& visit) {
    Key key;
    if (key.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS) {
        return;
    }
    for (const std::string& name : SubkeyNames(key.get())) {
        WalkDevices(path + "\\" + name, visit);
    }
    // The starting key is visited too. The handle is borrowed and closes when this call returns,
    // so the visitor must not keep it.
    visit(key.get());
}

// Puts "DrvBackup" back as "Driver" and deletes it; false when there is none (or it is too long).
bool RestoreDriverValue(HKEY device, DWORD maxBytes) {
    DWORD type = 0;
    const std::optional<std::string> backup = QueryValue(device, "DrvBackup", maxBytes, type);
    if (!backup) {
        return false;
    }
    // The backup is deleted only after "Driver" has been written, so a failure in between leaves
    // it in place for another try.
    return RegSetValueEx(device, "Driver", 0, type, reinterpret_cast<const BYTE*>(backup->data()),
                         static_cast<DWORD>(backup->size())) == ERROR_SUCCESS &&
           RegDeleteValue(device, "DrvBackup") == ERROR_SUCCESS;
}

BOOL Fail(const char* text) {
    platform::AfxMessageBox(text);
    return FALSE;
}

} // namespace

// Finds the device, saves its driver name, copies the driver key and only then points the device
// at the copy.
BOOL CSwitchPpp::FakeModemDrv(const std::string& deviceName) {
    const std::optional<std::string> devicePath = FindModemDevice(kEnumRoot, deviceName);
    Key device;
    if (!devicePath || device.Open(HKEY_LOCAL_MACHINE, *devicePath) != ERROR_SUCCESS) {
        return Fail(kNoSwitchDriver);
    }
    DWORD type = 0;
    const std::optional<std::string> driver = QueryValue(device.get(), "Driver", 1024, type);
    if (!driver) {
        return FALSE;
    }
    // RestoreReg finds the device again by this name.
    m_deviceName = deviceName;
    // Must come before "Driver" changes, so that FixupError can undo a run that stops later. The
    // bytes and type are stored as read, which lets the restore put back the same value.
    RegSetValueEx(device.get(), "DrvBackup", 0, type, reinterpret_cast<const BYTE*>(driver->data()),
                  static_cast<DWORD>(driver->size()));
    Key driverKey;
    if (driverKey.Open(HKEY_LOCAL_MACHINE, kClassKey + TextOf(*driver)) != ERROR_SUCCESS) {
        return Fail(kNoModemDriver);
    }
    // Only the presence of the value counts, at up to 100 bytes. The call reuses type, which is no
    // longer needed once the backup is written.
    if (!QueryValue(driverKey.get(), "AttachedTo", 100, type)) {
        return Fail("AttachedTo false");
    }
    Key fake;
    if (fake.Create(HKEY_LOCAL_MACHINE, kFakeDriverKey) != ERROR_SUCCESS) {
        return Fail(kCannotMakeDriver);
    }
    // The copy comes first, so when it fails the device still names its own driver.
    if (!CopyRegistryKey(driverKey.get(), fake.get()) ||
        SetString(device.get(), "Driver", kFakeDriverName) != ERROR_SUCCESS) {
        return Fail(kCannotCopyDriver);
    }
    FillFakeData(fake.get());
    // Set only after the switch has succeeded; RestoreReg does nothing without it.
    m_bFakeDriver = TRUE;
    return TRUE;
}

// Changes only the copied key, not the modem's own driver. With "AT" in front and a CR behind, the
// number "O0" goes out as "ATO0".
BOOL CSwitchPpp::FillFakeData(HKEY fakeKey) {
    Key settings;
    if (settings.Create(fakeKey, "Settings") != ERROR_SUCCESS) {
        return FALSE;
    }
    // Removes the values copied from the real driver, so only the five set below remain.
    DeleteAllValues(settings.get());
    SetString(settings.get(), "DialPrefix", "");
    SetString(settings.get(), "Prefix", "AT");
    SetString(settings.get(), "Terminator", "<cr>");
    SetString(settings.get(), "Tone", "");
    SetString(settings.get(), "Puls", "");
    RegDeleteKey(settings.get(), "Init");

    const BYTE deviceType = 0;
    RegSetValueEx(fakeKey, "DeviceType", 0, REG_BINARY, &deviceType, 1);
    RegDeleteValue(fakeKey, "Reset");

    Key hangup;
    if (hangup.Create(fakeKey, "Hangup") == ERROR_SUCCESS) {
        SetString(hangup.get(), "1", "None");
        SetString(hangup.get(), "2", "NoResponse");
    }

    // Starts as zeros for the case that "Properties" is missing. Of a stored value, bytes 0 to 3
    // and 20 to 23 are cleared, the rest is kept, and 32 bytes are written back.
    BYTE properties[32] = {};
    DWORD size = sizeof properties;
    DWORD type = 0;
    RegQueryValueEx(fakeKey, "Properties", nullptr, &type, properties, &size);
    std::memset(properties + 0, 0, 4);
    std::memset(properties + 20, 0, 4);
    RegSetValueEx(fakeKey, "Properties", 0, REG_BINARY, properties, sizeof properties);

    // The copied commands have to go first, because Create alone would open the existing key and
    // keep them beside the two new values.
    RegDeleteKey(fakeKey, "Init");
    Key init;
    if (init.Create(fakeKey, "Init") == ERROR_SUCCESS) {
        SetString(init.get(), "1", "None");
        SetString(init.get(), "2", "NoResponse");
    }
    return TRUE;
}

// Returns TRUE at once when no switch is in force, so a repeated call does no harm. On a failure
// m_bFakeDriver stays set and a later call tries again.
BOOL CSwitchPpp::RestoreReg() {
    if (!m_bFakeDriver) {
        return TRUE;
    }
    const std::optional<std::string> devicePath = FindModemDevice(kEnumRoot, m_deviceName);
    Key device;
    // The order matters: the copy is deleted only when the device's "Driver" no longer names it.
    // The backup may be at most 49 bytes here.
    if (!devicePath || device.Open(HKEY_LOCAL_MACHINE, *devicePath) != ERROR_SUCCESS ||
        !RestoreDriverValue(device.get(), 49) ||
        RegDeleteKey(HKEY_LOCAL_MACHINE, kFakeDriverKey) != ERROR_SUCCESS) {
        return FALSE;
    }
    m_bFakeDriver = FALSE;
    return TRUE;
}

// Uses neither m_bFakeDriver nor m_deviceName, so it also works in a new run after a crash. Modems
// without "DrvBackup" stay untouched, because RestoreDriverValue returns before it writes.
BOOL CSwitchPpp::FixupError() {
    WalkDevices(kEnumRoot, [](HKEY key) {
        if (IsModemKey(key)) {
            RestoreDriverValue(key, 1024);
        }
    });
    RegDeleteKey(HKEY_LOCAL_MACHINE, kFakeDriverKey);
    return TRUE;
}
