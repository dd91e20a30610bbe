// com_module.cpp: a module's classes, their factories and its count of live objects, and its entries
// in the class store.
#include "platform/com/com_module.h"

#include "platform/com/class_store.h"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>

namespace platform {
namespace {

// The file this object was loaded from, as an absolute path.
bool ModulePathOf(const void* address, std::string* path) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    char resolved[PATH_MAX];
    // The loader may report a relative name; resolving it keeps the stored path independent of the
    // current directory.
    if (realpath(info.dli_fname, resolved) == nullptr) {
        return false;
    }
    *path = resolved;
    return true;
}

} // namespace

ComModule::ComModule(std::initializer_list<ClassInfo> classes, void (*start)(), void (*exit)())
    : classes_(classes), exit_(exit) {
    factories_.reserve(classes_.size());
    for (const ClassInfo& info : classes_) {
        factories_.emplace_back(*this, info);
    }
    // Start-up work runs last, when the classes and their factories are already in place.
    if (start != nullptr) {
        start();
    }
}

ComModule::~ComModule() {
    // Runs before the members are destroyed, so the exit work can still use the module.
    if (exit_ != nullptr) {
        exit_();
    }
}

HRESULT ComModule::Factory::CreateInstance(std::unique_ptr<ComObject>* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = info_.create();
    (*object)->moduleObjects_ = &module_.objects_;
    // Pairs with the decrement in ComObject's destructor, which works through the counter pointer
    // set just above; together they keep CanUnloadNow accurate.
    module_.objects_.fetch_add(1);
    return S_OK;
}

HRESULT ComModule::GetClassObject(const CLSID& clsid, const IID& iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // The constructor builds one factory per class in the same order, so index i fits both
    // vectors.
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        if (classes_[i].clsid == clsid) {
            if (!(iid == IID_IClassFactory)) {
                return E_NOINTERFACE;
            }
            *object = static_cast<IClassFactory*>(&factories_[i]);
            return S_OK;
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ComModule::RegisterServer() const {
    std::string path;
    // The module object is a static of its shared library, so its own address leads to that
    // library's file and not to the host program.
    if (!ModulePathOf(this, &path)) {
        return E_FAIL;
    }
    for (const ClassInfo& info : classes_) {
        const HRESULT hr = WriteClassEntry(info.clsid, info.progId, info.name, path);
        // Registration stops at the first failure, leaving earlier entries written.
        if (FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

HRESULT ComModule::UnregisterServer() const {
    HRESULT result = S_OK;
    for (const ClassInfo& info : classes_) {
        const HRESULT hr = RemoveClassEntry(info.clsid, info.progId);
        // Removal goes on after a failure so that the remaining classes are still removed; the
        // last failure is returned.
        if (FAILED(hr)) {
            result = hr;
        }
    }
    return result;
}

HRESULT ComModule::CanUnloadNow() const {
    return objects_.load() == 0 ? S_OK : S_FALSE;
}

} // namespace platform
