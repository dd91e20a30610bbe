// teardown_e2e_test.cpp: the end of the client with services open, against the test host. With the
// recording navigator standing in for the menu, the messenger opens, and the presentation page, a
// board list, the chat and the mailbox (the real modules) open in turn; then the client ends one way
// or another (the close box, a quit signal, the loss of the display). Each way the services go in
// their order while every module is whole, the messenger goes with the client, nothing reports a lost
// line or waits for a click, and the settings are saved, all under the sanitizers; a service whose
// host keeps it from ending does not keep the client. The member's own road goes through the test
// host's preset session (what `scripts/run` starts) and the real navigator: logged in, every kind of
// service it serves opens in turn by its Go name, and the client ends each way, the exit question
// (from the menu or the close box) answered with "end at once"; a guest's hurried moves through the
// mail end in a quit signal without a crash.
#include "client/shell/tests/app_fixture.h"

#include "client/session/host_dialogs/logout_dlg.h"
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/quit_signals.h"
#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ids.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/control.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gmock/gmock.h>

namespace {

// The host's welcome and the member's login, the start of every scripted session here.
const char kLogin[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";
// A session that only acknowledges what the services ask.
const std::string kScript = std::string(kLogin) + R"(
    {"event": "ready"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"serve": true}])";

// The way the client ends.
enum class End { CloseBox, QuitSignal, DisplayLost, MenuExit };

// A service the navigator opens: the request type, and the node's type, page and script.
struct Kind {
    int type;
    const char* nodeType;
    const char* page;
    const char* script;
};
const Kind kPresentation{0, "M", "TOP", "TOP.ZVS"};
const Kind kBoard{1, "L", "TOP.BBS2", "BBS2.LST"};
const Kind kChat{2, "A", "TOP.CHAT", "###CHAT.EXE"};
const Kind kMail{2, "A", "MAIL.1", "POSTLY"};

std::function<void()> gOnQuit;

// What every way of ending the client needs.
class EndRoadTest : public HostRoadTest {
protected:
    static QWidget* Messenger() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "130" && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // The member opens the pop-up that holds a command (its items take their state) and picks it.
    void PickFromMenu(UINT id) {
        for (QMenu* popup : frame_->GetMenuBar()->findChildren<QMenu*>()) {
            if (QAction* item = popup->findChild<QAction*>(QString::number(id))) {
                emit popup->aboutToShow();
                ASSERT_TRUE(item->isEnabled()) << "the command " << id << " is greyed";
                item->trigger();
                return;
            }
        }
        FAIL() << "no menu item " << id;
    }

    // The way the main program answers a quit signal.
    void SendQuitSignal() {
        const QPointer<CMainFrame> frame = frame_;
        InstallQuitSignals([] {
            if (gOnQuit) {
                gOnQuit();
            }
        });
        gOnQuit = [frame] {
            if (frame) {
                frame->CloseOnSignal();
            }
        };
        std::raise(SIGTERM);
    }

    // Ends the client the way asked; true once the frame has gone within the time a member waits.
    bool EndTheClient(End way) {
        const QPointer<CMainFrame> frame = frame_;
        QTimer answerer; // the member's answer to the exit question
        QObject::connect(&answerer, &QTimer::timeout, [] {
            if (auto* question = dynamic_cast<CLogoutDlg*>(QApplication::activeModalWidget())) {
                question->findChild<QPushButton*>(QString::number(CLogoutDlg::IDC_EXIT_NOW))->click();
            }
        });
        answerer.start(10);
        switch (way) {
        case End::MenuExit:
            PickFromMenu(ID_APP_EXIT);
            break;
        case End::CloseBox:
            // The window system's close box; logged in, it asks as the exit command does.
            if (frame->OnSysCommandClose()) {
                frame->close();
            }
            break;
        case End::QuitSignal:
            SendQuitSignal();
            break;
        case End::DisplayLost:
            // What main does when the window system's connection breaks, before Qt ends the process.
            InstallDisplayLossHook([this, frame] {
                if (frame) {
                    frame->OnClose();
                }
                app_->ExitInstance(1);
            });
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            return !g_pServiceManager->IsServiceWndDllLoaded();
        }
        const bool gone = PumpUntil([&] { return !frame || !frame->isVisible(); }, 5000);
        gOnQuit = nullptr;
        return gone;
    }

