// class_store.cpp: reading and writing the class entries of HKEY_CLASSES_ROOT.
#include "platform/com/class_store.h"

#include "platform/registry/registry.h"

namespace platform {
namespace {

// Links two kinds of key below HKEY_CLASSES_ROOT: the class key leads from a class id to the
// module path, and the ProgID key leads from a ProgID back to the class id. The public functions
// build the paths, let small helpers read, write or delete below the root, and turn their plain
// success or failure into HRESULTs. No registry handle is kept between calls.
std::string ClassKey(const CLSID& clsid) {
    return "CLSID\\" + StringFromCLSID(clsid);
}

// Sets the default value of a key below HKEY_CLASSES_ROOT, creating the key; stored with its zero
// as Windows stores a string.
bool SetDefault(const std::string& path, const std::string& text) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                       nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG rc = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool QueryDefault(const std::string& path, std::string* text) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD size = 0;
    // With no buffer this call only reports the size in bytes, which the second call then needs to
    // fill the string.
    LONG rc = RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size);
    std::string value(size, '\0');
    if (rc == ERROR_SUCCESS && size > 0) {
        rc = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size);
    }
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) {
        return false;
    }
    // The stored size counts the terminator: "abc" comes back as 4 bytes and is cut at index 3.
    value.resize(value.find('\0') == std::string::npos ? size : value.find('\0'));
    *text = value;
    return true;
}

bool DeleteTree(const std::string& path) {
    const LONG rc = RegDeleteKey(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

} // namespace

HRESULT WriteClassEntry(const CLSID& clsid, const std::string& progId, const std::string& name,
                        const std::string& modulePath) {
    // Without a ProgID, the last two paths below would become an empty string and "\CLSID",
    // neither naming a key of this class.
    if (progId.empty()) {
        return E_INVALIDARG;
    }
    const std::string classKey = ClassKey(clsid);
    // The chain stops at the first failure, and values already written stay. The ProgID's link to
    // the class id comes last, so a new ProgID resolves only once the module path is stored.
    const bool written = SetDefault(classKey, name) &&
                         SetDefault(classKey + "\\InprocServer32", modulePath) &&
                         SetDefault(classKey + "\\ProgID", progId) && SetDefault(progId, name) &&
                         SetDefault(progId + "\\CLSID", StringFromCLSID(clsid));
    return written ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT RemoveClassEntry(const CLSID& clsid, const std::string& progId) {
    if (progId.empty()) {
        return E_INVALIDARG;
    }
    const bool removed = DeleteTree(ClassKey(clsid)) && DeleteTree(progId);
    return removed ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT FindInprocServer(const CLSID& clsid, std::string* modulePath) {
    std::string path;
    if (!QueryDefault(ClassKey(clsid) + "\\InprocServer32", &path) || path.empty()) {
        return REGDB_E_CLASSNOTREG;
    }
    *modulePath = path;
    return S_OK;
}

} // namespace platform

HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid) {
    std::string text;
    if (progId.empty() || !platform::QueryDefault(progId + "\\CLSID", &text)) {
        return CO_E_CLASSSTRING;
    }
    return CLSIDFromString(text, clsid);
}
