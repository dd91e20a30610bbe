// install_checks_test.cpp: the install checks against the recording modules in a program folder of
// the test's own: present, missing, of the wrong version, not a module, unregistered; the checks of
// creation requests with their page words; the browser check and its build copy; the removal of a
// registration after a failed creation.
#include "libs/panehost/install_checks.h"
#include "libs/panehost/service_table.h"
#include "libs/panehost/tests/panehost_fixture.h"
#include "platform/com/class_store.h"
#include "platform/registry/registry_values.h"
#include "platform/sysinfo/system_identity.h"
#include "veskutil/browserversion.h"
#include "veskutil/fileversion.h"
#include "veskutil/menuitem.h"

#include <fstream>

namespace fs = std::filesystem;

namespace panehosttest {
namespace {

using namespace panehost;

// Checks whether a control counts as installed, using real files copied into a temporary program
// folder and registry values written by each test. Row asks about one line of the service table,
// and Request asks about a creation request by way of its type and node. Both give a yes or no
// and, on a refusal with a known control, the name of the cabinet that supplies it. Most tests run
// in steps, where files or registrations left by one step are the starting point of the next.
constexpr char kBbs[] = "BOARDKIT.BbsCtrl.3";

class InstallChecks : public PanehostTest {
protected:
    // Clears the cabinet name first, so a name left by an earlier refusal cannot satisfy the next
    // check.
    BOOL Row(int row) {
        cab_.clear();
        return CheckRow(row, programFolder_.string(), &cab_);
    }
    // Wraps the two strings in a node that lives just for the call and passes it to the overload
    // below.
    BOOL Request(int type, const char* page, const char* script) {
        CMenuItem item;
        item.m_strPage = page;
        item.m_strScript = script;
        return Request(type, &item);
    }
    // Sets the three outputs to -1 beforehand. That is neither TRUE, FALSE nor a page code, so an
    // output the check leaves unwritten cannot look like a right answer.
    BOOL Request(int type, const CMenuItem* item) {
        cab_.clear();
        sendPage_ = -1;
        pageCode_ = -1;
        pending_ = -1;
        return CheckExist(type, item, programFolder_.string(), &cab_, &sendPage_, &pageCode_, &pending_);
    }
    static void SetConnectMode(const char* mode) {
        platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", "ConnectMode",
                                      mode);
    }
    static void SetBrowserVersion(const char* version) {
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, veskutil::kBrowserKey, "Version", version);
    }

    std::string cab_;
    BOOL sendPage_ = 0;
    int pageCode_ = 0;
    BOOL pending_ = 0;
};

TEST_F(InstallChecks, AnInstalledRegisteredControlPasses) {
    // Control files keep the table's names but are found without regard to case.
    Register(Install("BOARDKIT.OCX", "boardkit.ocx"));
    EXPECT_TRUE(Row(kRowBbs));
    EXPECT_EQ(cab_, "");
    EXPECT_TRUE(Row(kRowNotice)); // another class of the same file
}

// A control file that is present but absent from the class store is repaired by the check itself,
// which therefore changes the registry as well as reading it.
TEST_F(InstallChecks, APresentUnregisteredControlRegistersItselfInPlace) {
    Install("BOARDKIT.OCX", "BOARDKIT.OCX");
    ASSERT_FALSE(IsRegistered(kBbs));
    EXPECT_TRUE(Row(kRowBbs));
    EXPECT_TRUE(IsRegistered(kBbs));
    std::string module;
    CLSID clsid;
    // Goes from program id to class id to module path, to prove that the registration points at
    // the copy in the program folder.
    ASSERT_EQ(CLSIDFromProgID(kBbs, &clsid), S_OK);
    ASSERT_EQ(platform::FindInprocServer(clsid, &module), S_OK);
    EXPECT_EQ(fs::path(module), programFolder_ / "BOARDKIT.OCX");
}