    // Nothing reported a lost line or waited for a click, the settings are saved, and the end of
    // the instance unloads the service-window library.
    void ExpectAQuietEnd() {
        EXPECT_EQ(Messenger(), nullptr) << "the messenger goes with the client";
        EXPECT_FALSE(g_pServiceManager->m_pServiceWnd);
        EXPECT_THAT(ShownTexts(), ::testing::Not(::testing::Contains(::testing::HasSubstr("끊어졌습니다"))));
        EXPECT_EQ(app_->GetProfileInt("Connect Status", "Status", 7), 0u);
        EXPECT_NE(app_->GetProfileString("MainWnd", "WindowPos"), "") << "the placement is saved";
        noticeCloser_.stop();
        app_->ExitInstance(0);
        EXPECT_FALSE(g_pServiceManager->IsServiceWndDllLoaded());
        app_.reset();
    }
};

// The recording navigator stands in for the service menu and opens each service as a click would.
class RecordingRoadTest : public EndRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(linktest::TestHost& host) {
        StartFor(host);
        InstallLibraryWithRecordingNavigator();
        for (const char* module : {"MEMO", "ZVSHOST", "BOARDKIT", "CHAT", "POSTLY"}) {
            InstallModule(module);
        }
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    // The navigator asks for the service as a member's click would.
    void Open(const Kind& kind, CMenuItem& node, linktest::TestHost& host) {
        node.m_strType = kind.nodeType;
        node.m_strPage = kind.page;
        node.m_strScript = kind.script;
        CServiceManager* manager = g_pServiceManager;
        const CServiceWnd* before = manager->m_pServiceWnd;
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        ASSERT_NE(navigators.Find("CNavigator"), nullptr);
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(kind.type), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&node))});
        ASSERT_TRUE(PumpUntil(
            [&] {
                return manager->m_pServiceWnd && manager->m_pServiceWnd != before &&
                       manager->m_pServiceWnd->findChild<platform::Control*>();
            },
            20000))
            << kind.script << "\n"
            << host.Diagnostics();
    }
};

class TeardownRoadTest : public RecordingRoadTest, public ::testing::WithParamInterface<End> {};

TEST_P(TeardownRoadTest, EveryServiceGoesInOrderAndNothingWaitsForAClick) {
    linktest::TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
    ASSERT_TRUE(PumpUntil(
        [&] {
            return std::find(navigators.calls.begin(), navigators.calls.end(), "CNavigator msg 1030 69 0") !=
                   navigators.calls.end();
        },
        20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil(
        [] { return g_pServiceManager->m_pMemo != nullptr && !g_pServiceManager->IsBusy(); }, 20000))
        << host.Diagnostics();
    frame_->OpenMemo("");
    ASSERT_TRUE(PumpUntil([] { return Messenger() != nullptr; }, 5000));

    // The presentation window stays behind the others; each way leaves another service open last.
    std::vector<Kind> kinds{kPresentation, kBoard, kChat, kMail};
    const int turns[] = {2, 0, 1};
    std::rotate(kinds.begin() + 1, kinds.begin() + 1 + turns[static_cast<int>(GetParam())], kinds.end());
    std::vector<CMenuItem> nodes(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Open(kinds[i], nodes[i], host));
    }

    EXPECT_TRUE(EndTheClient(GetParam())) << "the client ends within 5 s";
    ExpectAQuietEnd();
    std::string log;
    host.Finish(&log); // the services' own requests are not scripted
}

// A service that asks its host before it ends: the member marked a letter, and on the exit the
// mailbox asks the host to delete it; the host never answers, and the client ends all the same.
TEST_F(RecordingRoadTest, AnExitDoesNotWaitLongForAHostThatKeepsTheServiceFromEnding) {
    const char letters[] = R"([
        {"number": 3, "status": "", "sender": "kim", "subject": "hello", "kind": "TEXT"},
        {"number": 2, "status": "", "sender": "lee", "subject": "again", "kind": "TEXT"}])";
    linktest::TestHost host(hostframe::kConnTcp,
                            std::string(kLogin) + R"(
        {"mail": {"pages": {"MAIL.1": 1}, "notices": [], "unanswered": ["D"],
                  "ad": ["", "ad.jpg", "9812010000"], "picture": ")" +
                                lumo::test::StageRoot() +
                                "/IMAGE/98QUICKDEF.JPG\", \"boxes\": {\"1\": " + letters + "}}}]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CMenuItem node;
    ASSERT_NO_FATAL_FAILURE(Open(kMail, node, host));
    CServiceWnd* window = g_pServiceManager->m_pServiceWnd;
    QTreeView* list = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            list = window->findChild<QTreeView*>("110");
            return list && list->model() && list->model()->rowCount() == 2 && !g_pServiceManager->IsBusy();
        },
        20000))
        << host.Diagnostics();
    list->setCurrentIndex(list->model()->index(0, 0));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The delete button, once the mailbox gives its buttons back.
    QAction* mark = window->findChild<QAction*>("157");
    ASSERT_TRUE(PumpUntil([&] { return mark->isEnabled(); }, 20000));
    mark->trigger();
    prompts_->QueueReply(platform::IDYES); // deleted when the mailbox closes

    EXPECT_TRUE(EndTheClient(End::MenuExit)) << "the client ends within 5 s";
    EXPECT_TRUE(PumpUntil([&] { return host.Saw("UNANSWERED D|1|3|"); }, 10000)) << host.Diagnostics();
    ExpectAQuietEnd();
}

