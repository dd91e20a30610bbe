// navigator_ctrl_test.cpp: the navigator control as the service-window library meets it:
// NAVIGATOR.OCX registered and created by class id in a recording host with a menu ring, driven by
// host letters, its dispatch ids, clicks and keys on the fake clock, offscreen. The tree with its
// pictures, a branch fetched by a single click, the double click, the pop-up while a service is
// current, the keys under a lock, the about box, and the control destroyed while it reads.
#include "controls/navigator/navi_popup.h"
#include "controls/navigator/navi_tree.h"
#include "controls/navigator/navigator_ctrl.h"
#include "controls/navigator/navigator_interface.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/service_host.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using lumo::test::ServiceControlHost;

std::string Fixture(const char* name) {
    std::ifstream file(lumo::test::SourcePath(std::string("controls/navigator/tests/data/") + name),
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string Page(const std::string& page, const std::string& items, int count) {
    return "<HD>" + page + "|" + page + "|" + page + ".|x|\r\n<ML>" + std::to_string(count) + "|0|1|\r\n" +
           items + "<END>\r\n";
}

// Runs what is queued (and what that queues) until nothing is left.
void Drain() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class NavigatorCtrlTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(lumo::test::StagedModule("NAVIGATOR.OCX")), S_OK);
        host.profile[{"Path", "ExeDir"}] = lumo::test::StageRoot() + "/BIN";
        host.resize(260, 420);
        ASSERT_EQ(host.Create(CLSID_NavigatorCtrl, QRect(0, 0, 260, 420)), S_OK);
        host.show();
        tree = Ctrl()->Tree();
        ASSERT_NE(tree, nullptr);
    }
    void TearDown() override {
        host.Destroy();
        ModuleTest::TearDown();
    }

    CNavigatorCtrl* Ctrl() { return dynamic_cast<CNavigatorCtrl*>(host.Control()); }
    void Letter(char letter, const std::string& text = "") {
        host.menuRing.Push(text);
        host.Call(NavigatorMethod::RecvMsg, LONG{WM_HOSTEVENT}, WPARAM(letter), LPARAM{0}, short{0});
        Drain();
    }
    CMenuItem* Top() {
        LPARAM top = 0;
        host.Call(NavigatorMethod::GetTopMenu).Get(&top);
        return reinterpret_cast<CMenuItem*>(top);
    }
    CMenuItem* Node(const char* page) { return Top()->FindItemByPageName(page); }
    QTreeWidgetItem* Item(const char* page) { return CNaviTree::ItemOf(Node(page)); }
    std::vector<std::string> Requests() {
        std::vector<std::string> out;
        for (const auto& request : host.requests) {
            out.push_back(std::string(1, request.letter) + " " + request.text);
        }
        return out;
    }
    std::vector<long> Services() {
        std::vector<long> types;
        for (const auto& event : host.EventsOf(ServiceEvent::EventCreateService)) {
            LONG type = 0;
            event.args[0].Get(&type);
            types.push_back(type);
        }
        return types;
    }
    void Mouse(QEvent::Type type, QTreeWidgetItem* item) {
        const QPoint at = tree->visualItemRect(item).center();
        QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &event);
    }
    // A single click, then the 300 ms it waits for a second one.
    void Click(QTreeWidgetItem* item) {
        Mouse(QEvent::MouseButtonPress, item);
        Mouse(QEvent::MouseButtonRelease, item);
        QTimer::singleShot(0, [this] { clock.Advance(CNaviTree::kClickWaitMs); });
        Drain();
    }
    void DoubleClick(QTreeWidgetItem* item) {
        Mouse(QEvent::MouseButtonPress, item);
        Mouse(QEvent::MouseButtonRelease, item);
        Mouse(QEvent::MouseButtonDblClick, item);
        Mouse(QEvent::MouseButtonRelease, item);
        Drain();
    }
    void Key(int key, QEvent::Type type = QEvent::KeyPress) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(tree, &event);
        Drain();
    }
    void Shot(const char* name) {
        host.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    platform::TestClock clock;
    platform::PromptRecorder prompts;
    ServiceControlHost host{kNavigatorControlId};
    CNaviTree* tree = nullptr;
};

