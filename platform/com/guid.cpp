// guid.cpp: class identifiers to and from their registry spelling.
#include "platform/com/guid.h"

#include <cstdio>

// Prints a class id as braced upper-case hex and reads such text back through platform::ParseGuid,
// which takes hex digits of either case.
std::string StringFromCLSID(const CLSID& clsid) {
    // 32 hex digits, four hyphens, two braces and the terminating null make 39.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0],
                  clsid.Data4[1], clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5],
                  clsid.Data4[6], clsid.Data4[7]);
    return text;
}

HRESULT CLSIDFromString(std::string_view text, CLSID* clsid) {
    if (clsid == nullptr) {
        return E_POINTER;
    }
    const std::optional<GUID> guid = platform::ParseGuid(text);
    if (!guid) {
        return CO_E_CLASSSTRING;
    }
    *clsid = *guid;
    return S_OK;
}