std::string WayName(const ::testing::TestParamInfo<End>& info) {
    static const std::vector<std::string> kNames{"CloseBox", "QuitSignal", "DisplayLost", "MenuExit"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, TeardownRoadTest,
                         ::testing::Values(End::CloseBox, End::QuitSignal, End::DisplayLost), WayName);

class MemberEndRoadTest : public EndRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // The member logs in through the connect dialog, the real navigator in the program folder, and
    // waits for the start page: the host's notice board, loaded.
    void LogIn(linktest::TestHost& host, const char* member, const char* password) {
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        PutNavigatorInProgramFolder();
        for (const char* module : {"MEMO", "ZVSHOST", "BOARDKIT", "CHAT", "POSTLY"}) {
            InstallModule(module);
        }
        for (const std::string& module : extraModules_) {
            InstallModule(module);
        }
        ConnectAndWait(host, member, password);
        CloseNoticesAsTheyOpen();
        frame_->show();
        ASSERT_NO_FATAL_FAILURE(
            WaitUntilServed(host, "REQUEST N " + HostHex("NOTICE"), "REQUEST L " + HostHex("L|1|1 |0|30|")));
    }

    // The host has served a request after another, and the frame is free again.
    void WaitUntilServed(linktest::TestHost& host, const std::string& after, const std::string& request) {
        ASSERT_TRUE(PumpUntil(
            [&] {
                const std::string& log = host.Output();
                const auto at = log.rfind(after);
                return at != std::string::npos && log.find(request, at) != std::string::npos &&
                       g_pServiceManager->m_pServiceWnd && !g_pServiceManager->IsBusy();
            },
            20000))
            << after << " " << request << "\n"
            << host.Diagnostics();
    }

    // The member types a Go name once the Go box takes one.
    void Go(const char* name) {
        ASSERT_TRUE(PumpUntil(
            [this] {
                return !g_pServiceManager->IsBusy() &&
                       frame_->GetToolBar().m_wndGoBox.lineEdit()->isEnabled();
            },
            20000));
        ASSERT_NO_FATAL_FAILURE(TypeGo(name));
    }
    // The member opens a mailbox by its Go name; its letters are listed.
    void OpenMailbox(linktest::TestHost& host, const char* name) {
        ASSERT_NO_FATAL_FAILURE(Go(name));
        ASSERT_NO_FATAL_FAILURE(WaitUntilServed(host, "REQUEST N " + HostHex(std::string("TOP.MAIL.") + name),
                                                "REQUEST L " + HostHex("L|1|1 |0|30|")));
        ASSERT_TRUE(PumpUntil([&] { return MailRows() > 0; }, 20000)) << host.Diagnostics();
    }

    // The service window's child with that control id.
    template <typename T> T* Child(int id) {
        CServiceWnd* window = g_pServiceManager->m_pServiceWnd;
        return window && window->IsWindowAlive() ? window->findChild<T*>(QString::number(id)) : nullptr;
    }
    int MailRows() {
        auto* list = Child<QTreeView>(110);
        return list && list->model() ? list->model()->rowCount() : 0;
    }

    // Modules the test puts into the program folder besides the common ones.
    std::vector<std::string> extraModules_;
};