TEST_F(NavigatorCtrlTest, TheSessionMenuBecomesATreeWithAPicturePerType) {
    // Placed inside its bar: 4 pixels in, 14 narrower and 9 shorter.
    EXPECT_EQ(Ctrl()->geometry(), QRect(4, 4, 246, 411));
    EXPECT_EQ(tree->geometry(), QRect(0, 0, 246, 411));
    EXPECT_EQ(tree->objectName(), "300");

    Letter('E', Fixture("session_top.txt"));
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    // Menus first, then the other types in byte order.
    std::vector<std::string> order;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        order.push_back(CNaviTree::NodeOf(tree->topLevelItem(i))->m_strPage);
    }
    // The root was not asked for: its children keep the host's order.
    EXPECT_EQ(order, (std::vector<std::string>{"TOP.NEWS", "TOP.GAME", "TOP.BBS", "TOP.55", "TOP.NOTICE",
                                               "TOP.CHAT", "TOP.WEB"}));
    EXPECT_EQ(tree->PictureOf(Item("TOP.NEWS")), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(tree->PictureOf(Item("TOP.BBS")), (std::pair<int, int>{10, 11}));
    EXPECT_EQ(tree->PictureOf(Item("TOP.55")), (std::pair<int, int>{18, 19}));
    EXPECT_EQ(tree->PictureOf(Item("TOP.CHAT")), (std::pair<int, int>{2, 3}));
    EXPECT_FALSE(Item("TOP.WEB")->icon(0).isNull());
    EXPECT_EQ(Item("TOP.NEWS")->text(0), QString::fromUtf8("뉴스"));
    EXPECT_TRUE(host.loggedIn);
    EXPECT_TRUE(host.menuRing.Bytes().empty());
    Shot("navigator_session_menu.png");

    // Any other message than the host event does nothing.
    host.menuRing.Push(Fixture("session_top.txt"));
    host.Call(NavigatorMethod::RecvMsg, LONG{WM_TERMDATA}, WPARAM{'F'}, LPARAM{0}, short{1});
    Drain();
    EXPECT_EQ(tree->topLevelItemCount(), 7);
    EXPECT_FALSE(host.menuRing.Bytes().empty());
}

// A label the narrow bar cuts off shows whole in a tip where the mouse rests; a whole one shows none.
TEST_F(NavigatorCtrlTest, ALabelCutOffShowsWholeInATip) {
    Letter('E', Fixture("session_top.txt"));
    // The bar narrows: the control places itself in it again.
    host.resize(90, 420);
    Ctrl()->resize(10, 10);
    Drain();
    const auto tipAt = [&](QTreeWidgetItem* item) {
        const QPoint at = tree->visualItemRect(item).topLeft() + QPoint(2, 2);
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &help);
        return help.isAccepted() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(Item("TOP.55")), QString::fromUtf8("어린이 세상"));
    EXPECT_EQ(tipAt(Item("TOP.NEWS")), QString());
    QToolTip::hideText();
}

TEST_F(NavigatorCtrlTest, ASingleClickFetchesAnUnloadedBranchWhichTheAnswerExpands) {
    Letter('E', Fixture("session_top.txt"));
    Click(Item("TOP.NEWS"));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"C TOP.NEWS"}));
    EXPECT_TRUE(host.LockHeld(11));
    Letter('E', Page("TOP.NEWS", "L|TODAY|Today|T.LST|0|0|||\r\nM|ECON|Economy||0|0|||\r\n", 2));
    QTreeWidgetItem* news = Item("TOP.NEWS");
    EXPECT_TRUE(news->isExpanded());
    ASSERT_EQ(news->childCount(), 2);
    // The menu goes first among the children.
    EXPECT_EQ(CNaviTree::NodeOf(news->child(0))->m_strPage, "TOP.NEWS.ECON");
    EXPECT_EQ(tree->PictureOf(news), (std::pair<int, int>{1, 1}));
    EXPECT_FALSE(host.LockHeld(11));
    // No node was current: the host hears 'W'.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"C TOP.NEWS", "W "}));
    EXPECT_TRUE(Services().empty());
    Shot("navigator_branch_loaded.png");

    // A click on the expanded branch closes it again.
    Click(news);
    EXPECT_FALSE(news->isExpanded());
    EXPECT_EQ(tree->PictureOf(news), (std::pair<int, int>{0, 0}));
}

