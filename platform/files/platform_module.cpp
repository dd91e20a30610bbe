// platform_module.cpp: finds a module in the folder libplatform.so was loaded from, since dlopen
// does not search a library's own run path.
#include "platform/files/platform_module.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

namespace platform {

void* PlatformModuleEntry(const char* name, const char* entry) {
    static std::mutex lock;
    // Handles are never closed: what a module made may live until the process ends.
    static auto* handles = new std::map<std::string, void*>;
    std::lock_guard guard(lock);
    auto [it, added] = handles->emplace(name, nullptr);
    if (added) {
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&PlatformModuleEntry), &self) == 0 || self.dli_fname == nullptr) {
            return nullptr;
        }
        std::string path(self.dli_fname);
        path.erase(path.find_last_of('/') + 1);
        path += std::string("libplatform_") + name + ".so";
        it->second = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return it->second ? dlsym(it->second, entry) : nullptr;
}

} // namespace platform