// The member's hurried road through the mail as a guest: the Stop button, a letter read, a letter
// sent, the internet mailbox, the TOP command with the mailbox's close pressed behind it, a Go to
// the news, and a quit signal. Nothing runs on a mail control that has gone.
TEST_F(MemberEndRoadTest, AGuestsHurriedRoadThroughTheMailEndsOnAQuitSignal) {
    linktest::TestHost host(hostframe::kConnTcp, "[]", {"--login-preset"});
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(LogIn(host, "GUEST", ""));
    frame_->PostMessage(WM_COMMAND, ID_GO_STOP, 0);

    ASSERT_NO_FATAL_FAILURE(OpenMailbox(host, "RMAIL"));
    auto* list = Child<QTreeView>(110);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &enter);
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto* text = Child<QTextEdit>(50);
            return text && text->isVisible() && !text->toPlainText().isEmpty();
        },
        20000))
        << host.Diagnostics();

    ASSERT_NO_FATAL_FAILURE(Go("wmail"));
    ASSERT_TRUE(PumpUntil(
        [&] { return Child<QComboBox>(210) != nullptr && Child<QAction>(201)->isEnabled(); }, 20000))
        << host.Diagnostics();
    Child<QComboBox>(210)->setEditText("kim");
    Child<QLineEdit>(220)->setText("hello");
    Child<QTextEdit>(230)->setPlainText("Hello");
    Child<QAction>(201)->trigger();
    ASSERT_TRUE(
        PumpUntil([&] { return Child<QComboBox>(210) == nullptr && !g_pServiceManager->IsBusy(); }, 20000))
        << host.Diagnostics();

    ASSERT_NO_FATAL_FAILURE(OpenMailbox(host, "IRMAIL"));
    // TOP, and the mailbox's close button pressed before the mailbox has gone.
    QAction* close = Child<QAction>(160);
    ASSERT_NE(close, nullptr);
    ASSERT_NO_FATAL_FAILURE(PickFromMenu(ID_GO_TOP));
    close->trigger();
    DrainEvents();
    ASSERT_TRUE(PumpUntil([&] { return !g_pServiceManager->IsBusy(); }, 20000)) << host.Diagnostics();
    ASSERT_NO_FATAL_FAILURE(Go("news"));
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST G " + HostHex("NEWS")); }, 20000))
        << host.Diagnostics();

    EXPECT_TRUE(EndTheClient(End::QuitSignal)) << "the client ends within 5 s";
    ExpectAQuietEnd();
}

// The kinds of service the preset session serves whole, each opened by its Go name in turn (the page
// the navigator moves to names it): a presentation page, a board, a file room, a keyword search, a
// stock quote and the mailbox. Each way of ending leaves another one open last.
struct GoService {
    const char* go;
    const char* page;
};
constexpr GoService kServices[] = {
    {"news", "TOP.NEWS"},
    {"bbs", "TOP.BBS"},
    {"pds", "TOP.SVC.PDS"},
    {"kwd", "TOP.SVC.KWD"},
    {"stk21", "TOP.NEWS.ECON.STK21"},
    {"rmail", "TOP.MAIL.RMAIL"},
};

class MemberTeardownRoadTest : public MemberEndRoadTest, public ::testing::WithParamInterface<End> {};

TEST_P(MemberTeardownRoadTest, EveryKindOfServiceOpensInTurnAndTheClientEnds) {
    linktest::TestHost host(hostframe::kConnTcp, "[]", {"--login-preset"});
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    extraModules_.push_back("STOCK");
    ASSERT_NO_FATAL_FAILURE(LogIn(host, "lumo01", "test"));
    std::vector<GoService> services(std::begin(kServices), std::end(kServices));
    // Last: the stock quote, the keyword search, the board, the mailbox (which the exit question's
    // "end at once" asks to end).
    const int lasts[] = {4, 3, 1, 5};
    std::rotate(services.begin(), services.begin() + lasts[static_cast<int>(GetParam())] + 1, services.end());
    for (const GoService& service : services) {
        ASSERT_NO_FATAL_FAILURE(Go(service.go));
        ASSERT_NO_FATAL_FAILURE(WaitUntilServed(host,
                                                "REQUEST G " + HostHex(platform::AsciiUpper(service.go)),
                                                "REQUEST N " + HostHex(service.page)));
        DrainEvents();
    }

    EXPECT_TRUE(EndTheClient(GetParam())) << "the client ends within 5 s";
    ExpectAQuietEnd();
}

INSTANTIATE_TEST_SUITE_P(Ways, MemberTeardownRoadTest,
                         ::testing::Values(End::MenuExit, End::CloseBox, End::QuitSignal, End::DisplayLost),
                         WayName);

} // namespace
