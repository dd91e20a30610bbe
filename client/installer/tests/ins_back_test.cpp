// ins_back_test.cpp: the install journal on real files and real modules: the steps, what restoring
// undoes and in which order, the log block compared with the expected logs, and the refusals.
#include "client/installer/ins_back.h"
#include "client/installer/tests/insctrl_ids.h"
#include "client/installer/tests/installer_fixture.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

namespace installertest {
namespace {

// Drives the install journal step by step and compares three results: the files on disk, the
// module path registered for the test class, and the written log. Each test puts new files in the
// work folder and, where a replacement is wanted, an old one in BIN. It then calls the install or
// unregister steps and RestoreAll where the undoing matters. The expected logs are compared only
// after the journal has been destroyed, so they cover whatever closing it writes.
class Journal : public InstallerTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because it sets root_, from which the folders below are
        // built.
        InstallerTest::SetUp();
        fs::create_directories(Work());
        fs::create_directories(Backup());
    }
    fs::path Work() const { return root_ / "Worktemp"; }
    fs::path Backup() const { return root_ / "~~Back"; }
    fs::path Bin() const { return root_ / "BIN"; }
    fs::path Log() const { return root_ / "DOWN" / "journal.log"; }
    std::unique_ptr<CInsBack> Open() {
        // The work path is padded with blanks and the log path ends in a tab, yet the tests use
        // the plain paths, so they pass only if the constructor strips such padding.
        return std::make_unique<CInsBack>(" " + Work().string() + " ", Backup().string(),
                                          Log().string() + "\t");
    }
    static std::string RegisteredModule() {
        std::string path;
        return SUCCEEDED(platform::FindInprocServer(kClsidInsCtrl, &path)) ? path : std::string();
    }
};

TEST_F(Journal, UnregisterThenReplaceAndRestoreUndoInReverse) {
    const fs::path installed = Bin() / "INSCTRL.so";
    // Both copies are the same module with a different tail: either can be registered, and the
    // bytes tell which one is on disk.
    WriteFile(installed, ModuleBytes("old"));
    ASSERT_EQ(CInsBack::RegisterServer(installed.string()), 1);
    WriteFile(Work() / "INSCTRL.so", ModuleBytes("new"));

    auto journal = Open();
    EXPECT_EQ(journal->UnregisterAndBackUp(Bin().string(), "INSCTRL.so"), 1);
    EXPECT_EQ(RegisteredModule(), "");
    // The padded lower-case name has to find INSCTRL.so in the work folder and land on the
    // installed file's own spelling, as the next two checks show.
    EXPECT_EQ(journal->InstallAndRegister(Bin().string(), " insctrl.so "), 1);
    EXPECT_EQ(ReadFile(installed), ModuleBytes("new"));
    EXPECT_EQ(RegisteredModule(), installed.string());

    // The old module can be registered again only once its file is back, so the install has to be
    // undone before the unregistration.
    EXPECT_EQ(journal->RestoreAll(), 1);
    EXPECT_EQ(ReadFile(installed), ModuleBytes("old"));
    EXPECT_EQ(RegisteredModule(), installed.string());
    journal.reset();
    EXPECT_EQ(ReadFile(Log()), Golden("unregister_replace_restore.log"));
}

TEST_F(Journal, NewFileIsDeletedOnRestoreAndNothingPutBack) {
    WriteFile(Work() / "INSCTRL.so", ModuleBytes(""));
    WriteFile(Work() / "DATA.TXT", "data");
    auto journal = Open();
    EXPECT_EQ(journal->InstallAndRegister(Bin().string(), "INSCTRL.so"), 1);
    EXPECT_EQ(journal->InstallFile((root_ / "ZVS").string(), "DATA.TXT"), 1);
    EXPECT_EQ(journal->InstallFile((root_ / "ZVS").string(), "data.txt"), 1); // done already: nothing more
    EXPECT_EQ(ReadFile(root_ / "ZVS" / "DATA.TXT"), "data");
    EXPECT_EQ(RegisteredModule(), (Bin() / "INSCTRL.so").string());

    EXPECT_EQ(journal->RestoreAll(), 1);
    // Neither file had an earlier version, so undoing means deleting it, and the registration goes
    // with the module.
    EXPECT_FALSE(fs::exists(Bin() / "INSCTRL.so"));
    EXPECT_FALSE(fs::exists(root_ / "ZVS" / "DATA.TXT"));
    EXPECT_EQ(RegisteredModule(), "");
    journal.reset();
    EXPECT_EQ(ReadFile(Log()), Golden("install_new_restore.log"));
}

