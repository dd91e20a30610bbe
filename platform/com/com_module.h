// com_module.h: what a module (a shared library of classes) defines to be loadable by class id.
// It holds one ComModule in a variable of its own with the list of its classes and its start-up and
// exit work, and exports the four entry points with one macro:
//
//   namespace {
//   platform::ComModule gModule({platform::DeclareClass<CMyCtrl>(kClsid, "MY.MyCtrl.1", "My Control")},
//                               &ModuleStart, &ModuleExit);
//   }
//   LUMOWIN_COM_MODULE_EXPORTS(gModule)
//
// The ComModule is a static object of the module, so its start-up work runs while the module is
// being loaded and its exit work while it is unloaded (or at process exit).
#pragma once

#include "platform/com/dispatch.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct ClassInfo {
    CLSID clsid;
    std::string progId;
    std::string name;
    std::unique_ptr<ComObject> (*create)();
};

template <typename T> ClassInfo DeclareClass(const CLSID& clsid, std::string progId, std::string name) {
    return {clsid, std::move(progId), std::move(name),
            []() -> std::unique_ptr<ComObject> { return std::make_unique<T>(); }};
}

class ComModule {
public:
    ComModule(std::initializer_list<ClassInfo> classes, void (*start)() = nullptr, void (*exit)() = nullptr);
    ~ComModule();
    ComModule(const ComModule&) = delete;
    ComModule& operator=(const ComModule&) = delete;

    // The entry points. CLASS_E_CLASSNOTAVAILABLE for a class the module lacks, E_NOINTERFACE for an
    // interface other than IClassFactory.
    HRESULT GetClassObject(const CLSID& clsid, const IID& iid, void** object);
    // Writes every class into the class store with this module's own path.
    HRESULT RegisterServer() const;
    HRESULT UnregisterServer() const;
    // S_OK when no object of the module lives, S_FALSE otherwise.
    HRESULT CanUnloadNow() const;

private:
    class Factory final : public IClassFactory {
    public:
        Factory(ComModule& module, const ClassInfo& info) : module_(module), info_(info) {}
        HRESULT CreateInstance(std::unique_ptr<ComObject>* object) override;

    private:
        ComModule& module_;
        const ClassInfo& info_;
    };

    std::vector<ClassInfo> classes_;
    std::vector<Factory> factories_;
    std::atomic<int> objects_{0};
    void (*exit_)();
};

} // namespace platform

// The signatures of the entry points, as the loader finds them by name.
using DllGetClassObjectFunc = HRESULT (*)(const CLSID&, const IID&, void**);
using DllServerFunc = HRESULT (*)();

#define LUMOWIN_COM_EXPORT extern "C" __attribute__((visibility("default")))
#define LUMOWIN_COM_MODULE_EXPORTS(module)                                                                   \
    LUMOWIN_COM_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {        \
        return (module).GetClassObject(clsid, iid, object);                                                  \
    }                                                                                                        \
    LUMOWIN_COM_EXPORT HRESULT DllRegisterServer() {                                                         \
        return (module).RegisterServer();                                                                    \
    }                                                                                                        \
    LUMOWIN_COM_EXPORT HRESULT DllUnregisterServer() {                                                       \
        return (module).UnregisterServer();                                                                  \
    }                                                                                                        \
    LUMOWIN_COM_EXPORT HRESULT DllCanUnloadNow() {                                                           \
        return (module).CanUnloadNow();                                                                      \
    }
