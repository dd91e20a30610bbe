// patch_control_test.cpp: the control file's reading rules (INI letter case, blanks, limits, empty
// defaults), its lists and names, the WinDir folders, the plan and what makes it refused, and the
// date rule.
#include "client/installer/windows_folders.h"
#include "client/shell/install_paths.h"
#include "patcher/patch_app.h"
#include "patcher/patch_control.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using patcher::ReadControlValue;
using patcher::ReadPatchPlan;
using Strings = std::vector<std::string>;

// The file spells the section in small letters and the key in capitals while the table asks for
// "Vesk98Patch" and "Date", so the first row passes only when neither name is compared by letter
// case.
TEST(PatchControlFile, ValuesFollowTheIniRules) {
    TempFolder folder;
    // 600 characters lie between the two limits used below. With limit 400 the value comes back as
    // 399 sevens, because the limit counts the place of the ending zero as a Windows profile
    // buffer does; with limit 1000 it comes back whole.
    const std::string longValue(600, '7');
    const std::string file = folder
                                 .Write("c.tim", "[vesk98patch]\n"
                                                 "DATE =  199801010000  \n"
                                                 "[REGISTER]\n"
                                                 "OCX=" +
                                                     longValue +
                                                     "\n"
                                                     "HTML=\n")
                                 .string();
    const struct {
        std::string file;
        const char* section;
        const char* key;
        unsigned limit;
        std::string expected;
    } cases[] = {
        {file, "Vesk98Patch", "Date", 400, "199801010000"}, // case of names ignored, blanks trimmed
        {file, "REGISTER", "OCX", 400, std::string(399, '7')},
        {file, "REGISTER", "OCX", 1000, longValue},
        {file, "REGISTER", "HTML", 400, ""},
        {file, "POSTEXEC", "DIR", 400, ""},
        {(folder.path() / "missing.tim").string(), "Vesk98Patch", "Date", 400, ""},
    };
    // The last three rows show that an empty value, an absent section and an absent file all read
    // as "". A caller cannot tell them apart from the value alone.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadControlValue(c.file, c.section, c.key, c.limit), c.expected)
            << c.section << "/" << c.key;
    }
}

// A comma at the end adds no entry, but two commas in a row keep an empty one: "a,,b" gives three
// entries. That empty entry is what later makes the plan refuse the list, since "" is no package
// name. Empty text gives no entries at all, not one empty entry.
TEST(PatchControlFile, ListsAreSplitAtCommasAndTrimmed) {
    const std::pair<std::string, Strings> cases[] = {
        {"a,b", {"a", "b"}},      {"a,b,", {"a", "b"}},
        {"a,,b", {"a", "", "b"}}, {"A.OCX, B.OCX", {"A.OCX", "B.OCX"}},
        {" x ", {"x"}},           {"", {}},
    };
    for (const auto& [text, entries] : cases) {
        EXPECT_EQ(patcher::SplitList(text), entries) << text;
    }
}

// ".." is refused as a whole name, not as a pair of dots inside one, so "a..b" passes. The
// backslash and the colon are refused although Linux allows them in file names, and so are blanks
// and bytes outside ASCII.
TEST(PatchControlFile, NamesAreSinglePlainComponents) {
    for (const char* good : {"A.OCX", "lumo_util-2.so", "BIN", ".hidden", "a..b"}) {
        EXPECT_TRUE(patcher::IsPackageName(good)) << good;
    }
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/etc", "C:x", "a b", "\xB0\xA1.ocx"}) {
        EXPECT_FALSE(patcher::IsPackageName(bad)) << bad;
    }
}

// The keys "windows" and "system" are in small letters here, while the control files of the other
// tests write "System". Both spellings must lead to the same folder.
TEST(PatchControlFile, WinDirKeysNameTheWindowsFolders) {
    TempFolder root;
    const auto windows = install::WindowsFolder(root.path());
    const std::pair<const char*, std::filesystem::path> cases[] = {
        {"windows", windows},
        {"system", install::SystemFolder(root.path())},
        {"ini", windows / "INI"},
        {"Fonts", windows / "Fonts"},
    };
    for (const auto& [key, folder] : cases) {
        EXPECT_EQ(installer::WindowsKeyFolder(root.path(), key), folder) << key;
    }
}