TEST_F(Journal, FailedRegistrationAndMissingUnregisterEntryPoint) {
    WriteFile(Work() / "BADREG.so", ReadFile(lumo::test::BuildPath(BADREG_MODULE)));
    // The same failing module goes under two names, so that the unregister step and the install
    // step each work on a file of their own.
    WriteFile(Bin() / "OLDREG.so", ReadFile(lumo::test::BuildPath(BADREG_MODULE)));
    auto journal = Open();
    // No DllUnregisterServer: the unregistration fails, the backup is still made.
    EXPECT_EQ(journal->UnregisterAndBackUp(Bin().string(), "OLDREG.so"), 1);
    EXPECT_TRUE(fs::exists(Backup() / "OLDREG.so.back"));
    // DllRegisterServer reports a failure: the operation fails.
    EXPECT_EQ(journal->InstallAndRegister(Bin().string(), "BADREG.so"), 0);
    // A step that failed does not make the restore fail, and its file must not stay behind.
    EXPECT_EQ(journal->RestoreAll(), 1);
    EXPECT_FALSE(fs::exists(Bin() / "BADREG.so"));
    journal.reset();
    EXPECT_EQ(ReadFile(Log()), Golden("failed_registration.log"));
}

TEST_F(Journal, ARestoreStepThatFailsMarksTheLaterLinesOfItsEntry) {
    WriteFile(Bin() / "GO.INI", "old");
    WriteFile(Work() / "GO.INI", "new");
    auto journal = Open();
    EXPECT_EQ(journal->InstallFile(Bin().string(), "GO.INI"), 1);
    fs::remove(Bin() / "GO.INI"); // the delete step of the restore now fails
    EXPECT_EQ(journal->RestoreAll(), 0);
    EXPECT_EQ(ReadFile(Bin() / "GO.INI"), "old"); // the backup still goes back
    journal.reset();
    EXPECT_EQ(ReadFile(Log()), Golden("restore_step_failed.log"));
}

TEST_F(Journal, AFileThatCannotBeBackedUpIsNotReplaced) {
    WriteFile(Bin() / "GO.INI", "old");
    WriteFile(Work() / "GO.INI", "new");
    // With no backup folder the old GO.INI cannot be saved, so the install has to stop before it
    // touches the target.
    fs::remove_all(Backup());
    auto journal = Open();
    EXPECT_EQ(journal->InstallFile(Bin().string(), "GO.INI"), 0);
    EXPECT_EQ(ReadFile(Bin() / "GO.INI"), "old");
    // Here the backup itself fails, which gives 0; a failed unregistration with a good backup
    // gives 1.
    EXPECT_EQ(journal->UnregisterAndBackUp(Bin().string(), "GO.INI"), 0);
}

TEST_F(Journal, NamesThatAreNotPlainFileNamesAreNeverCopied) {
    WriteFile(Work() / "x.txt", "data");
    auto journal = Open();
    // Joined to BIN, "../x.txt" would land at root_/x.txt, which is checked after the loop.
    for (const char* name : {"../x.txt", "..\\x.txt", "/tmp/x.txt", "", ".."}) {
        EXPECT_EQ(journal->InstallFile(Bin().string(), name), 0) << name;
    }
    EXPECT_EQ(TreeOf(root_ / "BIN"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(root_ / "x.txt"));
}

TEST_F(Journal, OnlyOneJournalIsOpenAtATime) {
    WriteFile(Work() / "A.TXT", "a");
    auto first = Open();
    {
        CInsBack second(Work().string(), Backup().string(), (root_ / "DOWN" / "second.log").string());
        ASSERT_EQ(prompts_, std::vector<std::string>{"Cannot make second CInsBack while the first exists"});
        EXPECT_EQ(second.InstallFile(Bin().string(), "A.TXT"), 0);
        EXPECT_EQ(second.RestoreAll(), 0);
    }
    EXPECT_FALSE(fs::exists(Bin() / "A.TXT"));
    EXPECT_FALSE(fs::exists(root_ / "DOWN" / "second.log"));
    // The refused journal has been destroyed by now, and that must not have closed the first one
    // or released its hold.
    EXPECT_EQ(first->InstallFile(Bin().string(), "A.TXT"), 1);
    first.reset();
    // Closed: a new journal opens, and each block is appended to the log.
    Open().reset();
    EXPECT_EQ(ReadFile(Log()), Golden("two_journals.log"));
}

} // namespace
} // namespace installertest
