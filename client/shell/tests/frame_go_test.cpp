// frame_go_test.cpp: the frame's Go command over its decision table (lock, the service's Go bit,
// web mode, Go names and internet addresses with and without an alias, the service that must be
// asked or handles Go itself, "TOP"), the Go box, the fixed-service Go commands reading Go.Ini,
// back and forward, and the history and mail pop-ups under the tool-bar buttons.
#include "client/shell/tests/frame_fixture.h"

#include "client/session/login_scramble.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include "libs/veskutil/menuitem.h"
#include "platform/files/atomic_file.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class StandInNavigator : public CNavigatorProxy {
public:
    bool IsWindowAlive() const override { return true; }
    LONG RecvMsg(LONG, WPARAM, LPARAM, short) override { return 0; }
    void MenuDoAction(CMenuItem* item, BOOL open) override { actions.push_back({item, open}); }
    CMenuItem* GetTopMenu() override { return &top; }

    // A member, so that a test can compare the item passed to MenuDoAction with this very address.
    CMenuItemTop top;
    std::vector<std::pair<CMenuItem*, BOOL>> actions;
};

// "현재 상태에서는 Go 이동을 할 수 없습니다."
const std::string kGoRefused = "현재 상태에서는 Go 이동을 할 수 없습니다.";

class FrameGoTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        LogIn();
        // ZEDEDO.DAT with one alias.
        std::string text = "www.kids.example KIDS\r\n";
        // The table is loaded from scrambled bytes, so the plain line is transformed in place, at
        // unchanged length, before it is written.
        ScrambleLoginPacket(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
        const fs::path file = root_ / "BIN" / "ZEDEDO.DAT";
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(platform::WriteFileAtomically(file, text));
        ASSERT_TRUE(table_.Load(file));
        manager_->m_pGoAddressTable = &table_;
    }
    void TearDown() override {
        // This has to come before the base TearDown, which stops the application that owns the
        // frame.
        frame_->SetGoBoxText("");
        FrameTest::TearDown();
    }

    // The next pop-up menu gets item index chosen (Enter on it); its texts are kept.
    void ChooseInNextPopup(int index) {
        // The zero timer fires inside the pop-up's own event loop, while the command that opened
        // it is still waiting. The index counts from 0, so 2 picks the third item, and a negative
        // index closes the menu without a choice.
        QTimer::singleShot(0, [this, index] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            popupTexts_.clear();
            for (QAction* action : menu->actions()) {
                popupTexts_.push_back(action->text().toStdString());
            }
            if (index < 0) {
                menu->close();
                return;
            }
            menu->setActiveAction(menu->actions().at(index));
            // The prompt is read between highlighting the item and pressing Enter, because it is
            // gone once the pop-up has closed.
            hoverPrompt_ = frame_->GetStatusBar().GetPaneText(0);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
        });
    }

    CGoAddressTable table_;
    StandInService service_;
    StandInNavigator navigator_;
    std::vector<std::string> popupTexts_;
    std::string hoverPrompt_;
};

} // namespace

