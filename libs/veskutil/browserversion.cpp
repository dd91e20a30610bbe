// browserversion.cpp: the browser's version from its program, else from its registry key.
#include "veskutil/browserversion.h"

#include "platform/registry/registry_values.h"
#include "veskutil/fileversion.h"

namespace veskutil {
namespace {

// Asks the browser's program file first and turns to the registry value only when that gives an
// empty text. EnsureBrowserVersion looks at the registry value alone, so a version found in the
// program still wins over the default it writes.
constexpr std::size_t kMaxPath = 260;

std::string ProgramVersion() {
    const std::string program = platform::ReadRegistryString(HKEY_LOCAL_MACHINE, kBrowserAppPathKey, "");
    // A path of 260 characters or more counts as missing; 259 is the longest accepted.
    if (program.empty() || program.size() >= kMaxPath) {
        return {};
    }
    CFileVersion file;
    return file.Open(program) ? file.QueryValue("FileVersion") : std::string();
}

} // namespace

std::string ReadBrowserVersion() {
    std::string version = ProgramVersion();
    if (version.empty()) {
        version = platform::ReadRegistryString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version");
    }
    return version;
}

void EnsureBrowserVersion() {
    if (platform::ReadRegistryString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version").empty()) {
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, kBrowserKey, "Version", kDefaultBrowserVersion);
    }
}

} // namespace veskutil