// One control file fills every section, so that each list of the plan can be checked against the
// section it came from.
TEST(PatchControlFile, PlanNamesEveryFolderAndFile) {
    TempFolder root;
    // The disk has "Zvs" and the control file says "ZVS". On a file system that tells the two
    // apart, taking the control file's spelling would miss the folder that is already there.
    std::filesystem::create_directories(root.path() / "Zvs");
    const std::string file = root.Write("c.tim", "[Vesk98Patch]\nDate=199801010000\n"
                                                 "[UNREGISTER]\nOCX=OLD.OCX\n"
                                                 "[WinDir]\nEnumDest=System,Empty\nSystem=a.dll, b.dll\n"
                                                 "[Destination]\nEnumDest=ZVS\nZVS=z.zvs\n"
                                                 "[CRECOPY]\nEnumDest=NEW\nNEW=n.txt,a.dll\n"
                                                 "[REGISTER]\nOCX=HTML.OCX,NEWS.OCX\nHTML=5.00\n"
                                                 "[POSTEXEC]\nDIR=BIN\nEXEC=after\n")
                                 .string();
    const patcher::PatchPlan plan = ReadPatchPlan(file, root.path());
    // This stops the test at a refused plan, because the lines below index into its lists.
    ASSERT_TRUE(plan.valid) << plan.error;
    EXPECT_EQ(plan.date, "199801010000");
    EXPECT_EQ(plan.unregister, Strings{"OLD.OCX"});
    ASSERT_EQ(plan.windows.size(), 1u); // a key without files is skipped
    EXPECT_EQ(plan.windows[0].folder, install::SystemFolder(root.path()));
    EXPECT_EQ(plan.windows[0].files, (Strings{"a.dll", "b.dll"}));
    ASSERT_EQ(plan.destination.size(), 1u);
    EXPECT_EQ(plan.destination[0].folder, root.path() / "Zvs"); // an existing folder, whatever its case
    // No folder of this name exists yet, so the name keeps the spelling of the control file.
    EXPECT_EQ(plan.newFolders[0].folder, root.path() / "NEW");
    EXPECT_EQ(plan.browserVersions, Strings{"5.00"});
    // The files come in the order WinDir, Destination, CRECOPY, REGISTER. a.dll is named under
    // both System and NEW but is listed once, at its first place. OLD.OCX and the program "after"
    // are absent, because the package does not have to bring them.
    EXPECT_EQ(plan.PackageFiles(), (Strings{"a.dll", "b.dll", "z.zvs", "n.txt", "HTML.OCX", "NEWS.OCX"}));
    EXPECT_EQ(plan.postDir + "/" + plan.postExec, "BIN/after");
}

TEST(PatchControlFile, BadNamesAndLongListsRefuseThePlan) {
    // Builds "f0,f1,...,f30,". The comma at the end adds no entry, so the list has 31 names, one
    // more than a plan accepts.
    std::string thirtyOne;
    for (int i = 0; i < 31; ++i) {
        thirtyOne += "f" + std::to_string(i) + ",";
    }
    // Each case gets a valid date in front, so that only its own section can be the reason for the
    // refusal.
    const char* kDate = "[Vesk98Patch]\nDate=199801010000\n";
    const std::string cases[] = {
        "[Destination]\nEnumDest=..\n..=x\n",
        "[Destination]\nEnumDest=BIN\nBIN=a/b\n",
        "[Destination]\nEnumDest=BIN\nBIN=/etc/passwd\n",
        "[WinDir]\nEnumDest=System\nSystem=..\\x.dll\n",
        "[CRECOPY]\nEnumDest=NEW\nNEW=a,,b\n",
        "[REGISTER]\nOCX=" + thirtyOne + "\n",
        "[POSTEXEC]\nDIR=..\nEXEC=sh\n",
        "[UNREGISTER]\nOCX=../../x\n",
    };
    TempFolder root;
    for (const std::string& text : cases) {
        const std::string file = root.Write("c.tim", kDate + text).string();
        EXPECT_FALSE(ReadPatchPlan(file, root.path()).valid) << text;
    }
    // A date must be twelve digits. The cases are no digits, four digits, twelve characters with a
    // letter at the end, thirteen digits, and a blank followed by eleven digits.
    for (const char* date : {"", "1998", "19980101000x", "1998010100000", " 99801010000"}) {
        const std::string file =
            root.Write("d.tim", std::string("[Vesk98Patch]\nDate=") + date + "\n").string();
        EXPECT_FALSE(ReadPatchPlan(file, root.path()).valid) << "date " << date;
    }
    // Cutting the text at "f30" leaves f0 to f29, which is thirty names. This list is accepted and
    // the one with 31 is not, so the two cases fix the limit from both sides.
    std::string thirty = thirtyOne.substr(0, thirtyOne.rfind("f30"));
    EXPECT_TRUE(
        ReadPatchPlan(root.Write("e.tim", kDate + ("[REGISTER]\nOCX=" + thirty + "\n")).string(), root.path())
            .valid);
}

// Dates run from year to minute with a fixed width, so text order is time order. "199801010000"
// beats "199712312359" at the fourth character, 8 against 7. Equal dates are not newer, which is
// why a package cannot be installed a second time.
TEST(PatchDates, ANewerPackageIsTheGreaterText) {
    const struct {
        const char* package;
        const char* reference;
        bool newer;
    } cases[] = {
        {"199801010000", "199712312359", true},
        {"199712312359", "199801010000", false},
        {"199801010000", "199801010000", false},
        {"199711011201", "199711011200", true},
        {"1998", "199712312359", true},  // the first differing character decides
        {"1997", "199712312359", false}, // a prefix is the smaller
        {"abc", "ABC", false},           // case is ignored
        {"x", "199711011200", true},     // not digits: still compared as text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPatchApp::IsNewerDate(c.package, c.reference), c.newer)
            << c.package << " vs " << c.reference;
    }
}

} // namespace
