// install_swap_test.cpp: the patch program and the helper library that an update leaves in the
// temporary folder go in only with a valid signature by the install's key; the helper library is
// loaded from the system folder stand-in and stays loaded.
#include "app_fixture.h"
#include "tests/support/test_paths.h"

#include "platform/registry/registry.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

namespace {

// Puts an update into a temporary install tree, runs one of the application's two swap steps on
// it, and judges the result by the files left on disk. The fixture stores the tree's BIN and TEMP
// folders as profile settings, which the steps need before they do anything. UpdatePatchProgram
// moves Mendrun2 from TEMP to BIN, and SwapHelperLibrary moves the helper library into the system
// folder. Sign leaves its signature beside a file under the same name plus ".sig", so a test
// controls acceptance by signing, altering or swapping that pair.
class InstallSwap : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        PresetString("Path", "ExeDir", (root_ / "BIN").string());
        PresetString("Path", "TempDir", (root_ / "TEMP").string());
    }
    fs::path SystemFolder() const { return root_ / "WINDOWS" / "SYSTEM"; }
};

} // namespace

TEST_F(InstallSwap, SignedPatchProgramReplacesTheInstalledOne) {
    WriteRootFile("BIN/Mendrun2", "old patcher");
    const fs::path update = WriteRootFile("TEMP/Mendrun2", "new patcher");
    Sign(update);

    MakeApp().UpdatePatchProgram();

    EXPECT_EQ(ReadFile(root_ / "BIN" / "Mendrun2"), "new patcher");
    // The installed copy has to be executable by its owner, because the client later starts it as
    // a child process.
    EXPECT_NE(fs::status(root_ / "BIN" / "Mendrun2").permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(fs::exists(update));
    EXPECT_FALSE(fs::exists(update.string() + ".sig"));
}

TEST_F(InstallSwap, PatchProgramWithoutAValidSignatureIsLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
    };
    const Case cases[] = {
        {"no signature", [](const fs::path&) {}},
        {"changed after signing",
         [this](const fs::path& update) {
             // The signature is made over "new patcher" and the file is then rewritten, so a
             // signature is present but no longer matches the contents.
             Sign(update);
             WriteRootFile("TEMP/Mendrun2", "new patcher, changed");
         }},
        {"signature of another file",
         [this](const fs::path& update) {
             const fs::path other = WriteRootFile("TEMP/other", "something else");
             Sign(other);
             // This signature comes from the same signing helper but covers "something else"; the
             // case passes only if the signature is checked against this file's own contents.
             fs::rename(other.string() + ".sig", update.string() + ".sig");
         }},
    };
    for (const Case& c : cases) {
        WriteRootFile("BIN/Mendrun2", "old patcher");
        const fs::path update = WriteRootFile("TEMP/Mendrun2", "new patcher");
        // Each round starts from fresh files and no signature, so one left by an earlier case
        // cannot decide this one. Removing a file that does not exist is not an error here.
        fs::remove(update.string() + ".sig");
        c.prepare(update);

        MakeApp().UpdatePatchProgram();

        EXPECT_EQ(ReadFile(root_ / "BIN" / "Mendrun2"), "old patcher") << c.what;
        EXPECT_TRUE(fs::exists(update)) << c.what;
    }
}

TEST_F(InstallSwap, PatchProgramThatCannotBeWrittenStaysForTheNextStart) {
    // A directory under the program's own name makes the replacement fail although the signature
    // is good, and the update must then survive unchanged.
    fs::create_directories(root_ / "BIN" / "Mendrun2"); // in the way of the copy
    const fs::path update = WriteRootFile("TEMP/Mendrun2", "new patcher");
    Sign(update);

    MakeApp().UpdatePatchProgram();

    EXPECT_TRUE(fs::is_directory(root_ / "BIN" / "Mendrun2"));
    EXPECT_EQ(ReadFile(update), "new patcher");
}

TEST_F(InstallSwap, SignedHelperLibraryIsSwappedInAndLoadedFromTheSystemFolder) {
    WriteRootFile("WINDOWS/SYSTEM/lumoutil.so", "previous library");
    // Two generations are set up: the installed library must end up as lumoutil.old, overwriting
    // the older backup already there.
    WriteRootFile("WINDOWS/SYSTEM/lumoutil.old", "the one before");
    // copy_file does not create parent folders, so TEMP has to exist first.
    fs::create_directories(root_ / "TEMP");
    fs::copy_file(lumo::test::BuildPath(HELPER_TEST_MODULE), root_ / "TEMP" / "~lumoutil.so");
    Sign(root_ / "TEMP" / "~lumoutil.so");

    MakeApp().SwapHelperLibrary();

    EXPECT_EQ(ReadFile(SystemFolder() / "lumoutil.so"), ReadFile(lumo::test::BuildPath(HELPER_TEST_MODULE)));
    EXPECT_EQ(ReadFile(SystemFolder() / "lumoutil.old"), "previous library");
    EXPECT_FALSE(fs::exists(root_ / "TEMP" / "~lumoutil.so"));
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so this checks
    // the swap's own load without causing one. The handle adds a reference, which dlclose gives
    // back.
    void* loaded = dlopen((SystemFolder() / "lumoutil.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr) << "the new library stays loaded";
    if (loaded) {
        dlclose(loaded);
    }
}

TEST_F(InstallSwap, UnsignedHelperLibraryIsNeitherInstalledNorLoaded) {
    WriteRootFile("WINDOWS/SYSTEM/lumoutil.so", "previous library");
    const fs::path update = WriteRootFile("TEMP/~lumoutil.so", "unsigned library");

    MakeApp().SwapHelperLibrary();

    EXPECT_EQ(ReadFile(SystemFolder() / "lumoutil.so"), "previous library");
    // No backup appears either, so a refused update leaves the installed library where it was.
    EXPECT_FALSE(fs::exists(SystemFolder() / "lumoutil.old"));
    EXPECT_TRUE(fs::exists(update));
}

TEST_F(InstallSwap, NothingHappensWithoutTheFoldersInTheRegistry) {
    platform::ResetRegistryForTests();
    // The reset drops the registry state held in memory, and deleting its files keeps the preset
    // folders from being read back.
    fs::remove_all(tmp_ / "registry");
    const fs::path update = WriteRootFile("TEMP/Mendrun2", "new patcher");
    // The update is properly signed, so the missing folder settings are the only reason left for
    // it to stay in TEMP.
    Sign(update);

    CLumoApp& app = MakeApp();
    app.UpdatePatchProgram();
    app.SwapHelperLibrary();

    EXPECT_TRUE(fs::exists(update));
    EXPECT_FALSE(fs::exists(root_ / "BIN" / "Mendrun2"));
}