// Each row gives a starting state and a text for GoTo, then every effect expected: commands to the
// host, calls to the service, the pending Go, the Go box text and the number of message boxes.
// Rows share one frame, so the end of the loop must undo whatever a row can change.
TEST_F(FrameGoTest, GoDecisionTable) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string text;
        std::vector<DriverCall> sent;
        std::vector<std::string> serviceCalls;
        std::string pendingGo; // empty: none
        std::string goBox;
        size_t boxes;
    };
    const auto withService = [this](DWORD flags, BOOL willing) {
        // Flags and willingness are captured by value because the returned function runs later, in
        // the loop, when the parameters of withService no longer exist.
        return [this, flags, willing] {
            service_.exitPossible = willing;
            SetService(&service_, flags);
        };
    };
    const auto www = [this] {
        manager_->m_bWebMode = TRUE;
        SetService(&service_, SRX_GO);
    };
    const auto none = [] {};
    // A name sent to the host is the first word in upper case, so "  mail.200   center " goes out
    // as "MAIL.200". A name that must wait for the service to end is kept as typed, "mail", and
    // nothing is sent yet. An alias is taken from the table, "KIDS", and is also shown in the Go
    // box.
    const Case cases[] = {
        {"go name, first word, upper case",
         none,
         "  mail.200   center ",
         {HostCommand('G', "MAIL.200")},
         {},
         "",
         "",
         0},
        {"busy", [this] { manager_->Lock(5); }, "MAIL", {}, {}, "", "", 0},
        {"the open service refuses Go (Go problems)", withService(0x40F, TRUE), "MAIL", {}, {}, "", "", 0},
        // A 'T' node kills the service before its Go: the words of the refusing service it leaves
        // behind do not stop the Go.
        {"a refusing service's words without its window",
         [this] { manager_->m_result.exitFlags = 0x40F; },
         "MAIL",
         {HostCommand('G', "MAIL")},
         {},
         "",
         "",
         0},
        {"blank", none, "   ", {}, {}, "", "", 0},
        {"address with an alias",
         none,
         "HTTP://WWW.Kids.Example",
         {HostCommand('G', "KIDS")},
         {},
         "",
         "KIDS",
         0},
        {"unknown address opens the web service",
         none,
         "www.other.example",
         {HostCommand('G', "WWW.980")},
         {},
         "",
         "",
         0},
        {"address while the table is not loaded",
         [this] { manager_->m_pGoAddressTable = nullptr; },
         "www.other.example",
         {},
         {},
         "",
         "",
         0},
        {"web mode, go name waits for the service", www, "mail", {}, {"Terminate"}, "mail", "", 0},
        {"web mode, unknown address navigates",
         www,
         "www.other.example",
         {},
         {"Navigate www.other.example"},
         "",
         "",
         0},
        {"web mode, alias waits for the service",
         www,
         "www.kids.example",
         {},
         {"Terminate"},
         "KIDS",
         "KIDS",
         0},
        {"service handles Go",
         withService(SRX_GO | SRX_OWNGO, TRUE),
         "mail",
         {},
         {"Terminate"},
         "mail",
         "",
         0},
        {"service asked, willing",
         withService(SRX_GO | SRX_ASKEXIT, TRUE),
         "mail",
         {},
         {"Terminate"},
         "mail",
         "",
         0},
        {"service asked, refusing", withService(SRX_GO | SRX_ASKEXIT, FALSE), "mail", {}, {}, "", "", 1},
    };
    for (const Case& c : cases) {
        // LogIn comes before the row's own set-up because it adds SRX_GO; called afterwards, it
        // would put the Go bit back into the refusing flags 0x40F.
        LogIn();
        c.setUp();
        // Shown() grows over the whole test, so a row is judged by the difference.
        const size_t boxesBefore = prompts_->Shown().size();
        frame_->GoTo(c.text);
        EXPECT_EQ(TakeHostCommands(), c.sent) << c.what;
        EXPECT_EQ(service_.calls, c.serviceCalls) << c.what;
        // The flag and the text are checked separately: a row without a pending Go must leave both
        // unset.
        EXPECT_EQ(manager_->m_bPendingGo != FALSE, !c.pendingGo.empty()) << c.what;
        EXPECT_EQ(manager_->m_strPendingGo, c.pendingGo) << c.what;
        EXPECT_EQ(frame_->GetGoBoxText(), c.goBox) << c.what;
        EXPECT_EQ(prompts_->Shown().size() - boxesBefore, c.boxes) << c.what;
        if (c.boxes != 0) {
            EXPECT_EQ(ShownTexts().back(), kGoRefused) << c.what;
        }
        // A Go sent to the host waits under lock slot 11.
        EXPECT_EQ(manager_->IsBusy() != FALSE, !c.sent.empty() || std::string(c.what) == "busy") << c.what;

        // Releases the row's lock, whether it is slot 5 or slot 11; otherwise the next row would
        // be refused as busy.
        manager_->Unlock(100);
        manager_->m_bWebMode = FALSE;
        manager_->m_bPendingGo = FALSE;
        manager_->m_strPendingGo.clear();
        manager_->m_pGoAddressTable = &table_;
        SetService(nullptr, SRX_GO);
        service_.calls.clear();
        frame_->SetGoBoxText("");
    }
}

