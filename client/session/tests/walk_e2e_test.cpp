// walk_e2e_test.cpp: one member's session through the whole menu of the test host's preset (the
// session `scripts/run` plays), in the real client with every staged control module installed in its
// program folder, headless: the member logs in through the connect dialog, opens every service from
// its node in the real navigator in turn, and ends with the disconnect button "접속종료": the basket
// question and the end notice reach the host. Each service's frame is saved as a picture in the test's output
// folder, screenshots/walk/ under the build folder.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ctrl.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "platform/web/tests/engine_test_program.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QMouseEvent>
#include <QTreeWidget>
#include <filesystem>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

class WalkRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::test::kWebEnginePrepared);
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // A member's install: every staged control module with its resources in the program folder, the
    // pictures and sounds in their folders; then the login.
    void LogIn(TestHost& host) {
        // The member keeps the navigator bar shown (a first start hides it).
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        PutNavigatorInProgramFolder();
        for (const auto& entry : fs::directory_iterator(lumo::test::StageRoot() + "/BIN")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".OCX" && name != "NAVIGATOR.OCX") {
                InstallModule(entry.path().stem().string());
            }
        }
        CopyPicturesAndSounds();
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    // A branch of the navigator opened by a click, once its children are there. The start page may
    // open again meanwhile and hold the frame: the member clicks again once it is free.
    void Expand(TestHost& host, const char* page) {
        const bool expanded = PumpUntil(
            [&] {
                QTreeWidgetItem* item = NavigatorItem(page);
                if (item == nullptr || (item->childCount() > 0 && item->isExpanded())) {
                    return item != nullptr;
                }
                if (!g_pServiceManager->IsBusy()) {
                    ClickNode(item);
                    PumpUntil([&] { return item->childCount() > 0 && item->isExpanded(); }, 3000);
                }
                return item->childCount() > 0 && item->isExpanded();
            },
            60000);
        ASSERT_TRUE(expanded) << page << host.Diagnostics();
    }

    // The member double-clicks the service's node; its service becomes the current one and the host
    // has been asked for its page. The frame is then saved as a picture.
    void Visit(TestHost& host, const std::string& page) {
        CServiceManager* manager = g_pServiceManager;
        // A branch the navigator folded when the last service ended is opened again.
        const std::string parent = page.substr(0, page.rfind('.'));
        if (parent != "TOP" && !PumpUntil([&] { return NavigatorItem(page.c_str()) != nullptr; }, 2000)) {
            ASSERT_NO_FATAL_FAILURE(Expand(host, parent.c_str()));
        }
        // It becomes the current service, or at least its move command reaches the host (a service
        // the preset host does not serve may end again at once, its node given back to the
        // navigator). The start page may open again meanwhile and hold the frame: the member
        // double-clicks again once it is free.
        const auto opened = [&] {
            return manager->m_pCurrentItem == NavigatorNode(page.c_str()) ||
                   host.Saw("REQUEST N " + HostHex(page));
        };
        ASSERT_TRUE(PumpUntil(
            [&] {
                if (!opened() && !manager->IsBusy() && NavigatorItem(page.c_str()) != nullptr) {
                    DoubleClickNode(NavigatorItem(page.c_str()));
                    PumpUntil(opened, 3000);
                }
                return opened();
            },
            60000))
            << page << host.Diagnostics();
        // What the service asks for first has been answered (or the lock has run out).
        PumpUntil([&] { return !manager->IsBusy(); }, 30000);
        DrainEvents();
        const fs::path folder = fs::path(lumo::test::ScreenshotDir()) / "walk";
        fs::create_directories(folder);
        EXPECT_TRUE(frame_->grab().save(QString::fromStdString((folder / (page + ".png")).string()))) << page;
    }

    // The frame's tool bar button of a command, clicked; or the command taken from the menu.
    void ClickToolButton(UINT command) {
        for (QWidget* widget : frame_->findChildren<QWidget*>()) {
            auto* bar = dynamic_cast<CToolBarCtrl*>(widget);
            if (bar == nullptr) {
                continue;
            }
            const int index = bar->CommandToIndex(command);
            QRect rect;
            if (index < 0 || !bar->GetItemRect(index, &rect)) {
                continue;
            }
            const QPointF at = rect.center();
            QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &press);
            QCoreApplication::sendEvent(bar, &release);
            return;
        }
        // The button is not laid out (the bar is narrower than the window's width): the member takes
        // the same command from the menu ("Veskaro 접속종료", Ctrl+K).
        frame_->PostMessage(WM_COMMAND, command, 0);
    }
};

TEST_F(WalkRoadTest, EveryServiceOfTheMenuOpensInTurnAndTheMemberDisconnects) {
    TestHost host(hostframe::kConnTcp, "[]", {"--login-preset"});
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    frame_->show();
    ASSERT_NO_FATAL_FAILURE(Expand(host, "TOP.SVC"));
    ASSERT_NO_FATAL_FAILURE(Expand(host, "TOP.MAIL"));
    ASSERT_NO_FATAL_FAILURE(Expand(host, "TOP.NEWS"));

    // The web page and the web service are left out: the web engine, loaded here with every module
    // the install step registers, fails in its first profile in this program. The mailboxes come
    // late: the preset host's mailbox keeps taking the requests of the services after it.
    const std::vector<std::string> services = {
        "TOP.BBS",          "TOP.NOTICE",     "TOP.NEWS.TODAY",   "TOP.SVC.PDS",     "TOP.SVC.FORUM",
        "TOP.SVC.FLOG",     "TOP.SVC.FWAIT",  "TOP.SVC.MBBS",     "TOP.SVC.GIBO",    "TOP.SVC.KWD",
        "TOP.SVC.NEWSLIST", "TOP.SVC.SONG",   "TOP.SVC.SONGLIST", "TOP.SVC.TESUJI",  "TOP.SVC.RERIV",
        "TOP.MAIL.RMAIL",   "TOP.MAIL.WMAIL", "TOP.MAIL.IRMAIL",  "TOP.MAIL.IWMAIL", "TOP.CHAT",
    };
    for (const std::string& page : services) {
        ASSERT_NO_FATAL_FAILURE(Visit(host, page));
    }

    // "접속종료": the basket is asked about (the host finds it empty) and the end notice's frame is
    // asked for; the member's answer in it would log out ("BYE|").
    ASSERT_TRUE(PumpUntil([] { return !g_pServiceManager->IsBusy(); }, 30000)) << host.Diagnostics();
    ClickToolButton(ID_DISCONNECT);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST U " + HostHex("BBYE|")); }, 30000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("ZVS D ENDLOGO.ZVS"); }, 30000)) << host.Diagnostics();
    DrainEvents();
    frame_->grab().save(
        QString::fromStdString((fs::path(lumo::test::ScreenshotDir()) / "walk" / "disconnect.png").string()));
}

} // namespace
