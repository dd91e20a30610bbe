// navigator_e2e_test.cpp: the client with the real service-window library, the real navigator
// (NAVIGATOR.OCX) and the real communication driver, started headless against the test host's menu
// service over loopback TCP. The member browses the session's menu: a branch fetched by a click, a
// list service asked for by a double click, a menu that waits for the host's start letter, a Go-name
// node, a typed Go name walked through the tree, the pop-up while a service is current, the about
// box; the host checks every request and the test looks at the tree and the service manager. The Go
// name goes into the Go box as the member types it.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/service_wnd.h"
#include "platform/com/class_store.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

class NavigatorRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // The client with the library and the navigator (and its pictures) in its program folder.
    void LogIn(TestHost& host) {
        // The member keeps the navigator bar shown (a first start hides it).
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        PutNavigatorInProgramFolder();
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    CMenuItem* Node(const char* page) { return NavigatorNode(page); }
    QTreeWidget* Tree() { return NavigatorTree(); }
    QTreeWidgetItem* Item(const char* page) { return NavigatorItem(page); }
    void Click(QTreeWidgetItem* item) { ClickNode(item); }
    void DoubleClick(QTreeWidgetItem* item) { DoubleClickNode(item); }
    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }
    bool SlotFree(int slot) { return g_pServiceManager->Status().SlotCount(slot) <= 0; }
};

TEST_F(NavigatorRoadTest, TheMemberBrowsesTheHostsMenuInTheNavigator) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"serve_menu": {"until": {"letter": "q", "text": "BKIT9830.CAB|"}}},
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.GAME"}}},
        {"event": "started"},
        {"serve_menu": {"until": {"letter": "G", "text": "TODAY"}}},
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"}}},
        {"event": "started"},
        {"serve_menu": {}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;

    // The navigator is registered, made and shown; the session's menu becomes its tree.
    CLSID clsid;
    EXPECT_TRUE(SUCCEEDED(CLSIDFromProgID("NAVIGATOR.NavigatorCtrl.1", &clsid)));
    ASSERT_TRUE(PumpUntil([&] { return Tree() != nullptr && Tree()->topLevelItemCount() == 7; }, 20000))
        << host.Diagnostics();
    frame_->show();
    DrainEvents();
    EXPECT_TRUE(Tree()->isVisible());
    EXPECT_TRUE(frame_->GetNavigatorBar().isVisible());
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
        EXPECT_FALSE(Tree()->topLevelItem(i)->icon(0).isNull()) << i;
    }
    EXPECT_EQ(Item("TOP.NEWS")->text(0), QString::fromUtf8("뉴스"));
    EXPECT_EQ(Node("TOP.55")->m_strType, "T");
    Shot("navigator_e2e_session_menu.png");

    // A single click on an unloaded menu asks for its page; the answer expands the branch. (While
    // the host is asked for something, the frame keeps its bars disabled.)
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000));
    Click(Item("TOP.NEWS"));
    ASSERT_TRUE(PumpUntil(
        [&] { return Item("TOP.NEWS")->childCount() == 2 && Item("TOP.NEWS")->isExpanded(); }, 20000))
        << host.Diagnostics();
    Shot("navigator_e2e_branch.png");

    // A double click on a list node asks for the board control.
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000));
    DoubleClick(Item("TOP.BBS"));
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.BBS"); }, 20000));

    // The next menu opened sends its page, waits for the host's start letter, then opens.
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000));
    DoubleClick(Item("TOP.GAME"));
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.GAME"); }, 20000))
        << host.Diagnostics();

    // A Go-name node goes to its name: the host's path for "KID" leads back to the games.
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000));
    DoubleClick(Item("TOP.55"));
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST G " + HostHex("KID")); }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.GAME"); }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy() && SlotFree(11); }, 20000));

    // A Go name typed into the Go box: its path runs through the tree and opens the target without
    // asking.
    frame_->show();
    DrainEvents();
    TypeGo("today");
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.NEWS.TODAY"); }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return SlotFree(11) && !manager->IsBusy(); }, 20000));

    // With the list service current, a click shows the pop-up; its button goes back to the menu.
    Click(Item("TOP.NEWS.TODAY"));
    QWidget* popup = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            popup = Tree()->findChild<QWidget*>("255");
            return popup != nullptr && popup->isVisible();
        },
        20000));
    popup->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/navigator_e2e_popup.png"));
    Shot("navigator_e2e_popup_frame.png");
    popup->findChild<QPushButton*>("239")->click();
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.NEWS"); }, 20000))
        << host.Diagnostics();

    // The about box.
    std::string title;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle().toStdString();
            box->grab().save(
                QString::fromStdString(lumo::test::ScreenshotDir() + "/navigator_e2e_about.png"));
            box->close();
        }
    });
    frame_->GetNavigatorProxy()->AboutBox();
    EXPECT_EQ(title, "About Navigator Control");

    EXPECT_THAT(ShownTexts(), ::testing::IsEmpty());

    // The member leaves; the host has served everything.
    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;

    const auto at = [&](const std::string& line) { return log.find(line); };
    EXPECT_NE(at("REQUEST C " + HostHex("TOP.NEWS")), std::string::npos) << log;
    EXPECT_NE(at("REQUEST q " + HostHex("BKIT9830.CAB|")), std::string::npos) << log;
    // The game menu: its page asked for, then sent as a move, the start awaited, then the menu shown.
    const auto move = at("REQUEST N " + HostHex("TOP.GAME"));
    const auto started = at("EVENT started");
    ASSERT_NE(move, std::string::npos) << log;
    EXPECT_LT(at("REQUEST C " + HostHex("TOP.GAME")), move);
    EXPECT_LT(move, started);
    // The Go: no menu page asked for after it; going back from the list waited for its start.
    const auto go = at("REQUEST G " + HostHex("TODAY"));
    ASSERT_NE(go, std::string::npos) << log;
    EXPECT_EQ(log.find("REQUEST C ", go), std::string::npos) << log;
    EXPECT_NE(log.find("REQUEST N " + HostHex("TOP.NEWS"), go), std::string::npos) << log;
}