TEST_F(FrameGoTest, TheGoBoxIsGreyedWhereTheServiceRefusesGo) {
    const auto goBoxEnabled = [this] {
        // Updating ID_CONNECT also refreshes the Go box, whose own enabled state is then read from
        // the widget.
        CCmdUI ui(ID_CONNECT);
        frame_->UpdateCmdUI(ui);
        return frame_->GetToolBar().m_wndGoBox.isEnabled();
    };
    // The exit flags count only together with a live window: 0x40F greys the box while service_ is
    // set and leaves it enabled when the window is null.
    const struct {
        const char* what;
        StandInService* window;
        DWORD exitFlags;
        bool enabled;
    } cases[] = {
        {"presentation only", nullptr, SRX_GO, true},
        {"a list service", &service_, 0x610, true},
        {"Go problems", &service_, 0x40F, false},
        {"Go problems' words after its window", nullptr, 0x40F, true},
    };
    for (const auto& c : cases) {
        SetService(c.window, c.exitFlags);
        EXPECT_EQ(goBoxEnabled(), c.enabled) << c.what;
    }
    // Window and flags now allow a Go, so the lock alone must grey the box.
    manager_->Lock(5);
    SetService(&service_, SRX_GO);
    EXPECT_FALSE(goBoxEnabled()) << "busy";
}

TEST_F(FrameGoTest, ServiceFlagsAndWebStateFollowTheGo) {
    // The asked service's bit is spent by the approval; the web flag follows the alias.
    service_.exitPossible = TRUE;
    SetService(&service_, SRX_GO | SRX_ASKEXIT);
    frame_->GoTo("MAIL");
    // Exact equality: SRX_ASKEXIT must be gone while SRX_GO stays, and m_bExitAsked remembers that
    // the service was asked.
    EXPECT_EQ(manager_->m_result.exitFlags, SRX_GO);
    EXPECT_TRUE(manager_->m_bExitAsked);
    // With the service window gone, the next Go is sent to the host directly and does not wait for
    // a service to end.
    SetService(nullptr, SRX_GO);
    frame_->GoTo("www.kids.example");
    EXPECT_TRUE(manager_->m_bIpWww);
    // The Go just sent still holds its lock, and GoTo does nothing while the session is busy.
    manager_->Unlock(100);
    frame_->GoTo("www.other.example");
    EXPECT_FALSE(manager_->m_bIpWww);
    manager_->Unlock(100);
    // Drops the commands of the two Go requests above, so that the later check for an empty list
    // concerns "TOP" alone.
    TakeHostCommands();

    // "TOP" in any case opens the navigator's top menu instead of going to the host.
    frame_->m_pNavigatorWnd = &navigator_;
    // Disabled on purpose, to show that "TOP" enables the frame again.
    manager_->m_bFrameEnabled = FALSE;
    frame_->GoTo(" tOp ");
    EXPECT_TRUE(manager_->m_bFrameEnabled);
    DrainEvents();
    EXPECT_TRUE(TakeHostCommands().empty());
    ASSERT_EQ(navigator_.actions.size(), 1u);
    EXPECT_EQ(navigator_.actions[0].first, &navigator_.top);
    EXPECT_TRUE(navigator_.actions[0].second);
}