TEST_F(NavigatorCtrlTest, TwoClicksWithinTheWaitAreOneDoubleClick) {
    Letter('E', Fixture("session_top.txt"));
    // A double click on a list node asks for its service; the single click's action never runs.
    DoubleClick(Item("TOP.BBS"));
    EXPECT_EQ(Services(), (std::vector<long>{1}));
    EXPECT_TRUE(Requests().empty());
    // A double click on an unloaded menu fetches and opens it.
    DoubleClick(Item("TOP.GAME"));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"C TOP.GAME"}));
}

TEST_F(NavigatorCtrlTest, WithAServiceCurrentAClickShowsThePopupWhoseButtonGoesBack) {
    Letter('E', Fixture("session_top.txt"));
    Click(Item("TOP.NEWS"));
    Letter('E', Page("TOP.NEWS", "L|TODAY|Today|T.LST|0|0|||\r\nM|ECON|Economy||0|0|||\r\n", 2));
    DoubleClick(Item("TOP.NEWS.TODAY"));
    ASSERT_EQ(Services(), (std::vector<long>{1}));
    Letter('7');

    Click(Item("TOP.GAME"));
    CNaviPopup* popup = tree->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(150, 50));
    EXPECT_EQ(popup->objectName(), "255");
    EXPECT_EQ(Requests().size(), 2u) << "the click did not navigate";
    popup->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/navigator_popup.png"));
    // Left alone, it goes after two seconds.
    clock.Advance(CNaviPopup::kLifetimeMs);
    Drain();
    EXPECT_EQ(tree->Popup(), nullptr);

    // Its button pressed on the current service node: back to the parent menu.
    Click(Item("TOP.NEWS.TODAY"));
    ASSERT_NE(tree->Popup(), nullptr);
    QPushButton* button = tree->Popup()->findChild<QPushButton*>("239");
    ASSERT_NE(button, nullptr);
    button->click();
    Drain();
    EXPECT_EQ(tree->Popup(), nullptr);
    EXPECT_EQ(Services(), (std::vector<long>{1, 0}));
    EXPECT_EQ(host.moves, (std::vector<std::string>{}));
    EXPECT_EQ(Ctrl()->Navigator().Current(), Node("TOP.NEWS"));
    EXPECT_EQ(Node("TOP.NEWS")->m_nNaviFlag, FALSE);
}

TEST_F(NavigatorCtrlTest, KeysDoNothingUnderALockAndArrowsSideways) {
    Letter('E', Fixture("session_top.txt"));
    tree->setCurrentItem(Item("TOP.BBS"));
    host.locks[9] = 1;
    Key(Qt::Key_Return);
    Key(Qt::Key_Return, QEvent::KeyRelease);
    Key(Qt::Key_Down);
    EXPECT_TRUE(Services().empty());
    EXPECT_EQ(tree->currentItem(), Item("TOP.BBS"));
    host.locks[9] = 0;
    Key(Qt::Key_Left);
    Key(Qt::Key_Right);
    EXPECT_EQ(tree->currentItem(), Item("TOP.BBS"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(Services().empty()) << "Enter acts when it is released";
    Key(Qt::Key_Return, QEvent::KeyRelease);
    EXPECT_EQ(Services(), (std::vector<long>{1}));
    Letter('7');
    // Escape goes back to the parent menu.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Services(), (std::vector<long>{1, 0}));
    EXPECT_EQ(Ctrl()->Navigator().Current(), Top());
}

TEST_F(NavigatorCtrlTest, TheAboutBoxShowsItsNameAndCloses) {
    std::string title;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            title = box->windowTitle().toStdString();
            box->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/navigator_about.png"));
            box->close();
        }
    });
    host.Call(DISPID_ABOUTBOX);
    EXPECT_EQ(title, "About Navigator Control");
}

TEST_F(NavigatorCtrlTest, TheControlDestroyedWhileItReadsLeavesTheRestPending) {
    host.menuRing.Push("<HD>TOP|TOP|TOP.|\r\nM|A|a||0|0|||\r\n");
    QTimer::singleShot(0, [this] { host.Destroy(); });
    host.Call(NavigatorMethod::RecvMsg, LONG{WM_HOSTEVENT}, WPARAM{'E'}, LPARAM{0}, short{1});
    EXPECT_EQ(host.Control(), nullptr);
    Drain();
    EXPECT_FALSE(host.menuRing.Bytes().empty());
}

} // namespace
