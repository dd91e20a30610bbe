// module_test.cpp: the class store and the module loader against real modules: COMTEST registered
// with its own DllRegisterServer, created by class id and ProgID, loaded and unloaded with its
// start-up and exit work; and the clear errors of the failure paths.
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/com/tests/test_module_ids.h"
#include "platform/core/nested_loop.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

using namespace comtest;

namespace {

// Runs the class store and the module loader against real modules and checks the outcome from
// outside, in the registry and in the dynamic linker. ReadDefault fetches the default value of a
// key to compare the entries a module registered, and ModuleState fetches the text COMTEST leaves
// there when it starts and when it exits. Both give "<missing>" when the key cannot be opened. The
// fixture supplies a fresh registry for each test, so nothing registered in one test is seen by
// the next.
std::string ReadDefault(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKey(root, path.c_str(), &key) != ERROR_SUCCESS) {
        return "<missing>";
    }
    char text[512] = {};
    DWORD size = sizeof text - 1;
    RegQueryValueEx(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return text;
}

std::string ModuleState() {
    HKEY key = nullptr;
    if (RegOpenKey(HKEY_CURRENT_USER, kTestStateKey, &key) != ERROR_SUCCESS) {
        return "<missing>";
    }
    char text[32] = {};
    // One byte less than the buffer, so the zero at the end stays and closes the text whatever the
    // value's length.
    DWORD size = sizeof text - 1;
    RegQueryValueEx(key, kTestStateValue, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return text;
}

// Has to spell the same id as kClsidTestCtrl.
const std::string kCtrlKey = "CLSID\\{6C1D0A51-3F2E-4B7A-9C11-2D5E8F0A7B31}";

using ClassStore = ModuleTest;

TEST_F(ClassStore, RegisterServerWritesTheModulesClassesAndUnregisterRemovesThem) {
    const std::string path = TestModulePath("COMTEST");
    ASSERT_EQ(platform::RegisterServer(path), S_OK);
    EXPECT_EQ(ReadDefault(HKEY_CLASSES_ROOT, kCtrlKey), "Test Control");
    // DllRegisterServer is called without arguments, so the module has found its own path, and it
    // must equal the one it was loaded by.
    EXPECT_EQ(ReadDefault(HKEY_CLASSES_ROOT, kCtrlKey + "\\InprocServer32"), path);
    EXPECT_EQ(ReadDefault(HKEY_CLASSES_ROOT, kCtrlKey + "\\ProgID"), kProgIdTestCtrl);
    EXPECT_EQ(ReadDefault(HKEY_CLASSES_ROOT, std::string(kProgIdTestCtrl) + "\\CLSID"),
              StringFromCLSID(kClsidTestCtrl));
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kProgIdTestObject, &clsid), S_OK);
    EXPECT_EQ(clsid, kClsidTestObject);

    ASSERT_EQ(platform::UnregisterServer(path), S_OK);
    EXPECT_EQ(ReadDefault(HKEY_CLASSES_ROOT, kCtrlKey), "<missing>");
    EXPECT_EQ(ReadDefault(HKEY_CLASSES_ROOT, kProgIdTestCtrl), "<missing>");
    EXPECT_EQ(CLSIDFromProgID(kProgIdTestCtrl, &clsid), CO_E_CLASSSTRING);
    std::unique_ptr<platform::ComObject> object;
    // The lookup in the registry comes before any loading, so the class is gone even though
    // nothing has freed the module yet.
    EXPECT_EQ(CoCreateInstance(kClsidTestObject, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ClassStore, ModuleStaysLoadedWhileItsObjectsLiveAndRunsItsExitWorkWhenUnloaded) {
    const std::string path = TestModulePath("COMTEST");
    ASSERT_EQ(platform::RegisterServer(path), S_OK);
    EXPECT_EQ(ModuleState(), "started"); // its start-up work ran as it loaded, in our registry

    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kProgIdTestObject, &clsid), S_OK);
    std::unique_ptr<platform::ComObject> object;
    ASSERT_EQ(CoCreateInstance(clsid, &object), S_OK);
    ASSERT_NE(object, nullptr);

