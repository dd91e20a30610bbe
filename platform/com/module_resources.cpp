// module_resources.cpp: a module's picture folder from the file the loader mapped it from.
#include "platform/com/module_resources.h"

#include <dlfcn.h>

namespace platform {

// Asks the dynamic linker which file holds an address and builds picture paths on that file's
// folder, with the program folder as the fallback.
std::filesystem::path ModuleFolderOf(const void* anchor) {
    Dl_info info{};
    if (dladdr(anchor, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path();
}

std::filesystem::path ModuleResourcePath(const void* anchor, std::string_view module, std::string_view file,
                                         const std::string& exeDir) {
    const std::filesystem::path relative = std::filesystem::path("res") / module / file;
    std::filesystem::path beside = ModuleFolderOf(anchor) / relative;
    std::error_code error;
    // Existence matters only when there is a fallback; without exeDir the path is returned even if
    // no file is there.
    if (exeDir.empty() || std::filesystem::exists(beside, error)) {
        return beside;
    }
    return std::filesystem::path(exeDir) / relative;
}

} // namespace platform
