// startup_test.cpp: the start-up sequence on an empty registry and a temporary install root (every
// default against a golden dump, the folders, the temporary folder, the frame with its bars and
// panes, the start sound), later starts that keep the member's values, the default connection
// store's modem port, and the exit sequence.
#include "app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/service_manager.h"
#include "client/shell/lumo_view.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"
#include "platform/registry/profile_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/sound/tests/wave_files.h"
#include "platform/text/cp949.h"

#include <QProgressBar>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::string Golden(const char* name) {
    std::string text;
    EXPECT_TRUE(
        platform::ReadWholeFile(fs::path(lumo::test::SourcePath("client/shell/tests/data")) / name, text))
        << name;
    return text;
}

std::string WaveBytes() {
    const auto wave = wavetest::SilenceWave(50);
    return std::string(wave.begin(), wave.end());
}

std::string Profile(const std::string& section, const std::string& name) {
    return platform::ReadRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\" + section, name);
}

int ProfileInt(const std::string& section, const std::string& name) {
    return static_cast<int>(
        platform::ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\" + section, name, 12345));
}

} // namespace

TEST_F(AppTest, FirstStartWritesEveryDefaultAndShowsTheFrame) {
    const fs::path startWave = WriteRootFile("VOICE/Start.Wav", WaveBytes());
    CLumoApp& app = Start();

    const std::string dump = DumpProfile(root_.string());
    if (dump != Golden("first_start.reg")) {
        const fs::path actual = fs::temp_directory_path() / "first_start.actual.reg";
        platform::WriteFileAtomically(actual, dump);
        ADD_FAILURE() << "the profile differs from tests/data/first_start.reg; it is in " << actual;
    }

    char winIni[512] = {};
    GetPrivateProfileString("VeskSetupTmp", "Path", "", winIni, sizeof winIni,
                            (root_ / "WINDOWS" / "WIN.INI").c_str());
    EXPECT_EQ(std::string(winIni), root_.string() + "/");

    for (const char* folder : {"TEMP", "DOWN", "UP", "IMAGEON", "TIME", "ZVS"}) {
        EXPECT_TRUE(fs::is_directory(root_ / folder)) << folder;
    }
    EXPECT_FALSE(fs::exists(root_ / "MAIL")) << "only the data folders are created";
    EXPECT_EQ(ReadFile(root_ / "BIN" / "Version.Ini"), "9820");
    EXPECT_EQ(g_pServiceManager->GetLocalVersion(), "9820");
    EXPECT_EQ(g_pServiceManager->m_strGoEntryFile, (root_ / "BIN" / "Go.Ini").string());
    EXPECT_THAT(sink_->Lines(), ElementsAre("wave " + startWave.string() + " async"));
    EXPECT_THAT(ShownTexts(), ElementsAre("LOGIN.BMP 파일을 찾을 수 없습니다"))
        << "the connect dialog opens, and this install root has no login pictures";

    CMainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Veskaro98");
    EXPECT_EQ(frame->pos(), QPoint(112, 84));
    EXPECT_EQ(frame->size(), QSize(800, 600));
    EXPECT_EQ(g_pServiceManager->m_pMsgTarget, frame->GetSafeHwnd());
    EXPECT_EQ(g_pServiceManager->m_strLoginAdv, "loginadv.gif");

    EXPECT_EQ(frame->GetToolBar().objectName(), "59392");
    EXPECT_TRUE(frame->GetToolBar().isVisible());
    EXPECT_FALSE(frame->GetNavigatorBar().isVisible()) << "the navigator bar starts hidden (Show = 0)";
    EXPECT_TRUE(frame->GetAdvertiseBar().isVisible());
    EXPECT_EQ(frame->GetAdvertiseBar().GetDockedSize(), QSize(11, 52)) << "the connect command makes room";
    EXPECT_TRUE(frame->m_bAdFirstDelivery && frame->m_bMemoFirstDelivery && frame->m_bNavigatorFirstDelivery);

    CStatusBar& status = frame->GetStatusBar();
    ASSERT_EQ(status.GetCount(), 5);
    const UINT expectedIds[] = {ID_SEPARATOR, ID_INDICATOR_MENUTITLE, ID_INDICATOR_MENUHEADER,
                                ID_INDICATOR_PORT, ID_INDICATOR_CONNECTTIME};
    for (int i = 0; i < 5; ++i) {
        UINT id = 0, style = 0;
        int width = -1;
        status.GetPaneInfo(i, id, style, width);
        EXPECT_EQ(id, expectedIds[i]) << i;
        if (id == ID_INDICATOR_PORT) {
            EXPECT_EQ(width, 0);
        }
        if (id == ID_INDICATOR_CONNECTTIME) {
            EXPECT_EQ(width, 60);
            EXPECT_EQ(platform::Cp949ToUtf8(status.GetPaneText(i)), "연결시간");
        }
    }
    EXPECT_FALSE(frame->GetProgressCtrl()->isVisible());
    EXPECT_EQ(frame->GetProgressCtrl()->geometry(),
              status.GetItemRect(status.CommandToIndex(ID_INDICATOR_PORT)));

    // The bars and the view share the client area without overlap.
    const QRect view = frame->GetActiveView()->geometry();
    EXPECT_EQ(view.top(), frame->GetToolBar().geometry().bottom() + 1);
    EXPECT_EQ(view.bottom() + 1, frame->GetAdvertiseBar().geometry().top());
    EXPECT_EQ(frame->GetAdvertiseBar().geometry().bottom() + 1, status.geometry().top());
    EXPECT_EQ(status.geometry().bottom(), frame->height() - 1);
    EXPECT_EQ(view.width(), frame->width());
}