// Tries the ways a file can be wrong under the right name. All of them must name the same cabinet,
// and a rejected file must not end up registered.
TEST_F(InstallChecks, WhatIsNotTheRightControlNamesTheCabinet) {
    EXPECT_FALSE(Row(kRowBbs)); // missing
    EXPECT_EQ(cab_, "BKIT9830.CAB");

    Install("BOARDKIT_OLD.OCX", "BOARDKIT.OCX"); // "98, 30, 0, 2" for a ".3" program id
    EXPECT_FALSE(Row(kRowBbs));
    EXPECT_EQ(cab_, "BKIT9830.CAB");
    EXPECT_FALSE(IsRegistered(kBbs));

    // Not a module at all, and a module cut short: their versions are read without running them.
    std::ofstream(programFolder_ / "BOARDKIT.OCX", std::ios::trunc) << "not a module";
    EXPECT_FALSE(Row(kRowBbs));
    EXPECT_EQ(cab_, "BKIT9830.CAB");
    const fs::path whole = Install("BOARDKIT.OCX", "BOARDKIT.OCX");
    // A third of the file keeps its beginning but loses the rest, so it starts like a module and
    // cannot be loaded as one.
    fs::resize_file(whole, fs::file_size(whole) / 3);
    EXPECT_FALSE(Row(kRowBbs));
    EXPECT_EQ(cab_, "BKIT9830.CAB");
    EXPECT_FALSE(IsRegistered(kBbs));

    EXPECT_FALSE(CheckRow(kRowBbs, "", &cab_)); // no program folder
    // A row number outside the table is refused rather than used as an index.
    EXPECT_FALSE(CheckRow(99, programFolder_.string(), &cab_));
}

