// patch_run_test.cpp: whole runs of the patch program in a temporary install root, signed with the
// test key: a complete run with registering, failing and export-less modules and the browser
// variant; the member's cancel; the dates; a failed copy that restores the files placed before it;
// and the packages refused before anything changes (signatures, the package program's end, names,
// links, missing files).
#include "client/installer/ins_journal.h"
#include "patcher/patch_app.h"
#include "patcher/patch_texts.h"
#include "patcher/tests/patch_fixture.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace patchtest {
namespace {

using Strings = std::vector<std::string>;

// Later than 199711011200, the date a first run writes as the default, so packages with this date
// pass the date rule in a new registry.
constexpr char kDate[] = "[Vesk98Patch]\nDate=199801010000\n";

// The patch program's class runs inside the test process here, so its boxes and program starts
// reach the fixture's recorders.
class PatchRun : public PatchTest {
protected:
    // A new program object is made for each call, so a second run in the same test knows the first
    // one only through the disk and the registry. ExitInstance is called after a refused run too.
    BOOL RunPatch() {
        CPatchApp app;
        const BOOL complete = app.InitInstance();
        app.ExitInstance();
        return complete;
    }
    void SetLastUpgrade(const char* date) {
        platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\orvane\\Mendrun2\\Date",
                                      "LastUpgrade Date", date);
    }
    // Runs a package that must be refused before any change, with the box it must show.
    void ExpectRefused(const char* box) {
        // The picture leaves out the download folder, so the log and the deleted package do not
        // count as changes. Work and backup folders left behind would.
        const auto before = Install();
        EXPECT_FALSE(RunPatch());
        // The whole list is compared, so a test that calls this in a loop needs a new recorder
        // each time round.
        EXPECT_EQ(prompts_->Texts(), (Strings{patchtext::kAskUpgrade, box}));
        EXPECT_EQ(Install(), before);
        // This is the default that the run itself writes before it refuses. The check therefore
        // suits only tests that have not set another last date.
        EXPECT_EQ(LastUpgradeDate(), "199711011200");
    }
    // The log of a run that stopped before it changed anything is the note followed by the text of
    // an empty journal.
    std::string Note(const char* note) { return std::string(note) + Golden("empty_journal.log"); }
};

