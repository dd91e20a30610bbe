// webleaf_e2e_test.cpp: the browser host control in the real client against the test host's pages
// (tests/host/host_web.py), over the real driver, service-window library and web engine, headless.
// The recording navigator opens a host page: the host sends the page and, asked one at a time, its
// pictures, which the driver writes into the picture folder with the page's stamp; the page shows
// them. A web address then opens in web mode from the Go box. Both builds run: the installed
// browser's version makes the install check put WEBLEAF40 or WEBLEAF30 in place as HTML.OCX.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "controls/linkward/host_frame.h"
#include "controls/webleaf/webleaf_interface.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/files_dialog.h"
#include "platform/registry/registry_values.h"
#include "platform/web/tests/engine_test_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "veskutil/browserversion.h"
#include "veskutil/fileversion.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include "client/shell/go/go_address_table.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QWebEngineView>
#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

// The parameter is the build the installed browser calls for.
class WebleafRoadTest : public HostRoadTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::test::kWebEnginePrepared);
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        // The install check puts the build that fits the browser in place as HTML.OCX.
        for (const char* module : {"WEBLEAF40.OCX", "WEBLEAF30.OCX"}) {
            platform::UnregisterServer(lumo::test::StageRoot() + "/BIN/" + module);
        }
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
    void LogIn(TestHost& host) {
        StartFor(host);
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder_ / "NAVIGATOR.OCX");
        for (const char* module : {"WEBLEAF40.OCX", "WEBLEAF30.OCX"}) {
            fs::copy_file(lumo::test::StageRoot() + "/BIN/" + module, programFolder_ / module);
        }
        // A browser between 4.70.1215 and 4.72.0 takes the older build, without a warning.
        platform::WriteRegistryString(HKEY_LOCAL_MACHINE, veskutil::kBrowserKey, "Version",
                                      GetParam() == 30 ? "4.71.1712" : veskutil::kDefaultBrowserVersion);
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    RecordingControl* Navigator() {
        navigators_ = &RecordingStateOf("NAVIGATOR.OCX");
        PumpUntil([&] { return navigators_->Find("CNavigator") != nullptr; }, 20000);
        return navigators_->Find("CNavigator");
    }
    QWebEngineView* View() {
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive()) {
            return nullptr;
        }
        return manager->m_pServiceWnd->findChild<QWebEngineView*>();
    }
    // The answer of a script run in the shown page, as text ("" while there is none).
    std::string Evaluate(const QString& script) {
        QWebEngineView* view = View();
        if (!view) {
            return {};
        }
        // The answer may come after this call has given up on it.
        auto answer = std::make_shared<std::optional<std::string>>();
        view->page()->runJavaScript(
            script, [answer](const QVariant& result) { *answer = result.toString().toStdString(); });
        PumpUntil([&] { return answer->has_value(); }, 5000);
        return answer->value_or("");
    }
    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/webleaf" +
                                                   std::to_string(GetParam()) + "_" + name));
    }
    // The control file in place and the file its class is registered to.
    void ExpectBuildInPlace() {
        CFileVersion version;
        ASSERT_TRUE(version.Open((programFolder_ / "HTML.OCX").string()));
        EXPECT_EQ(version.QueryValue("FileVersion"), "98, 30, " + std::to_string(GetParam()) + ", 3");
        std::string module;
        ASSERT_EQ(platform::FindInprocServer(CLSID_HtmlCtrl, &module), S_OK);
        EXPECT_TRUE(fs::equivalent(module, programFolder_ / "HTML.OCX")) << module;
    }

    RecordingState* navigators_ = nullptr;
};