TEST_F(AppTest, StartEmptiesTheTemporaryFolderAndThePresentationCache) {
    const fs::path outside = WriteRootFile("KEEP/outside.txt", "kept");
    WriteRootFile("TEMP/a.tmp");
    WriteRootFile("TEMP/no extension");
    WriteRootFile("TEMP/sub/inner.txt");
    fs::create_symlink(outside, root_ / "TEMP" / "link");
    WriteRootFile("ZVS/page.zvs");
    WriteRootFile("ZVS/PAGE2.ZVS");
    WriteRootFile("ZVS/cache.db");
    WriteRootFile("ZVS/page.zvsx");

    Start();

    std::vector<std::string> temp;
    for (const auto& entry : fs::directory_iterator(root_ / "TEMP")) {
        temp.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(temp, ElementsAre("sub")) << "sub-folders stay";
    EXPECT_TRUE(fs::exists(root_ / "TEMP" / "sub" / "inner.txt"));
    EXPECT_EQ(ReadFile(outside), "kept") << "a link is removed, never what it points at";
    EXPECT_FALSE(fs::exists(root_ / "ZVS" / "page.zvs"));
    EXPECT_FALSE(fs::exists(root_ / "ZVS" / "PAGE2.ZVS"));
    EXPECT_TRUE(fs::exists(root_ / "ZVS" / "cache.db"));
    EXPECT_TRUE(fs::exists(root_ / "ZVS" / "page.zvsx"));
}

TEST_F(AppTest, LaterStartsKeepTheMembersValues) {
    const fs::path voice = tmp_ / "My Voices";
    PresetString("Path", "SysDir", (tmp_ / "Elsewhere").string());
    PresetString("Path", "VoiceDir", voice.string());
    PresetDword("MENU NAVIGATOR", "Show", 1);
    PresetDword("MENU NAVIGATOR", "Width", 222);
    PresetString("Default Advs", "Login", "loginadv.jpg");
    PresetString("Default Advs", "Notice", "NOTICEADV.JPG");
    PresetDword("Connect Status", "Status", 5);
    PresetDword("Tree Font", "HEIGHT", static_cast<DWORD>(-20));
    PresetString("Services", "ConnectMode", "B");
    WriteRootFile("BIN/Version.Ini", "9901 and more");

    CLumoApp& app = Start();

    EXPECT_EQ(Profile("Path", "ExeDir"), (tmp_ / "Elsewhere" / "BIN").string()) << "folders follow SysDir";
    EXPECT_EQ(Profile("Prompt Voice", "Use"), "") << "sounds stay as they were when VoiceDir existed";
    EXPECT_EQ(Profile("Prompt Voice", "Start Wave File"), (voice / "Start.Wav").string());
    EXPECT_EQ(ProfileInt("MENU NAVIGATOR", "Show"), 1);
    EXPECT_EQ(ProfileInt("MENU NAVIGATOR", "Width"), 222);
    EXPECT_EQ(Profile("Default Advs", "Login"), "loginadv.gif");
    EXPECT_EQ(Profile("Default Advs", "Notice"), "NOTICEADV.JPG") << "the rewrite is case-sensitive";
    EXPECT_EQ(ProfileInt("Connect Status", "Status"), 0) << "reset at every start";
    EXPECT_EQ(ProfileInt("Tree Font", "HEIGHT"), -20);
    EXPECT_EQ(ProfileInt("Tree Font", "WEIGHT"), 12345) << "a font with a height is left whole";
    EXPECT_EQ(Profile("Services\\Enum\\1", "PPP_ID"), "") << "the store is written once";
    EXPECT_TRUE(app.GetMainFrame()->GetNavigatorBar().isVisible());
    EXPECT_THAT(sink_->Lines(), IsEmpty()) << "prompt sounds are off without \"Use\"";
}

TEST_F(AppTest, VersionFileShorterThanFourBytesGetsTheDefaultOverItsStart) {
    WriteRootFile("BIN/VERSION.INI", "12");
    Start();
    EXPECT_EQ(ReadFile(root_ / "BIN" / "VERSION.INI"), "9820");
    EXPECT_FALSE(fs::exists(root_ / "BIN" / "Version.Ini")) << "found without regard to case";

    WriteRootFile("BIN/VERSION.INI", "9901 and more");
    Start();
    EXPECT_EQ(g_pServiceManager->GetLocalVersion(), "9901");
    EXPECT_EQ(ReadFile(root_ / "BIN" / "VERSION.INI"), "9901 and more");
}

TEST_F(AppTest, DialUpProfileTakesThePortOfTheStandardModem) {
    struct Case {
        const char* description;
        const char* attachedTo;
        DWORD port;
    };
    // "표준 Veskaro 모뎀" in CP949
    const std::string standard = "\xC7\xA5\xC1\xD8 Veskaro \xB8\xF0\xB5\xA9";
    const Case cases[] = {
        {"other modem", "COM4", 1},
        {"standard", "COM3", 3},
        {"standard", "COM", 1},
        {"standard", "LPT", 1},
    };
    for (const Case& c : cases) {
        MakeApp();
        platform::ResetRegistryForTests();
        fs::remove_all(tmp_ / "registry");
        const std::string key = "System\\CurrentControlSet\\Services\\Class\\Modem\\0007";
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, key, "DriverDesc",
                                      std::string(c.description) == "standard" ? standard : c.description);
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, key, "AttachedTo", c.attachedTo);
        Start();
        for (const char* profile : {"1", "2"}) {
            const DWORD port = platform::ReadRegistryDword(
                HKEY_CURRENT_USER, std::string("Software\\Orvane\\LumoWin\\Services\\Enum\\") + profile,
                "\xC6\xF7\xC6\xAE", 0);
            EXPECT_EQ(port, c.port) << c.description << " " << c.attachedTo << " profile " << profile;
        }
    }
}

