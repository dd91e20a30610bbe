// dialup_library.cpp: the two dial-up libraries as tables of our functions.
#include "platform/ras/dialup_library.h"

#include "platform/ras/dial_backend.h"
#include "platform/ras/ras.h"
#include "platform/text/cp949.h"

#include <cstring>
#include <iterator>

namespace platform {

// Imitates loading a library and looking up its functions, using fixed tables. LoadDialupLibrary
// turns a file name into the address of a table entry, which serves as the handle; GetDialupProc
// searches that entry's exports; FreeDialupLibrary only checks the handle. No state changes along
// the way, so loads are not counted.
struct DialupLibrary {
    const char* fileName;
    struct Export {
        const char* name;
        DialupProc proc;
    };
    const Export* exports;
    std::size_t count;
};

namespace {

// Drops the function's real type so that all fit one table. The caller must cast the result back
// to the exact signature before calling it.
template <typename F> DialupProc Proc(F function) {
    return reinterpret_cast<DialupProc>(function);
}

const DialupLibrary::Export kRasApi32[] = {
    {"RasDialA", Proc(&RasDialA)},
    {"RasHangUpA", Proc(&RasHangUpA)},
    {"RasEnumConnectionsA", Proc(&RasEnumConnectionsA)},
    {"RasGetConnectStatusA", Proc(&RasGetConnectStatusA)},
    {"RasGetErrorStringA", Proc(&RasGetErrorStringA)},
    {"RasEnumDevicesA", Proc(&RasEnumDevicesA)},
    {"RasGetEntryPropertiesA", Proc(&RasGetEntryPropertiesA)},
    {"RasSetEntryPropertiesA", Proc(&RasSetEntryPropertiesA)},
    {"RasDeleteEntryA", Proc(&RasDeleteEntryA)},
    {"RasRenameEntryA", Proc(&RasRenameEntryA)},
    {"RasValidateEntryNameA", Proc(&RasValidateEntryNameA)},
};

// The same functions as above under names without the final A. Dialling, hang-up and status are
// not offered here.
const DialupLibrary::Export kRnaph[] = {
    {"RasEnumDevices", Proc(&RasEnumDevicesA)},
    {"RasGetEntryProperties", Proc(&RasGetEntryPropertiesA)},
    {"RasSetEntryProperties", Proc(&RasSetEntryPropertiesA)},
    {"RasDeleteEntry", Proc(&RasDeleteEntryA)},
    {"RasRenameEntry", Proc(&RasRenameEntryA)},
    {"RasValidateEntryName", Proc(&RasValidateEntryNameA)},
};

// Not const, because LoadDialupLibrary hands out plain pointers to these elements.
DialupLibrary kLibraries[] = {
    {"rasapi32.dll", kRasApi32, std::size(kRasApi32)},
    {"rnaph.dll", kRnaph, std::size(kRnaph)},
};

// Compares addresses only and never reads through the pointer, so null or a foreign handle just
// gives false.
bool Known(const DialupLibrary* library) {
    for (const DialupLibrary& known : kLibraries) {
        if (library == &known) {
            return true;
        }
    }
    return false;
}

} // namespace

DialupLibrary* LoadDialupLibrary(const char* fileName) {
    // Without a backend the load fails as if the library were not installed.
    if (!fileName || !CurrentDialBackend()) {
        return nullptr;
    }
    for (DialupLibrary& library : kLibraries) {
        // The whole name must match, in any case: "RASAPI32.DLL" is found, a name with a path or
        // without ".dll" is not.
        if (EqualsNoCase(fileName, library.fileName)) {
            return &library;
        }
    }
    return nullptr;
}

DialupProc GetDialupProc(DialupLibrary* library, const char* procName) {
    if (!Known(library) || !procName) {
        return nullptr;
    }
    for (std::size_t i = 0; i < library->count; ++i) {
        // Unlike file names, export names are case-sensitive. "RasEnumDevices" is found in
        // rnaph.dll but gives null in rasapi32.dll, which lists it with the A.
        if (std::strcmp(library->exports[i].name, procName) == 0) {
            return library->exports[i].proc;
        }
    }
    return nullptr;
}

BOOL FreeDialupLibrary(DialupLibrary* library) {
    // Nothing is released, so the handle goes on working and can be freed again.
    return Known(library) ? TRUE : FALSE;
}

} // namespace platform