// The menu `scripts/run` shows (the test host's preset session): every service of the client is a
// node of the real navigator, and a Go name typed into the Go box walks the tree to its node.
TEST_F(NavigatorRoadTest, ThePresetMenuOffersEveryServiceAndAGoReachesItsNode) {
    TestHost host(hostframe::kConnTcp, "[]", {"--login-preset"});
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    frame_->show();
    ASSERT_TRUE(PumpUntil([&] { return Tree() != nullptr && Tree()->topLevelItemCount() == 9; }, 20000))
        << host.Diagnostics();
    ASSERT_NE(Node("TOP.SVC"), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000));
    Click(Item("TOP.SVC"));
    ASSERT_TRUE(PumpUntil([&] { return Item("TOP.SVC")->childCount() == 14; }, 20000)) << host.Diagnostics();
    const struct {
        const char* page;
        const char* type;
        const char* script;
    } services[] = {
        {"TOP.BBS", "L", "BBS.LST"},
        {"TOP.NOTICE", "D", ""},
        {"TOP.CHAT", "A", "###CHAT.EXE"},
        {"TOP.WEB", "H", "http://www.veskaro.example/"},
        {"TOP.55", "T", ""},
        {"TOP.SVC.PDS", "L", "PDS.IDX"},
        {"TOP.SVC.FORUM", "L", "FORUM.OPEN"},
        {"TOP.SVC.FLOG", "L", "FORUM.LOG"},
        {"TOP.SVC.FWAIT", "L", "FORUM.WAIT"},
        {"TOP.SVC.MBBS", "L", "FORUM.MBBS"},
        {"TOP.SVC.GIBO", "L", "BADUKREVIEW"},
        {"TOP.SVC.KWD", "A", "KWD1.X"},
        {"TOP.SVC.NEWSLIST", "A", "NEWS"},
        {"TOP.SVC.SONG", "A", "MBANG.ZVS"},
        {"TOP.SVC.SONGLIST", "A", "MBANG1.ZVS"},
        {"TOP.SVC.RERIV", "A", "###RERIV.EXE"},
        {"TOP.SVC.TESUJI", "A", "###TESUJI.EXE"},
        {"TOP.SVC.WWWSVC", "A", "###WWWPPP.EXE"},
        {"TOP.SVC.TERM", "P", "TERM"},
    };
    for (const auto& service : services) {
        const CMenuItem* node = Node(service.page);
        ASSERT_NE(node, nullptr) << service.page;
        EXPECT_EQ(node->m_strType, service.type) << service.page;
        EXPECT_EQ(node->m_strScript, service.script) << service.page;
    }
    Shot("navigator_e2e_preset_menu.png");

    // The file room by its Go name: the host's path leads the navigator to the node, which asks for
    // the list service.
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy(); }, 20000));
    DrainEvents();
    TypeGo("pds");
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.SVC.PDS"); }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("REQUEST G " + HostHex("PDS"))) << host.Diagnostics();
}

} // namespace