// A request is judged by the control it would open. The first refusal also checks the page
// outputs, then installing the board's file lets the list requests and type 5 pass.
TEST_F(InstallChecks, RequestsCheckTheControlTheyWouldCreate) {
    EXPECT_FALSE(Request(1, "", "BBS2.LST"));
    EXPECT_EQ(cab_, "BKIT9830.CAB");
    EXPECT_EQ(sendPage_, TRUE);
    EXPECT_EQ(pageCode_, 1218);
    EXPECT_EQ(pending_, FALSE);
    Install("BOARDKIT.OCX", "BOARDKIT.OCX");
    EXPECT_TRUE(Request(1, "", "pds2.idx"));
    EXPECT_TRUE(Request(5, "", ""));

    // The board is now installed but none of these controls is, so every row must fail. The
    // cabinet tells which control was chosen: "MAIL.1" is recognised by its page, the "###" rows
    // by their script. The last three rows match no control and leave the name empty.
    const struct {
        int type;
        const char* page;
        const char* script;
        const char* cab;
    } rows[] = {
        {0, "TOP", "TOP.ZVS", "ZVS9830.CAB"},
        {2, "MAIL.1", "", "PSLY9830.CAB"},
        {2, "", "###STOCK.EXE 3", "STCK9830.CAB"},
        {2, "", "###RERIV.EXE", "BDUK9830.CAB"},
        {3, "", "###TESUJI.EXE", "TESUJI9830.CAB"},
        {2, "", "###CHAT.EXE 2", "CHAT9830.CAB"},
        {2, "", "A.ZVS", "ZVS9830.CAB"},
        {1, "", "NOTHING", ""},
        {2, "", "HELLO", ""},
        {6, "", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(Request(row.type, row.page, row.script)) << row.script;
        EXPECT_EQ(cab_, row.cab) << row.script;
    }
}

TEST_F(InstallChecks, GoNamesAreInstalledWithoutAPageAndNullNodesAreNothing) {
    // Passes with an empty program folder, because a go name needs no control file.
    EXPECT_TRUE(Request(7, "ANY", ""));
    EXPECT_EQ(sendPage_, FALSE);
    for (int type : {1, 2, 3}) {
        EXPECT_FALSE(Request(type, nullptr));
        EXPECT_EQ(cab_, "");
    }
}

// Shows how the connection mode picks the page code, 1220 for "T" and 1219 for "A", and how the
// system changes the outcome. On NT with "A" the request passes and is marked pending, although no
// browser control is installed.
TEST_F(InstallChecks, TheWebServiceByScriptChoosesItsPageFormByTheConnection) {
    SetBrowserVersion("4.72.3110.0");
    SetConnectMode("T");
    EXPECT_FALSE(Request(2, "", "###WWWPPP.EXE"));
    EXPECT_EQ(pageCode_, 1220);
    EXPECT_EQ(cab_, "HTML9830.CAB");

    SetConnectMode("A");
    EXPECT_FALSE(Request(2, "", "###WWWPPP.EXE"));
    EXPECT_EQ(pageCode_, 1219);
    EXPECT_EQ(pending_, FALSE);

    // Starts from the current identity and changes the platform alone. It is reset right after the
    // request, so the remaining checks run with the normal one.
    platform::SystemIdentity nt = platform::GetSystemIdentity();
    nt.platformId = platform::VER_PLATFORM_WIN32_NT;
    platform::SetSystemIdentity(nt);
    EXPECT_TRUE(Request(2, "", "###WWWPPP.EXE"));
    platform::ResetSystemIdentity();
    EXPECT_EQ(pageCode_, 1219);
    EXPECT_EQ(pending_, TRUE);
}

// HTML.OCX is not installed by the test: the check makes it by copying one of the two builds. Each
// step changes the browser version and looks at which build was copied.
TEST_F(InstallChecks, TheBrowserCheckCopiesTheBuildThatSuitsTheBrowser) {
    Install("WEBLEAF40.OCX", "WEBLEAF40.OCX");
    Install("WEBLEAF30.OCX", "WebLeaf30.ocx");
    // Returns the whole version string, or an empty one if the file cannot be opened. Its third
    // number tells the builds apart: "98, 30, 40, 3" comes from WEBLEAF40.OCX and "98, 30, 30, 3"
    // from the other.
    const auto thirdNumber = [this] {
        CFileVersion version;
        return version.Open((programFolder_ / "HTML.OCX").string()) ? version.QueryValue("FileVersion") : "";
    };

    SetBrowserVersion("4.72.3110.0");
    EXPECT_TRUE(CheckBrowser(programFolder_.string(), &cab_));
    EXPECT_EQ(thirdNumber(), "98, 30, 40, 3");
    EXPECT_TRUE(IsRegistered("HTML.HtmlCtrl.3"));
    EXPECT_TRUE(prompts_.empty());

    // An older browser gets the older build, with a warning naming its version.
    SetBrowserVersion("4.70.1155");
    EXPECT_TRUE(Request(4, "", ""));
    EXPECT_EQ(thirdNumber(), "98, 30, 30, 3");
    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_NE(prompts_[0].find("IE \xB9\xF6\xC1\xAF(4.70.1155)"), std::string::npos);

    // No build of its own in the folder: the cabinet.
    fs::remove(programFolder_ / "WEBLEAF40.OCX");
    SetBrowserVersion("5.0");
    EXPECT_FALSE(CheckBrowser(programFolder_.string(), &cab_));
    EXPECT_EQ(cab_, "HTML9830.CAB");
}

TEST_F(InstallChecks, TheBrowserVersionComesFromItsProgramBeforeItsKey) {
    SetBrowserVersion("4.70.1155");
    EXPECT_EQ(veskutil::ReadBrowserVersion(), "4.70.1155");
    // The module serves as the browser program because its version is known and differs from the
    // one in the key.
    const fs::path program = Install("WEBLEAF40.OCX", "IEXPLORE.EXE");
    platform::WriteRegistryString(HKEY_LOCAL_MACHINE, veskutil::kBrowserAppPathKey, "", program.string());
    EXPECT_EQ(veskutil::ReadBrowserVersion(), "98, 30, 40, 3");
    // Start-up's default is written only where there is none.
    veskutil::EnsureBrowserVersion();
    EXPECT_EQ(platform::ReadRegistryString(HKEY_LOCAL_MACHINE, veskutil::kBrowserKey, "Version"),
              "4.70.1155");
    RegDeleteKey(HKEY_LOCAL_MACHINE, veskutil::kBrowserKey);
    // The program path is still registered here, so the default depends on the missing value and
    // not on whether a browser can be found.
    veskutil::EnsureBrowserVersion();
    EXPECT_EQ(platform::ReadRegistryString(HKEY_LOCAL_MACHINE, veskutil::kBrowserKey, "Version"),
              "4.72.3110.0");
}

// Removal starts from the program id and reads the class id stored under it to find the second
// key. The two halves use a valid and a malformed class id.
TEST_F(InstallChecks, AFailedCreationRemovesTheRegistrationButOnlyAWellFormedClassKey) {
    Register(Install("BOARDKIT.OCX", "BOARDKIT.OCX"));
    RemoveRegistration(kBbs);
    EXPECT_FALSE(IsRegistered(kBbs));
    std::string module;
    EXPECT_NE(
        platform::FindInprocServer(platform::GuidLiteral("{0BF1B8CB-06AF-11D2-A9CE-006097D24185}"), &module),
        S_OK);
    EXPECT_TRUE(IsRegistered("BOARDKIT.PdsCtrl.3")); // the file's other classes stay

    // A class-id value that is no class id: only the program id's key goes.
    platform::WriteRegistryString(HKEY_CLASSES_ROOT, "BOARDKIT.PdsCtrl.3\\CLSID", "", "{..}");
    RemoveRegistration("BOARDKIT.PdsCtrl.3");
    EXPECT_FALSE(IsRegistered("BOARDKIT.PdsCtrl.3"));
    // The control's real class key is still found, so the malformed value led to no other
    // deletion.
    EXPECT_EQ(
        platform::FindInprocServer(platform::GuidLiteral("{0BF1B8EF-06AF-11D2-A9CE-006097D24185}"), &module),
        S_OK);
}

} // namespace
} // namespace panehosttest
