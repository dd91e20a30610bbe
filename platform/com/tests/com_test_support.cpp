// com_test_support.cpp: the shared test environment of module and control tests.
#include "platform/com/tests/com_test_support.h"
#include "tests/support/test_paths.h"

#include "platform/com/module_loader.h"
#include "platform/registry/registry.h"

#include <QApplication>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

namespace comtest {
namespace {

// Gives the test program one QApplication for its whole run and each ModuleTest a temporary
// registry folder. The environment registers itself during static initialisation, and googletest
// then owns it. The path helpers and IsModuleLoaded let tests name a module and ask the dynamic
// linker about it.
class QtWidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    // QApplication keeps references to the count and the array, so they are members declared
    // before app_ and outlive it.
    int argc_ = 1;
    char name_[16] = "com_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtWidgetsEnvironment);

} // namespace

std::string ModulePath(const char* name) {
    return lumo::test::StageRoot() + "/BIN" + "/" + name + ".so";
}

std::string TestModulePath(const char* name) {
    return lumo::test::BinaryDir() + "/bin" + "/" + name + ".so";
}

bool IsModuleLoaded(const std::string& path) {
    // RTLD_NOLOAD yields a handle only for a module already in the process, but still adds a
    // reference, which the dlclose below gives back.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle);
    return true;
}

void ModuleTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumocom.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    setenv("LUMOWIN_REGISTRY_DIR", folder_.c_str(), 1);
    platform::ResetRegistryForTests();
}

void ModuleTest::TearDown() {
    // Must come first: a module's exit work may write to the registry, which still has to be this
    // test's own.
    CoFreeUnusedLibraries();
    platform::ResetRegistryForTests();
    unsetenv("LUMOWIN_REGISTRY_DIR");
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

HRESULT RecordingContainer::OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    if (!held_.contains({controlId, id})) {
        return DISP_E_MEMBERNOTFOUND;
    }
    events.push_back({controlId, id, std::vector<Variant>(args.begin(), args.end())});
    return S_OK;
}

} // namespace comtest
