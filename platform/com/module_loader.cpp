// module_loader.cpp: the table of loaded modules, and creation through their class factories.
#include "platform/com/module_loader.h"

#include "platform/com/class_store.h"
#include "platform/com/com_module.h"
#include "platform/core/nested_loop.h"

#include <QtGlobal>
#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

// Keeps one table entry for each loaded module, keyed by its canonical path, and finds the
// module's functions by dlsym on the stored handle. Creation goes from class id to path in the
// class store, from path to handle in LoadModule, then to the module's factory and the object. An
// entry leaves the table through FreeLibrary or CoFreeUnusedLibraries, and both pass the dlclose
// to RunAfterLoops. The lock covers the table only; factories and server entry points are called
// after it is released.
struct LoadedModule {
    std::string path;
    void* handle;
    // Bound by name and freed by its user, never by CoFreeUnusedLibraries.
    bool pinned = false;
};

// Recursive: a module's start-up work may create objects of other modules.
std::recursive_mutex gMutex;
std::vector<LoadedModule> gModules;

HRESULT LoadModule(const std::string& modulePath, void** handle) {
    std::error_code error;
    // Two spellings of one file, say through ".." or a symbolic link, must meet in the same entry.
    // The weak form accepts a name that does not exist, so a missing file gets as far as dlopen
    // and its error text.
    const std::string path = std::filesystem::weakly_canonical(modulePath, error).string();
    std::lock_guard lock(gMutex);
    for (const LoadedModule& module : gModules) {
        if (module.path == path) {
            *handle = module.handle;
            return S_OK;
        }
    }
    // The module's constructors run inside this call and may come back here and grow gModules, so
    // no iterator or reference into the table may be held across it.
    void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded == nullptr) {
        qWarning("module %s does not load: %s", path.c_str(), dlerror());
        return CO_E_DLLNOTFOUND;
    }
    gModules.push_back({path, loaded});
    *handle = loaded;
    return S_OK;
}

HRESULT CallServerEntry(const std::string& modulePath, const char* entry) {
    void* handle = nullptr;
    const HRESULT hr = LoadModule(modulePath, &handle);
    if (FAILED(hr)) {
        return hr;
    }
    auto function = reinterpret_cast<DllServerFunc>(dlsym(handle, entry));
    return function != nullptr ? function() : CO_E_ERRORINDLL;
}

} // namespace

HRESULT CoGetClassObject(const CLSID& clsid, IClassFactory** factory) {
    if (factory == nullptr) {
        return E_POINTER;
    }
    *factory = nullptr;
    std::string path;
    HRESULT hr = platform::FindInprocServer(clsid, &path);
    void* handle = nullptr;
    if (SUCCEEDED(hr)) {
        hr = LoadModule(path, &handle);
    }
    if (FAILED(hr)) {
        return hr;
    }
    auto getClassObject = reinterpret_cast<DllGetClassObjectFunc>(dlsym(handle, "DllGetClassObject"));
    if (getClassObject == nullptr) {
        return CO_E_ERRORINDLL;
    }
    void* object = nullptr;
    // The object comes back as void*, so the cast below is right only because IID_IClassFactory is
    // the interface asked for.
    hr = getClassObject(clsid, IID_IClassFactory, &object);
    if (SUCCEEDED(hr)) {
        *factory = static_cast<IClassFactory*>(object);
    }
    return hr;
}

HRESULT CoCreateInstance(const CLSID& clsid, std::unique_ptr<platform::ComObject>* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    IClassFactory* factory = nullptr;
    const HRESULT hr = CoGetClassObject(clsid, &factory);
    return SUCCEEDED(hr) ? factory->CreateInstance(object) : hr;
}

void CoFreeUnusedLibraries() {
    std::lock_guard lock(gMutex);
    std::erase_if(gModules, [](const LoadedModule& module) {
        auto canUnload = reinterpret_cast<DllServerFunc>(dlsym(module.handle, "DllCanUnloadNow"));
        // A module without DllCanUnloadNow stays loaded. The function is called while erase_if
        // walks the table, so it must not load or free modules itself.
        if (module.pinned || canUnload == nullptr || canUnload() != S_OK) {
            return false;
        }
        // The entry goes now, the mapping perhaps later. If the module is loaded again in between,
        // dlopen adds a reference, and this dlclose drops only the old one.
        platform::RunAfterLoops([handle = module.handle] { dlclose(handle); });
        return true;
    });
}

namespace platform {

HRESULT RegisterServer(const std::string& modulePath) {
    return CallServerEntry(modulePath, "DllRegisterServer");
}

HRESULT UnregisterServer(const std::string& modulePath) {
    return CallServerEntry(modulePath, "DllUnregisterServer");
}

void* LoadLibrary(const std::string& modulePath) {
    void* handle = nullptr;
    if (FAILED(LoadModule(modulePath, &handle))) {
        return nullptr;
    }
    std::lock_guard lock(gMutex);
    for (LoadedModule& module : gModules) {
        if (module.handle == handle) {
            module.pinned = true;
        }
    }
    return handle;
}

void* GetProcAddress(void* module, const char* name) {
    return module != nullptr ? dlsym(module, name) : nullptr;
}

void FreeLibrary(void* module) {
    std::lock_guard lock(gMutex);
    std::erase_if(gModules, [module](const LoadedModule& loaded) {
        // A handle not in the table, null included, closes nothing. Pins are not counted: one call
        // undoes any number of LoadLibrary calls.
        if (loaded.handle != module) {
            return false;
        }
        // A loop inside a message handler may have been entered from the module's own code.
        RunAfterLoops([handle = loaded.handle] { dlclose(handle); });
        return true;
    });
}

} // namespace platform