TEST_F(FrameGoTest, GoBoxRecordsTheNameAndHandlesChannelAndLongNames) {
    fs::create_directories(root_ / "BIN");
    // The list is saved to this path, so it is pointed into the test's own directory before the
    // first name is entered.
    frame_->GetGoNameList().SetPath(root_ / "BIN" / "History.Hst");
    const auto goBox = [this](const std::string& text) {
        frame_->SetGoBoxText(text);
        // The text goes through the Go box command, not straight to GoTo, because recording names
        // and the "CH" and length checks are tested on this path. Draining the events lets posted
        // work finish before the result is read.
        frame_->SendMessage(WM_COMMAND, ID_GO_BOX, 0);
        DrainEvents();
    };
    goBox("  mail   center ");
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('G', "MAIL")});
    ASSERT_NE(frame_->GetGoNameList().Find("mail"), nullptr);
    EXPECT_TRUE(fs::exists(root_ / "BIN" / "History.Hst")) << "the list is saved";
    manager_->Unlock(100);

    // "CH" in any case opens the channel frame.
    static std::vector<short> opened;
    // A non-null handle makes the library count as loaded, so the bridges below are used; the base
    // TearDown clears it.
    manager_->m_hServiceDll = this;
    // The lambda captures nothing, so it can serve as a plain function pointer; that is why the
    // list it fills is static.
    manager_->m_bridges.DMOpenZVSBridge = [](short id, BOOL) { opened.push_back(id); };
    manager_->m_bridges.DMIsOpenableZVSBridge = [](short) -> BOOL { return TRUE; };
    SetService(&service_, SRX_GO | SRX_CHANNEL);
    goBox("cH");
    EXPECT_EQ(opened, std::vector<short>{200});
    EXPECT_TRUE(TakeHostCommands().empty());
    manager_->m_bridges.DMOpenZVSBridge = nullptr;
    // The base TearDown does not reset this bridge, so the test has to.
    manager_->m_bridges.DMIsOpenableZVSBridge = nullptr;
    SetService(nullptr, SRX_GO);

    // A Go name of 260 bytes is refused with a box and not recorded.
    const int count = frame_->GetGoNameList().GetCount();
    goBox(std::string(260, 'A'));
    EXPECT_EQ(ShownTexts().back(), "Go 명이 너무 깁니다.");
    EXPECT_EQ(frame_->GetGoNameList().GetCount(), count);
    EXPECT_TRUE(TakeHostCommands().empty());
}

TEST_F(FrameGoTest, GoEntryCommandsReadGoIni) {
    // Only two entries are given, so the cases below cover both sources: FIND and WWW come from
    // the file, while the other four commands fall back to built-in names such as "MAIL.200" for
    // ID_FAX.
    WriteGoIni("[GoEntry]\r\nFIND=SEARCH.1\r\nWWW=WWW.777\r\n");
    struct Case {
        UINT id;
        std::string name;
    };
    const Case cases[] = {{ID_INFO_SEARCH, "SEARCH.1"}, {ID_FAX, "MAIL.200"},   {ID_GO_STOCK, "STK"},
                          {ID_GO_IRMAIL, "EMAIL"},      {ID_GO_WWW, "WWW.777"}, {ID_GO_CHAT, "PCMEET"}};
    for (const Case& c : cases) {
        frame_->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('G', c.name)}) << c.id;
        manager_->Unlock(100);
    }
    // An unknown address goes to the web service named by Go.Ini.
    frame_->GoTo("www.other.example");
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('G', "WWW.777")});
}