TEST_P(WebleafRoadTest, AHostPageComesWithItsPicturesAndAWebAddressOpens) {
    TempFolder site;
    std::ofstream(site.path() / "news.htm")
        << "<html><body background=\"/img/bg.png\" style=\"font-family: sans-serif\">"
           "<h1>Veskaro news</h1><table background=\"/img/tile.png\"><tr><td>today</td></tr></table>"
           "<p><img src=\"/img/red.png\" width=\"120\" height=\"80\"> <img src=\"/img/blue.png\" "
           "width=\"120\" height=\"80\"></p><a id=\"up\" "
           "href=\"orvane://%E2%86%91/\">upload</a></body></html>";
    const std::vector<std::pair<const char*, QRgb>> pictures{{"bg.png", qRgb(250, 245, 220)},
                                                             {"tile.png", qRgb(200, 230, 200)},
                                                             {"red.png", qRgb(220, 30, 30)},
                                                             {"blue.png", qRgb(30, 60, 220)}};
    std::string files = R"("news.htm": ")" + (site.path() / "news.htm").string() + "\"";
    for (const auto& [name, colour] : pictures) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        const fs::path file = site.path() / name;
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
        files += std::string(R"(, "/img/)") + name + R"(": ")" + file.string() + "\"";
    }
    // The host reports itself ready after the memo component request, which frees the lock that
    // request took: the older build asks for no picture while the lock is held.
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"}, {"event": "ready"},
        {"web": {"hints": ["WEBPAGE", "WWW"], "stamp": "0612010000", "files": {)" +
                                           files + R"(}}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("b';***'"); }, 20000)) << host.Diagnostics();

    CMenuItem page;
    page.m_strPage = "news.htm";
    navigator->Raise(403, {Variant(4), Variant(reinterpret_cast<long>(page.m_strPage.c_str())),
                           Variant(reinterpret_cast<long>(&page))});
    ASSERT_TRUE(PumpUntil([&] { return View() != nullptr; }, 20000)) << host.Diagnostics();
    ExpectBuildInPlace();
    g_pServiceManager->SendMoveCommand("WEBPAGE");
    const std::string imageOn = app_->GetProfileString("Path", "ImageOnDir", "");
    // A page that reloads answers nothing meanwhile: the first full answer counts.
    bool arrived = false;
    PumpUntil(
        [&] {
            return arrived = arrived || Evaluate("Array.from(document.images).filter(i => i.complete && "
                                                 "i.naturalWidth == 40).length") == "2";
        },
        60000);
    if (!arrived) {
        std::string log;
        host.Finish(&log);
        std::ifstream shown(fs::path(imageOn) / "news.htm");
        std::string held;
        for (int slot = 0; slot < CAppStatus::kSlotCount; ++slot) {
            held += std::to_string(g_pServiceManager->Status().SlotCount(slot)) + " ";
        }
        FAIL() << Evaluate(
                      "document.location.href + ' ' + Array.from(document.images).map(i => i.src + ':' + "
                      "i.naturalWidth).join(',')")
               << "\nslots " << held << "\n"
               << std::string(std::istreambuf_iterator<char>(shown), {}) << "\n"
               << log;
    }
    // Background pictures may still be on their way when the page's own pictures are shown.
    const auto allStored = [&] {
        return std::all_of(pictures.begin(), pictures.end(), [&](const auto& picture) {
            return fs::exists(fs::path(imageOn) / picture.first);
        });
    };
    PumpUntil(allStored, 20000);
    for (const auto& [name, colour] : pictures) {
        EXPECT_TRUE(fs::exists(fs::path(imageOn) / name)) << name;
    }
    std::ifstream stamp(app_->GetProfileString("Path", "TimeDir", "") + "/news.ltm");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stamp), {}), "061201000000");
    PumpUntil([] { return false; }, 1000);
    Shot("e2e_host_page.png");

    // The upload link: the files chosen go to the host as one list under 'R'.
    const std::vector<std::string> chosen{(site.path() / "a.txt").string(), (site.path() / "b.txt").string()};
    platform::SetFilesOpenHook(
        [&](QWidget*, const platform::FileOpenRequest&) { return std::optional(chosen); });
    Evaluate("document.getElementById('up').click(); 1");
    PumpUntil([] { return false; }, 1500);
    platform::SetFilesOpenHook({});

    // A web address typed in the Go box opens in web mode from the web service's node.
    QProcess server;
    server.setWorkingDirectory(QString::fromStdString(lumo::test::SourcePath("platform/web/tests/pages")));
    server.start("python3", {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1"});
    QString banner;
    ASSERT_TRUE(PumpUntil(
        [&] {
            banner += QString::fromUtf8(server.readAllStandardOutput());
            return banner.contains(QLatin1String("port "));
        },
        10000));
    const std::string address =
        "http://127.0.0.1:" + QRegularExpression("port (\\d+)").match(banner).captured(1).toStdString() +
        "/a.html";
    delete g_pServiceManager->m_pGoAddressTable;
    g_pServiceManager->m_pGoAddressTable = new CGoAddressTable;
    std::ofstream(programFolder_ / "ZEDEDO.DAT").close();
    ASSERT_TRUE(g_pServiceManager->m_pGoAddressTable->Load(programFolder_ / "ZEDEDO.DAT"));
    // The web runs over the line itself here, not over a dial-up connection switched from it.
    app_->WriteProfileString("Services", "ConnectMode", "L");
    frame_->SetGoBoxText(address);
    CMenuItem web;
    web.m_strPage = "WWW";
    web.m_strScript = "###WWWPPP.EXE";
    navigator->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(web.m_strPage.c_str())),
                           Variant(reinterpret_cast<long>(&web))});
    bool opened = false;
    PumpUntil([&] { return opened = opened || Evaluate("document.title") == "Page A"; }, 30000);
    server.kill();
    server.waitForFinished();
    ASSERT_TRUE(opened) << Evaluate("document.location.href") << " view " << (View() != nullptr) << " box "
                        << frame_->GetGoBoxText() << " shown " << ::testing::PrintToString(ShownTexts())
                        << " mode " << app_->GetProfileString("Services", "ConnectMode", "-");
    PumpUntil([] { return false; }, 1000);
    Shot("e2e_web_address.png");
    g_pServiceManager->SendMoveCommand("END1");

    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    for (const char* request :
         {"SENT news.htm", "SENT bg.png", "SENT tile.png", "SENT red.png", "SENT blue.png"}) {
        EXPECT_THAT(log, ::testing::HasSubstr(request));
    }
    noticeCloser_.stop();
}

INSTANTIATE_TEST_SUITE_P(Builds, WebleafRoadTest, ::testing::Values(40, 30),
                         [](const ::testing::TestParamInfo<int>& build) {
                             return "WEBLEAF" + std::to_string(build.param);
                         });

} // namespace