    // The live object makes DllCanUnloadNow refuse, so this call must leave the module alone.
    CoFreeUnusedLibraries();
    EXPECT_TRUE(IsModuleLoaded(path));
    EXPECT_EQ(ModuleState(), "started");

    // The object goes before its module, because its destructor is code inside that module.
    object.reset();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(IsModuleLoaded(path));
    EXPECT_EQ(ModuleState(), "exited");
}

TEST_F(ClassStore, AModuleFreedDuringALoopInsideAHandlerIsUnloadedOnlyOnceTheLoopsHaveUnwound) {
    const std::string path = TestModulePath("COMTEST");
    void* module = platform::LoadLibrary(path);
    ASSERT_NE(module, nullptr);
    {
        // Stands for a loop running inside a message handler until the end of this block.
        platform::CloseWatch loop;
        // The loader's table entry goes at once and only the dlclose waits, which is why the
        // checks below ask the dynamic linker.
        platform::FreeLibrary(module);
        platform::PumpPendingMessages();
        EXPECT_TRUE(IsModuleLoaded(path)) << "the loop's caller may be the module's own code";
    }
    EXPECT_TRUE(IsModuleLoaded(path)) << "the handler around the loop has not returned yet";
    // With the loop gone, this pass over the messages stands for the return to the outermost loop,
    // and the waiting dlclose runs.
    platform::PumpPendingMessages();
    EXPECT_FALSE(IsModuleLoaded(path));
    EXPECT_EQ(ModuleState(), "exited");
}

TEST_F(ClassStore, FailuresGiveClearErrors) {
    const CLSID unknown = platform::GuidLiteral("{00000000-1111-2222-3333-444444444444}");
    const CLSID missingFile = platform::GuidLiteral("{00000000-1111-2222-3333-555555555555}");
    const CLSID noEntry = platform::GuidLiteral("{00000000-1111-2222-3333-666666666666}");
    const CLSID notInModule = platform::GuidLiteral("{00000000-1111-2222-3333-777777777777}");
    // Entries are written straight into the class store, since a module that is absent or lacks
    // DllRegisterServer could not register itself.
    ASSERT_EQ(platform::WriteClassEntry(missingFile, "T.Missing.1", "x", (folder_ / "GONE.so").string()),
              S_OK);
    ASSERT_EQ(platform::WriteClassEntry(noEntry, "T.NoEntry.1", "x", TestModulePath("NOENTRY")), S_OK);
    ASSERT_EQ(platform::WriteClassEntry(notInModule, "T.NotIn.1", "x", TestModulePath("COMTEST")), S_OK);

    struct Case {
        CLSID clsid;
        HRESULT expected;
    };
    // Each case stops one step further along in CoGetClassObject: the registry lookup, dlopen, the
    // search for DllGetClassObject, and last the module's own answer to an id it does not have.
    for (const Case& c : {Case{unknown, REGDB_E_CLASSNOTREG}, Case{missingFile, CO_E_DLLNOTFOUND},
                          Case{noEntry, CO_E_ERRORINDLL}, Case{notInModule, CLASS_E_CLASSNOTAVAILABLE}}) {
        std::unique_ptr<platform::ComObject> object;
        EXPECT_EQ(CoCreateInstance(c.clsid, &object), c.expected) << StringFromCLSID(c.clsid);
        EXPECT_EQ(object, nullptr);
    }
    // Registration shares LoadModule with creation, so an absent file gives the same code, and a
    // missing DllRegisterServer counts like a missing DllGetClassObject.
    EXPECT_EQ(platform::RegisterServer(TestModulePath("NOENTRY")), CO_E_ERRORINDLL);
    EXPECT_EQ(platform::RegisterServer((folder_ / "GONE.so").string()), CO_E_DLLNOTFOUND);
}

} // namespace