TEST_F(AppTest, LowDiskSpaceIsReportedAndTheStartGoesOn) {
    freeMegabytes_[root_ / "BIN"] = 12;
    freeMegabytes_[root_ / "WINDOWS"] = 12;
    CLumoApp& app = Start();
    EXPECT_THAT(ShownTexts(),
                ElementsAre(" 하드 디스크 /:에 사용가능한 용량이 너무 작습니다.\n Veskaro98이 사용중에 "
                            "오동작 할 수도 있습니다.\n 현재 사용가능 용량 \n\t\t /: 12M",
                            "LOGIN.BMP 파일을 찾을 수 없습니다"));
    EXPECT_EQ(platform::Cp949ToUtf8(prompts_->Shown().at(0).caption), "lumowin");
    EXPECT_NE(app.GetMainFrame(), nullptr);
}

TEST_F(AppTest, ExitStartsThePatchProgramOnlyWhenAPackageWaits) {
    Start();
    EXPECT_EQ(Stop(), 0);
    EXPECT_THAT(started_, IsEmpty());

    WriteRootFile("DOWN/VESK98_PATCH.EXE", "package");
    WriteRootFile("BIN/Mendrun2", "patcher");
    Start();
    EXPECT_EQ(Stop(), 0);
    EXPECT_THAT(started_, ElementsAre(root_ / "BIN" / "Mendrun2"));
    EXPECT_EQ(shutdownRequests_, 0);
}

TEST_F(AppTest, PowerOffChosenDuringTheSessionShutsDownAtExit) {
    Start();
    g_pServiceManager->RequestPowerOff();
    EXPECT_EQ(shutdownRequests_, 0) << "only at exit";
    Stop();
    EXPECT_EQ(shutdownRequests_, 1);
}

TEST_F(AppTest, ClosingTheFrameSavesItsPlacementAndResetsTheConnectStatus) {
    CLumoApp& app = Start();
    PresetDword("Connect Status", "Status", 1);
    app.GetMainFrame()->move(50, 60);
    app.GetMainFrame()->resize(700, 500);
    Stop();
    EXPECT_EQ(Profile("MainWnd", "WindowPos"), "0,1,-1,-1,-1,-1,50,60,750,560");
    EXPECT_EQ(ProfileInt("Connect Status", "Status"), 0);
    EXPECT_EQ(Profile("Default Advs", "Login"), "loginadv.gif") << "written back by the frame";
}

#ifdef LINKWARD_MODULE
TEST_F(AppTest, ViewHoldsTheDriverHiddenAndGoesOnWithoutAViewer) {
    ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(LINKWARD_MODULE)), S_OK);
    CLumoApp& app = Start();
    CLumoView* view = app.GetMainFrame()->GetActiveView();
    auto* driver = view->findChild<QWidget*>("32930", Qt::FindDirectChildrenOnly);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver, app.GetMainFrame()->m_wndLinkward.GetControl());
    EXPECT_FALSE(driver->isVisibleTo(view));
    EXPECT_EQ(app.GetMainFrame()->m_wndViewer.GetControl(), nullptr) << "no viewer module is installed";
    EXPECT_EQ(view->findChild<QWidget*>("32913"), nullptr);
}
#endif