// UNREGISTER names a module without the needed export and a file that does not exist, and the run
// still completes. A module that fails under REGISTER ends the run, as a later test shows.
TEST_F(PatchRun, CompleteRunPlacesRegistersAndStartsTheProgramAfterIt) {
    // The old install: a registered INSCTRL, a library without an unregister export, a system file,
    // and a folder that the package makes anew.
    WriteFile(Folder("BIN/INSCTRL.OCX"), ModuleBytes("old"));
    ASSERT_EQ(CInsBack::RegisterServer(Folder("BIN/INSCTRL.OCX").string()), 1);
    WriteFile(Folder("BIN/BADREG.OCX"), ReadFile(comtest::TestModulePath("BADREG")));
    WriteFile(Folder("WINDOWS/SYSTEM/a.dll"), "old a");
    WriteFile(Folder("NEW/old.txt"), "old folder");
    // The starter set below only takes notes, so this script is never executed.
    WriteFile(Folder("BIN/after"), "#!/bin/sh\n");
    Sign(Folder("BIN/after"));
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE,
                                  "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", "",
                                  BuildProgram("fake_browser").string());
    MakePackage({{"a.dll", "new a"},
                 {"b.dll", "new b"},
                 {"z.zvs", "zvs"},
                 {"n.txt", "new folder"},
                 {"INSCTRL.OCX", ModuleBytes("new")},
                 {"HTML.OCX", ModuleBytes("html")},
                 {"NEWS.OCX", ModuleBytes("news")}},
                std::string(kDate) + "[UNREGISTER]\nOCX=INSCTRL.OCX,BADREG.OCX,NOFILE.OCX\n"
                                     "[WinDir]\nEnumDest=System\nsystem=a.dll, b.dll\n"
                                     "[Destination]\nEnumDest=ZVS\nZVS=z.zvs\n"
                                     "[CRECOPY]\nEnumDest=NEW\nNEW=n.txt\n"
                                     "[REGISTER]\nOCX=INSCTRL.OCX,HTML.OCX,NEWS.OCX\nHTML=5.00\n"
                                     "[POSTEXEC]\nDIR=BIN\nEXEC=after\n");
    // The program after the patch starts once the log is written, before the folders go.
    bool logWritten = false;
    bool foldersThere = false;
    // This replaces the fixture's starter in order to look at the disk at the moment of the start;
    // after the run the folders are gone. It refers to local variables, and TearDown removes it
    // before anything could call it again.
    platform::SetProgramStarter([&](const platform::ProgramStart& start) -> std::int64_t {
        started_.push_back(start);
        logWritten = Log().find("===") != std::string::npos;
        foldersThere = fs::exists(Folder("WorkTemp")) && fs::exists(Folder("~~Back"));
        return 1;
    });

    ASSERT_TRUE(RunPatch());

    EXPECT_EQ(prompts_->Texts(), (Strings{patchtext::kAskUpgrade, patchtext::kDone}));
    EXPECT_EQ(prompts_->Shown()[1].caption, "Mendrun2");
    EXPECT_EQ(ReadFile(Folder("WINDOWS/SYSTEM/a.dll")), "new a");
    EXPECT_EQ(ReadFile(Folder("WINDOWS/SYSTEM/b.dll")), "new b");
    EXPECT_EQ(ReadFile(Folder("ZVS/z.zvs")), "zvs");
    EXPECT_EQ(ReadFile(Folder("NEW/n.txt")), "new folder");
    // A CRECOPY folder is made anew rather than added to, so its old contents must be gone.
    EXPECT_FALSE(fs::exists(Folder("NEW/old.txt")));
    EXPECT_EQ(ReadFile(Folder("BIN/INSCTRL.OCX")), ModuleBytes("new"));
    // HTML.OCX is stored under the name HTML~.OCX, and the matching browser version adds a second
    // copy as html.ocx. The two names differ in more than letter case, so both files can be
    // checked.
    EXPECT_EQ(ReadFile(Folder("BIN/HTML~.OCX")), ModuleBytes("html"));
    EXPECT_EQ(ReadFile(Folder("BIN/html.ocx")), ModuleBytes("html"));
    EXPECT_EQ(ReadFile(Folder("BIN/NEWS.OCX")), ModuleBytes("news"));
    EXPECT_TRUE(ComponentCreatable());
    EXPECT_EQ(LastUpgradeDate(), "199801010000");
    for (const char* gone :
         {"WorkTemp", "~~Back", "~~Back.jnl", "DOWN/VESK98_PATCH.EXE", "DOWN/VESK98_PATCH.TIM"}) {
        EXPECT_FALSE(fs::exists(Folder(gone))) << gone;
    }
    // The count is asserted because the next lines read the first entry.
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0].program, Folder("BIN/after").string());
    EXPECT_TRUE(started_[0].arguments.empty());
    EXPECT_TRUE(logWritten);
    EXPECT_TRUE(foldersThere);
    EXPECT_EQ(Log(), Golden("complete_run.log"));
}

// An empty EXEC starts nothing, even with DIR given. Without a browser in the registry the
// HTML~.OCX copy is still placed, only html.ocx is left out, and the run counts as complete.
TEST_F(PatchRun, NoPostProgramWithoutExecAndNoVariantWithoutABrowser) {
    MakePackage({{"HTML.OCX", ModuleBytes("html")}, {"NEWS.OCX", ModuleBytes("news")}},
                std::string(kDate) +
                    "[REGISTER]\nOCX=HTML.OCX,NEWS.OCX\nHTML=5.00\n[POSTEXEC]\nDIR=BIN\nEXEC=\n");
    ASSERT_TRUE(RunPatch());
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(ReadFile(Folder("BIN/HTML~.OCX")), ModuleBytes("html"));
    EXPECT_FALSE(fs::exists(Folder("BIN/html.ocx")));
    EXPECT_FALSE(fs::exists(Folder("WorkTemp")));
}

TEST_F(PatchRun, CancelDeletesThePackageAndSaysSo) {
    MakePackage({{"a.dll", "a"}}, std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a.dll\n");
    // The reply has to be queued before the run, which asks its question at once.
    prompts_->QueueReply(platform::IDCANCEL);
    const auto before = Install();
    EXPECT_FALSE(RunPatch());
    EXPECT_EQ(prompts_->Texts(), (Strings{patchtext::kAskUpgrade, patchtext::kCancelled}));
    // Empty means that the program, the control file and both signatures are gone, and that no log
    // was written.
    EXPECT_TRUE(fs::is_empty(Down()));
    EXPECT_EQ(Install(), before);
}

TEST_F(PatchRun, NothingHappensWithoutBothPackageFiles) {
    MakePackage({{"a.dll", "a"}}, kDate);
    // One file of the pair is enough to stop the run before its question. Unlike a cancel, this
    // leaves the other file where it is.
    fs::remove(Down() / "VESK98_PATCH.TIM");
    EXPECT_FALSE(RunPatch());
    EXPECT_TRUE(prompts_->Texts().empty());
    EXPECT_TRUE(fs::exists(Down() / "VESK98_PATCH.EXE"));
}

TEST_F(PatchRun, FirstRunCreatesTheDatesWithTheDefault) {
    // One minute after the default of 199711011200, the smallest step that still counts as newer.
    MakePackage({}, "[Vesk98Patch]\nDate=199711011201\n");
    ASSERT_TRUE(RunPatch());
    const std::string key = "Software\\orvane\\Mendrun2\\Date";
    // Only the last upgrade date moves on to the package's date; the other two keep the default.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, key, "Origin Date"), "199711011200");
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, key, "CurPatchFile Date"), "199711011200");
    EXPECT_EQ(LastUpgradeDate(), "199711011201");
}