TEST_F(FrameGoTest, BackForwardAndHistoryPopups) {
    CGoHistory& history = frame_->GetGoHistory();
    // Visits PAGE0 to PAGE40, so PAGE40 is current and 40 pages lie before it, more than the 32 a
    // pop-up lists.
    for (int i = 0; i < 41; ++i) {
        history.Visit(i, "PAGE" + std::to_string(i), "title " + std::to_string(i));
    }
    // Back: the newest earlier page, not recorded again.
    frame_->SendMessage(WM_COMMAND, ID_GO_BACK, 0);
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('G', "PAGE39")});
    EXPECT_FALSE(frame_->m_bRecordHistory);
    manager_->Unlock(100);
    // Set back by hand, so that the later check shows the pop-up's own Go clearing it again.
    frame_->m_bRecordHistory = TRUE;

    // The back pop-up lists 32 of the 39 earlier pages; "&3" steps back three.
    ChooseInNextPopup(2);
    frame_->SendMessage(WM_COMMAND, ID_GO_BACK_POPUP, 0);
    ASSERT_EQ(popupTexts_.size(), 32u);
    EXPECT_EQ(popupTexts_[0], "&1 title 38");
    EXPECT_EQ(hoverPrompt_, "title 36") << "the status bar shows the title of the item under the mouse";
    EXPECT_EQ(frame_->GetHistoryPrompt(32974), "") << "no prompt once the pop-up has closed";
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('G', "PAGE36")});
    EXPECT_EQ(history.Current().name, "PAGE36");
    EXPECT_EQ(history.GetPopupMarker(), -1);
    EXPECT_FALSE(frame_->m_bRecordHistory);
    manager_->Unlock(100);

    // Forward pop-up closed without a choice: nothing moves.
    ChooseInNextPopup(-1);
    frame_->SendMessage(WM_COMMAND, ID_GO_FORWARD_POPUP, 0);
    // From PAGE36 the pages ahead are PAGE37 to PAGE40, which makes four items.
    EXPECT_EQ(popupTexts_.size(), 4u);
    EXPECT_TRUE(TakeHostCommands().empty());
    EXPECT_EQ(history.Current().name, "PAGE36");

    // In web mode back and forward are the browser's.
    manager_->m_bWebMode = TRUE;
    SetService(&service_, SRX_GO);
    frame_->SendMessage(WM_COMMAND, ID_GO_BACK, 0);
    EXPECT_EQ(service_.calls, std::vector<std::string>{"GoBack"});
    // The browser keeps its own history, so the frame's current page must not move.
    EXPECT_EQ(history.Current().name, "PAGE36");
    manager_->m_bWebMode = FALSE;
}

TEST_F(FrameGoTest, MailPopupPostsTheChosenCommand) {
    // Index 1 is the second entry, internet mail, which ends in a Go to "EMAIL".
    ChooseInNextPopup(1);
    frame_->SendMessage(WM_COMMAND, ID_READ_MAIL_POPUP, 0);
    EXPECT_EQ(popupTexts_, (std::vector<std::string>{"Veskaro 편지읽기", "인터넷 편지읽기"}));
    // The chosen command is posted, not run inside the pop-up, so the Go reaches the driver only
    // once the events have been drained.
    DrainEvents();
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('G', "EMAIL")});
}

TEST_F(FrameGoTest, StopReleasesTheLockAndIdlesTheSender) {
    // Puts the session in the state of a Go that waits for the host's answer, which is what the
    // stop command has to end.
    manager_->Lock(11);
    SetService(&service_, SRX_GO | SRX_INVITE);
    frame_->SendMessage(WM_COMMAND, ID_GO_STOP, 0);
    DrainEvents();
    EXPECT_FALSE(manager_->IsBusy());
    // The order counts: the transfer is cancelled first, then the service window gets message
    // 1109.
    EXPECT_EQ(service_.calls, (std::vector<std::string>{"DMTransCancel", "RecvMsg 1109"}));
    ASSERT_FALSE(driver_->calls.empty());
    // The driver must get the same message 1109 as its last call; other calls may come before it.
    EXPECT_EQ(driver_->calls.back().msg, 1109u);
}

TEST_F(FrameGoTest, WebMailPopupGoesToTheChosenAddress) {
    manager_->m_bWebMode = TRUE;
    manager_->m_bWebService = TRUE;
    manager_->m_bWebBrowser = TRUE;
    SetService(&service_, SRX_GO);
    // Index 1 is the entry for writing mail, whose address is "mailto:".
    ChooseInNextPopup(1);
    frame_->SendMessage(WM_COMMAND, ID_WEB_MAIL, 0);
    EXPECT_EQ(popupTexts_, (std::vector<std::string>{"메일 읽기(&R)", "메일 쓰기(&W)", "뉴스 그룹(&N)"}));
    // Not an alias: the browser opens it.
    EXPECT_EQ(service_.calls, std::vector<std::string>{"Navigate mailto:"});
    // The base TearDown leaves these web flags alone, so the test clears the three it set.
    manager_->m_bWebMode = FALSE;
    manager_->m_bWebService = FALSE;
    manager_->m_bWebBrowser = FALSE;
}
