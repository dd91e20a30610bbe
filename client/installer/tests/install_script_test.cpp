// install_script_test.cpp: whole packages built with gcab, installed into a test install root: the
// sections in their order, the log of the script and the journal compared with the expected logs,
// roll-back, folders, the browser-variant choice, the program run last, and the packages refused
// (hostile names, unsigned or tampered code, no script) with nothing left outside the work folder.
#include "client/installer/install_script.h"
#include "client/installer/tests/insctrl_ids.h"
#include "client/installer/tests/installer_fixture.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/registry/registry_values.h"
#include "tests/support/test_paths.h"
#include "veskutil/fileversion.h"

#include <gtest/gtest.h>

namespace installertest {
namespace {

// Each test stages a cabinet with Package(), runs it with Install() and reads the outcome back
// from the install root, the registry and the log in DOWN. Package() signs just the files it is
// told to, with the fixture's secret key, so leaving a name out gives an unsigned file. Install()
// gives 1 for a completed install and 0 for a refused or rolled-back one. After a failure the
// tests compare old contents or the list from InstalledFiles() to show that the root is as it was.
constexpr char kSeparator[] = "===============================\n";

class InstallScript : public InstallerTest {
protected:
    // Builds TEMP/<cabinet> from the script (<base>SOP) and the files given as name and contents;
    // files listed in signed get a signature of their own in the package.
    void Package(const std::string& cabinet, const std::string& script,
                 const std::vector<std::pair<std::string, std::string>>& files,
                 const std::vector<std::string>& signedFiles = {}) {
        // Staging lies in folder_, beside root_, so the staged files do not show up in
        // InstalledFiles().
        const fs::path staging = folder_ / ("staging-" + cabinet);
        fs::create_directories(staging);
        std::vector<fs::path> paths;
        // The base keeps its dot: "PKG.CAB" gives "PKG." and so the script name "PKG.SOP". A
        // cabinet name therefore needs a dot; without one npos + 1 wraps to 0 and the base is
        // empty.
        const std::string base = cabinet.substr(0, cabinet.find('.') + 1);
        // An empty script leaves the SOP file out altogether, which is how a package without a
        // script is made.
        if (!script.empty()) {
            WriteFile(staging / (base + "SOP"), script);
            paths.push_back(staging / (base + "SOP"));
        }
        for (const auto& [name, data] : files) {
            WriteFile(staging / name, data);
            paths.push_back(staging / name);
        }
        // Signing comes after the files are written, because the signature is made from the staged
        // bytes. A name listed here must therefore be among files too.
        for (const std::string& name : signedFiles) {
            Sign(staging / name);
            paths.push_back(staging / (name + ".sig"));
        }
        MakeCabinet(Folder("TEMP") / cabinet, paths);
    }
    int Install(const std::string& cabinet) {
        CInstallScript script(cabinet);
        return script.Run();
    }
    std::string Log(const std::string& name) const { return ReadFile(Folder("DOWN") / name); }
    static std::string RegisteredModule() {
        std::string path;
        return SUCCEEDED(platform::FindInprocServer(kClsidInsCtrl, &path)) ? path : std::string();
    }
    // The install root's files apart from the arrived packages and the logs.
    std::vector<std::string> InstalledFiles() const {
        std::vector<std::string> files;
        for (const std::string& file : TreeOf(root_)) {
            // rfind with position 0 tests for a prefix, so the TEMP and DOWN folders are dropped
            // along with their contents. Worktemp and ~~Back are not filtered, so a leftover work
            // or backup folder would appear in the list.
            if (file.rfind("TEMP", 0) != 0 && file.rfind("DOWN", 0) != 0) {
                files.push_back(file);
            }
        }
        return files;
    }
    // A script log block with one failure line.
    static std::string FailureBlock(const std::string& line) { return kSeparator + line + kSeparator; }
};

TEST_F(InstallScript, InstallsEverySectionAndTheControlBecomesCreatable) {
    // "Missing" is listed in EnumDest but has no line of its own, and the install still has to
    // succeed. The lower-case "zvs" must find the ZVS line and folder.
    Package("PKG.CAB",
            "[WinDir]\nEnumDest=Windows, Missing\nWindows=WIN.TXT\n"
            "[Destination]\nEnumDest=zvs\nZVS=DATA.TXT\n"
            "[REGISTER]\nOCX=INSCTRL.OCX\n",
            {{"WIN.TXT", "windows"}, {"DATA.TXT", "data"}, {"INSCTRL.OCX", ModuleBytes("")}},
            {"INSCTRL.OCX"});
    EXPECT_EQ(Install("PKG.CAB"), 1);

    EXPECT_EQ(Log("PKG.log"), Golden("install.log"));
    EXPECT_EQ(ReadFile(Folder("WINDOWS") / "WIN.TXT"), "windows");
    EXPECT_EQ(ReadFile(Folder("ZVS") / "DATA.TXT"), "data");
    EXPECT_EQ(RegisteredModule(), (Folder("BIN") / "INSCTRL.OCX").string());
    std::unique_ptr<platform::ComObject> object;
    // Creating the object and calling it proves that the registered file really loads, which the
    // registered path alone would not.
    ASSERT_EQ(CoCreateInstance(kClsidInsCtrl, &object), S_OK);
    Variant answer;
    EXPECT_EQ(platform::InvokeMethod(*object, kInsCtrlAnswer, &answer), S_OK);
    LONG value = 0;
    EXPECT_EQ(answer.Get(&value), S_OK);
    EXPECT_EQ(value, kInsCtrlAnswerValue);
    object.reset();
    // The work and backup folders are gone; the cabinet stays where it arrived.
    EXPECT_FALSE(fs::exists(Folder("Worktemp")));
    EXPECT_FALSE(fs::exists(Folder("~~Back")));
    EXPECT_TRUE(fs::exists(Folder("TEMP") / "PKG.CAB"));
}

TEST_F(InstallScript, AFailedRegistrationRestoresTheUnregisteredControl) {
    WriteFile(Folder("BIN") / "INSCTRL.OCX", ModuleBytes("old"));
    // The old control has to be registered beforehand, so that there is a registration to take
    // away and bring back.
    ASSERT_EQ(CInsBack::RegisterServer((Folder("BIN") / "INSCTRL.OCX").string()), 1);
    // INSCTRL.OCX stands before BADREG.OCX, so the new control is already in place when the second
    // registration fails, and the restore has both sections to undo. BADREG.OCX is signed so that
    // it gets past the signature check and fails at its registration.
    Package(
        "NEW.CAB", "[UNREGISTER]\nOCX=INSCTRL.OCX\n[REGISTER]\nOCX=INSCTRL.OCX, BADREG.OCX\n",
        {{"INSCTRL.OCX", ModuleBytes("new")}, {"BADREG.OCX", ReadFile(lumo::test::BuildPath(BADREG_MODULE))}},
        {"INSCTRL.OCX", "BADREG.OCX"});
    EXPECT_EQ(Install("NEW.CAB"), 0);

    EXPECT_EQ(Log("NEW.log"), Golden("unregister_register_restore.log"));
    EXPECT_EQ(ReadFile(Folder("BIN") / "INSCTRL.OCX"), ModuleBytes("old"));
    EXPECT_FALSE(fs::exists(Folder("BIN") / "BADREG.OCX"));
    EXPECT_EQ(RegisteredModule(), (Folder("BIN") / "INSCTRL.OCX").string());
    // The full list shows that BADREG.OCX, the work folder and the backup folder are gone as well.
    EXPECT_EQ(InstalledFiles(),
              (std::vector<std::string>{"BIN", "BIN/INSCTRL.OCX", "WINDOWS", "WINDOWS/SYSTEM", "ZVS"}));
}

TEST_F(InstallScript, AMissingDestinationFolderRollsBackAndCrecopyCreatesIt) {
    WriteFile(Folder("WINDOWS") / "WIN.INI", "old");
    // The two packages differ only in the name of the section that holds NEWDIR, so the different
    // outcomes come from how each section treats a missing folder.
    for (const char* section : {"Destination", "CRECOPY"}) {
        const std::string cabinet = std::string(section) + ".CAB";
        Package(cabinet,
                std::string("[") + section +
                    "]\nEnumDest=NEWDIR\nNEWDIR=DATA.TXT\n[WinDir]\nEnumDest=Windows\nWindows=WIN.INI\n",
                {{"WIN.INI", "new"}, {"DATA.TXT", "data"}});
    }
    // This package has to run first: the CRECOPY one creates NEWDIR, and after that the folder
    // would no longer be missing.
    EXPECT_EQ(Install("Destination.CAB"), 0);
    EXPECT_EQ(Log("Destination.log"), Golden("missing_destination.log"));
    EXPECT_EQ(ReadFile(Folder("WINDOWS") / "WIN.INI"), "old");
    EXPECT_FALSE(fs::exists(Folder("NEWDIR")));

    EXPECT_EQ(Install("CRECOPY.CAB"), 1);
    EXPECT_EQ(ReadFile(Folder("WINDOWS") / "WIN.INI"), "new");
    EXPECT_EQ(ReadFile(Folder("NEWDIR") / "DATA.TXT"), "data");
}

TEST_F(InstallScript, DestinationsOutsideTheInstallRootRollBack) {
    WriteFile(Folder("ZVS") / "A.TXT", "old");
    // The root is folder_/root, so ".." and "ZVS/../.." both lead to folder_ and "../outside" to
    // folder_/outside; the checks after the loop look there. Each one is listed after ZVS, which
    // gives the rollback a replaced A.TXT to put back.
    for (const std::string destination : {"..", "../outside", "ZVS/../..", "/tmp"}) {
        Package("OUT.CAB",
                "[Destination]\nEnumDest=ZVS," + destination + "\nZVS=A.TXT\n" + destination + "=B.TXT\n",
                {{"A.TXT", "new"}, {"B.TXT", "b"}});
        EXPECT_EQ(Install("OUT.CAB"), 0) << destination;
        // A.TXT being "old" again is also what lets the next destination start from the same
        // state.
        EXPECT_EQ(ReadFile(Folder("ZVS") / "A.TXT"), "old") << destination;
    }
    EXPECT_FALSE(fs::exists(folder_ / "B.TXT"));
    EXPECT_FALSE(fs::exists(folder_ / "outside"));
    EXPECT_FALSE(fs::exists("/tmp/B.TXT"));
}

TEST_F(InstallScript, HostileCabinetsAreRefusedBeforeAnythingIsWritten) {
    // The stored name is a placeholder of 11 characters, as long as each hostile name below, so
    // patching it moves no offset in the cabinet.
    Package("EVIL.CAB", "[Destination]\nEnumDest=ZVS\nZVS=AAAevil.txt\n", {{"AAAevil.txt", "payload"}});
    const std::string bytes = ReadFile(Folder("TEMP") / "EVIL.CAB");
    const std::vector<std::string> before = InstalledFiles();
    for (const std::string hostile : {"..\\evil.txt", "../evil.txt", "/tmp/evil.t", "C:\\evil.txt"}) {
        // Each round patches a fresh copy of the original bytes, since the placeholder is no
        // longer there once it has been replaced.
        std::string patched = bytes;
        // A cabinet keeps its file table before its data, so the first match is the stored file
        // name and not text from the script.
        patched.replace(bytes.find("AAAevil.txt"), 11, hostile);
        WriteFile(Folder("TEMP") / "EVIL.CAB", patched);
        EXPECT_EQ(Install("EVIL.CAB"), 0) << hostile;
        const std::string copy = (Folder("Worktemp") / "EVIL.CAB").string();
        // The whole log is compared in every round under the same name, so a run must start its
        // log anew and not append to the last one.
        EXPECT_EQ(Log("EVIL.log"),
                  FailureBlock("Extract(" + copy + ")\xBE\xD0\xC3\xE0\xBD\xC5\xC0\xE5 \xBD\xC7\xC6\xD0.\n") +
                      kSeparator + kSeparator)
            << hostile;
        EXPECT_EQ(InstalledFiles(), before) << hostile;
    }
    EXPECT_FALSE(fs::exists(folder_ / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil.t"));
}

TEST_F(InstallScript, UnsignedOrTamperedCodeIsRefused) {
    const std::string script = "[Destination]\nEnumDest=ZVS\nZVS=DATA.TXT\n[REGISTER]\nOCX=INSCTRL.OCX\n";
    const std::vector<std::string> before = InstalledFiles();
    // No signature at all.
    Package("UNSIGNED.CAB", script, {{"DATA.TXT", "data"}, {"INSCTRL.OCX", ModuleBytes("")}});
    // A signature of other bytes.
    const fs::path other = folder_ / "other" / "INSCTRL.OCX";
    // This signature is made with the right key but over a module with another tail. It shows that
    // the check covers the contents and not just the presence of a .sig file.
    WriteFile(other, ModuleBytes("other"));
    Sign(other);
    // The .sig is packed as an ordinary file, because signedFiles would make a matching one.
    Package("TAMPERED.CAB", script,
            {{"DATA.TXT", "data"},
             {"INSCTRL.OCX", ModuleBytes("")},
             {"INSCTRL.OCX.sig", ReadFile(other.string() + ".sig")}});
    for (const char* cabinet : {"UNSIGNED.CAB", "TAMPERED.CAB"}) {
        EXPECT_EQ(Install(cabinet), 0) << cabinet;
        // DATA.TXT needs no signature itself and its section comes first in the script, yet it
        // must not stay behind when the module is refused.
        EXPECT_EQ(InstalledFiles(), before) << cabinet;
        EXPECT_EQ(RegisteredModule(), "") << cabinet;
    }
    // The logged path is the one in the work folder: the check is made on the extracted copy, not
    // on a file in BIN.
    const std::string module = (Folder("Worktemp") / "INSCTRL.OCX").string();
    EXPECT_EQ(Log("UNSIGNED.log"),
              FailureBlock("SIGN(" + module + ")\xBC\xAD\xB8\xED \xC8\xAE\xC0\xCE \xBD\xC7\xC6\xD0.\n") +
                  kSeparator + kSeparator);
}

TEST_F(InstallScript, TheProgramRunLastMustBeSigned) {
    // The mark lies outside the install root, so a rollback would not remove it and its absence
    // means that the program did not run.
    const fs::path mark = folder_ / "ran";
    const std::string program = "#!/bin/sh\necho ran > '" + mark.string() + "'\n";
    // SETUP.sig is listed under ZVS as well, so the signature is installed beside the program that
    // is run from there.
    Package("SIGNED.CAB",
            "[Destination]\nEnumDest=ZVS\nZVS=SETUP,SETUP.sig\n[POSTEXEC]\nDIR=zvs\nEXEC=SETUP\n",
            {{"SETUP", program}}, {"SETUP"});
    EXPECT_EQ(Install("SIGNED.CAB"), 1);
    // The mark is read as soon as Install() returns, so the program must have finished by then.
    EXPECT_EQ(ReadFile(mark), "ran\n");

    // The first run's files have to go. The program's bytes are the same, so the old signature
    // would still fit, and a rollback would put the old SETUP back instead of leaving none.
    fs::remove(mark);
    fs::remove(Folder("ZVS") / "SETUP");
    fs::remove(Folder("ZVS") / "SETUP.sig");
    Package("UNSIGNED.CAB", "[Destination]\nEnumDest=ZVS\nZVS=SETUP\n[POSTEXEC]\nDIR=zvs\nEXEC=SETUP\n",
            {{"SETUP", program}});
    EXPECT_EQ(Install("UNSIGNED.CAB"), 0);
    EXPECT_FALSE(fs::exists(mark));
    // The program comes last, but its refusal still undoes the copies made before it.
    EXPECT_FALSE(fs::exists(Folder("ZVS") / "SETUP"));
    const std::string failure =
        "EXEC(" + (Folder("ZVS") / "SETUP").string() + ")\xBD\xC7\xC7\xE0 \xBD\xC7\xC6\xD0.\n";
    // Only the first block is compared: two separators and the failure line between them. What the
    // log holds after that is left open.
    EXPECT_EQ(Log("UNSIGNED.log").substr(0, std::string(kSeparator).size() * 2 + failure.size()),
              FailureBlock(failure));
}

TEST_F(InstallScript, TheBrowserBuildMatchingTheInstalledBrowserBecomesHtmlOcx) {
    // The "browser" is a stamped module: its FileVersion is the product's, "a, b, c, 0".
    CFileVersion browser;
    ASSERT_TRUE(browser.Open(lumo::test::BuildPath(INSCTRL_MODULE)));
    const std::string version = browser.QueryValue("FileVersion");
    const std::string fragment = version.substr(0, version.find(',')); // items are split at commas
    // The App Paths entry is where the installer finds the browser, so pointing it at the stamped
    // module decides which version the builds are matched against.
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE,
                                  "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", "",
                                  lumo::test::BuildPath(INSCTRL_MODULE));
    // The HTML line opens with "never", a text no version equals, so that the first build listed
    // is not the one chosen.
    Package("WEB.CAB",
            "[REGISTER]\nOCX=HTML30.OCX, html.ocx, HTML40.OCX\nHTML=never, " + version + ", " + version +
                "\n",
            {{"HTML30.OCX", ModuleBytes("30")},
             {"HTML.OCX", ModuleBytes("40a")},
             {"HTML40.OCX", ModuleBytes("40b")}},
            {"HTML30.OCX", "HTML.OCX", "HTML40.OCX"});
    EXPECT_EQ(Install("WEB.CAB"), 1);
    EXPECT_EQ(ReadFile(Folder("BIN") / "HTML30.OCX"), ModuleBytes("30"));
    // The chosen build takes the name html.ocx, so the package's own HTML.OCX is kept under
    // HTML~.OCX; otherwise the two would claim one file.
    EXPECT_EQ(ReadFile(Folder("BIN") / "HTML~.OCX"), ModuleBytes("40a"));
    EXPECT_EQ(ReadFile(Folder("BIN") / "HTML40.OCX"), ModuleBytes("40b"));
    // The first matching build is the one installed and registered.
    EXPECT_EQ(ReadFile(Folder("BIN") / "html.ocx"), ModuleBytes("40a"));
    // The builds are copies of one module with one class id, so the registered path tells which
    // copy holds the registration.
    EXPECT_EQ(RegisteredModule(), (Folder("BIN") / "html.ocx").string());
    EXPECT_EQ(Log("WEB.log"), Golden("browser_variant.log"));
}

TEST_F(InstallScript, RefusedBeforeTheJournalStarts) {
    Package("NOSCRIPT.CAB", "", {{"DATA.TXT", "data"}});
    EXPECT_EQ(Install("NOSCRIPT.CAB"), 0);
    EXPECT_EQ(Log("NOSCRIPT.log"), FailureBlock("SOP(" + (Folder("Worktemp") / "NOSCRIPT.SOP").string() +
                                                ")\xBC\xB3\xC4\xA1 \xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xB0\xA1 "
                                                "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n") +
                                       kSeparator + kSeparator);

    // No package of this name was built, so the run already fails at copying the cabinet to the
    // work folder.
    EXPECT_EQ(Install("MISSING.CAB"), 0);
    EXPECT_EQ(Log("MISSING.log"),
              FailureBlock("COPY(" + (Folder("Worktemp") / "MISSING.CAB").string() +
                           ")\xBE\xD0\xC3\xE0\xC6\xC4\xC0\xCF \xC4\xAB\xC7\xC7\xBD\xC7\xC6\xD0.\n") +
                  kSeparator + kSeparator);

    // NOSCRIPT.CAB is still in TEMP, but with TempDir blank the run must stop earlier and log a
    // different line.
    platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Path", "TempDir", "");
    EXPECT_EQ(Install("NOSCRIPT.CAB"), 0);
    EXPECT_EQ(
        Log("NOSCRIPT.log"),
        FailureBlock(
            "Reg(TEMPDIR)\xB0\xAA\xC0\xBB \xBE\xF2\xC0\xBB\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n") +
            kSeparator + kSeparator);
    // None of the three refusals may leave a work or backup folder behind.
    EXPECT_EQ(InstalledFiles(), (std::vector<std::string>{"BIN", "WINDOWS", "WINDOWS/SYSTEM", "ZVS"}));
}

} // namespace
} // namespace installertest