// An equal date is refused like an older one, and the package is deleted with it.
TEST_F(PatchRun, APackageOfTheLastDateIsRefused) {
    SetLastUpgrade("199801010000");
    MakePackage({{"a.dll", "a"}}, std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a.dll\n");
    const auto before = Install();
    EXPECT_FALSE(RunPatch());
    EXPECT_EQ(prompts_->Texts(), (Strings{patchtext::kAskUpgrade, patchtext::kOlder}));
    EXPECT_EQ(Install(), before);
    EXPECT_FALSE(fs::exists(Down() / "VESK98_PATCH.EXE"));
    EXPECT_EQ(Log(), Note(patchtext::kNoteOlder));
    // A day later, after the last of 1997, is newer.
    SetLastUpgrade("199712312359");
    // The refused run deleted the package, so it has to be made again before the second try.
    MakePackage({{"a.dll", "a"}}, std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a.dll\n");
    EXPECT_TRUE(RunPatch());
}

// Destination expects its folder to exist, while CRECOPY makes one. By the time NOWHERE fails,
// three system files have been replaced, and the picture in ExpectRefused shows whether their old
// bytes are back.
TEST_F(PatchRun, AFailedCopyPutsBackTheFilesPlacedBeforeIt) {
    for (const char* name : {"a.dll", "b.dll", "c.dll"}) {
        WriteFile(Folder("WINDOWS/SYSTEM") / name, std::string("old ") + name);
    }
    // The Destination folder does not exist, so its copy fails after the three WinDir files.
    MakePackage({{"a.dll", "new a"}, {"b.dll", "new b"}, {"c.dll", "new c"}, {"d.txt", "d"}},
                std::string(kDate) + "[WinDir]\nEnumDest=System\nSystem=a.dll,b.dll,c.dll\n"
                                     "[Destination]\nEnumDest=NOWHERE\nNOWHERE=d.txt\n");
    ExpectRefused(patchtext::kCopyFailed);
    EXPECT_EQ(Log(), Golden("failed_copy.log"));
}

// INSCTRL.OCX is placed and registered before BADREG.OCX fails, so both the file and the
// registration have to be undone.
TEST_F(PatchRun, AComponentThatFailsToRegisterRestoresTheJournal) {
    WriteFile(Folder("BIN/INSCTRL.OCX"), ModuleBytes("old"));
    MakePackage(
        {{"INSCTRL.OCX", ModuleBytes("new")}, {"BADREG.OCX", ReadFile(comtest::TestModulePath("BADREG"))}},
        std::string(kDate) + "[REGISTER]\nOCX=INSCTRL.OCX,BADREG.OCX\n");
    ExpectRefused(patchtext::kComponentFailed);
    // The old copy was never registered, so the class must not be creatable now. If it were, the
    // registration of the new copy would have survived the restore.
    EXPECT_FALSE(ComponentCreatable());
}

TEST_F(PatchRun, UnsignedOrTamperedPackagesChangeNothing) {
    // The control text is valid in itself, so only the spoiled signature or bytes can lead to the
    // refusal.
    const std::string control = std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a.dll\n";
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"unsigned program", [&] { fs::remove(Down() / "VESK98_PATCH.EXE.sig"); }},
        {"tampered program", [&] { std::ofstream(Down() / "VESK98_PATCH.EXE", std::ios::app) << "x"; }},
        {"tampered control file",
         [&] { std::ofstream(Down() / "VESK98_PATCH.TIM", std::ios::app) << "[POSTEXEC]\nDIR=BIN\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The old recorder is destroyed before the next one is made, so the two never exist
        // together and the list of texts starts empty.
        prompts_.reset();
        prompts_ = std::make_unique<platform::PromptRecorder>();
        MakePackage({{"a.dll", "a"}}, control);
        // The spoiling comes after the package is finished and signed; done earlier, it would be
        // overwritten or signed along with the rest.
        c.spoil();
        ExpectRefused(patchtext::kExtractFailed);
        EXPECT_FALSE(fs::exists(Down() / "VESK98_PATCH.EXE")); // refused for good
    }
}

TEST_F(PatchRun, APlacedFileMustBeSignedAndPresent) {
    const std::string control = std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a.dll\n";
    const fs::path source = folder_ / "src";
    WriteFile(source / "a.dll", "a");
    Sign(source / "a.dll");
    // The signature beside the file still belongs to "a", so the pair no longer matches.
    WriteFile(source / "a.dll", "tampered");
    // The script copies into its current folder, so it relies on being started in the folder where
    // the package is to be unpacked.
    const std::string copy =
        "cp " + (source / "a.dll").string() + " " + (source / "a.dll.sig").string() + " .\n";
    // The second script ends with status 0 and leaves no file. A good exit status is therefore not
    // enough: the files named in the control file must be there as well.
    const std::pair<const char*, std::string> cases[] = {{"tampered", copy}, {"missing", "exit 0\n"}};
    for (const auto& [what, script] : cases) {
        SCOPED_TRACE(what);
        prompts_.reset();
        prompts_ = std::make_unique<platform::PromptRecorder>();
        ScriptPackage(script, control);
        ExpectRefused(patchtext::kExtractFailed);
    }
}

TEST_F(PatchRun, APackageProgramThatFailsOrHangsChangesNothing) {
    // A short limit, so that the hanging script is cut off during the test.
    platform::WriteRegistryDword(HKEY_CURRENT_USER, "Software\\orvane\\Mendrun2\\Setting", "PackageTimeout",
                                 1);
    const std::string control = std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a.dll\n";
    for (const char* script : {"exit 1\n", "sleep 30\n"}) {
        SCOPED_TRACE(script);
        prompts_.reset();
        prompts_ = std::make_unique<platform::PromptRecorder>();
        ScriptPackage(script, control);
        const auto start = std::chrono::steady_clock::now();
        ExpectRefused(patchtext::kExtractFailed);
        // Ten seconds is far below the script's thirty, so this holds only if the run did not wait
        // for the script to finish.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        // rfind with position 0 can match only at the start, so this asks whether the log begins
        // with the note.
        EXPECT_EQ(Log().rfind(patchtext::kNoteExtractFailed, 0), 0u);
    }
}

TEST_F(PatchRun, HostileNamesAndBadDatesAreAControlFileError) {
    // 31 names, one over the limit that the control file tests establish.
    std::string longList;
    for (int i = 0; i < 31; ++i) {
        longList += "f" + std::to_string(i) + ",";
    }
    const std::string cases[] = {
        std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=..\n",
        std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=a/b\n",
        std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=/etc/passwd\n",
        std::string(kDate) + "[Destination]\nEnumDest=BIN\nBIN=" + longList + "\n",
        "[Vesk98Patch]\nDate=1998\n",
        "[Vesk98Patch]\nDate=19980101000x\n",
        "no sections at all",
    };
    for (const std::string& control : cases) {
        SCOPED_TRACE(control);
        prompts_.reset();
        prompts_ = std::make_unique<platform::PromptRecorder>();
        // These packages are properly signed, so they get past the signature check and are refused
        // for their control text. The box is therefore the control file's and not the
        // extraction's.
        MakePackage({{"a.dll", "a"}}, control);
        ExpectRefused(patchtext::kControlError);
        EXPECT_EQ(Log().rfind(patchtext::kNoteControlError, 0), 0u);
    }
}

TEST_F(PatchRun, AFolderReachedThroughALinkIsNotWritten) {
    const fs::path outside = folder_ / "outside";
    fs::create_directories(outside);
    // This removes only an empty folder, which ZVS still is after SetUp.
    fs::remove(Folder("ZVS"));
    fs::create_directory_symlink(outside, Folder("ZVS"));
    MakePackage({{"z.zvs", "z"}}, std::string(kDate) + "[Destination]\nEnumDest=ZVS\nZVS=z.zvs\n");
    ExpectRefused(patchtext::kCopyFailed);
    // Install() lists the link as a folder and does not walk through it, so a file written behind
    // it would show only here.
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(PatchRun, ALogThatCannotBeWrittenIsReported) {
    fs::create_directories(Down() / "vesk98patch.log"); // a folder where the log should go
    MakePackage({}, kDate);
    // The patch itself has succeeded by then, so the run still reports success and adds a third
    // box that names the log.
    EXPECT_TRUE(RunPatch());
    const Strings texts = prompts_->Texts();
    // Asserted because the next line reads the third text.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[2].find("vesk98patch.log"), std::string::npos);
}

} // namespace
} // namespace patchtest
