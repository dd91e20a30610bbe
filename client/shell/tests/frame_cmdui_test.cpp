// frame_cmdui_test.cpp: the update rules of the frame's commands over the session's states (lock,
// login, terminal mode, frame enabled, web mode, the current service and its exit flags, the memo
// window), checked in one table against the rules as the system states them; the commands that
// their rules leave off are dropped; menu 128 as the frame shows it, with a picture.
#include "client/shell/tests/frame_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/session_messages.h"
#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include "libs/veskutil/menuitem.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct State {
    bool L, I, T, E, W;
    int service; // index into kServices
    int memo;    // 0 none, 1 hidden, 2 memo shown, 3 buddy shown
};

// What the rules can see of a service: whether there is a window, which exit flags it set, and its
// answer when asked whether it may be left. The answer matters only together with SRX_ASKEXIT.
struct ServiceKind {
    const char* name;
    bool exists;
    DWORD exitFlags;
    BOOL exitPossible;
};

// Grants the single permissions but leaves out SRX_ASKEXIT and SRX_OWNGO, which restrict commands
// instead of allowing them.
constexpr DWORD kAllowAll = SRX_GO | SRX_MEMO | SRX_BUDDYID | SRX_TALK | SRX_INVITE | SRX_CHANNEL | SRX_PAGER;
const ServiceKind kServices[] = {
    {"no service", false, SRX_GO, FALSE},
    {"service allowing all", true, kAllowAll, TRUE},
    {"service asking, willing", true, SRX_ASKEXIT | SRX_GO, TRUE},
    {"service asking, refusing", true, SRX_ASKEXIT | SRX_GO, FALSE},
    {"service handling Go", true, SRX_OWNGO | SRX_GO, TRUE},
};

// The expected outcome for one command, computed from the state alone and never from the frame, so
// that a mistake in the frame cannot repeat itself here.
struct Rule {
    UINT id;
    std::function<bool(const State&)> enabled;
    // Null means that the check mark is not compared for this command.
    std::function<int(const State&)> check;
};

bool S(const State& s) {
    return kServices[s.service].exists;
}
// Tests the flags without asking whether a service window exists; the row without a service has
// SRX_GO set. Rules that need a window have to test S() as well.
bool X(const State& s, DWORD bit) {
    return (kServices[s.service].exitFlags & bit) != 0;
}
// True when leaving the service needs its consent. Reconnect and member info are then off
// altogether, while disconnect depends on the answer.
bool AskFirst(const State& s) {
    return S(s) && X(s, SRX_ASKEXIT);
}
// The plain condition for commands that talk to the host: logged in, no lock held, not in terminal
// mode and the frame enabled.
bool LoginRule(const State& s) {
    return !s.L && s.I && !s.T && s.E;
}
// Needs neither a login nor an enabled frame, so the settings can be reached before connecting.
bool Settings(const State& s) {
    return !s.L && !s.T;
}
bool Local(const State& s) {
    return !s.L && !s.T && s.E;
}
bool Always(const State&) {
    return true;
}
bool MemoVisible(const State& s) {
    return s.memo == 2;
}
bool BuddyVisible(const State& s) {
    return s.memo == 3;
}
// Leaves out the frame's enabled flag, unlike LoginRule(), so with E false a presentation command
// can still be on.
bool Presentation(const State& s, DWORD bit) {
    // The library is loaded and every frame can be opened.
    return S(s) && !X(s, SRX_ASKEXIT) && X(s, bit) && !s.L && s.I && !s.T;
}

// The rules of the system, one line per command. The history holds one earlier page and none
// later; the basket holds items; the current menu item is a menu.
std::vector<Rule> Rules() {
    // The functions take just the state; what the note above fixes (history, basket, current item)
    // is set up once by the test before its loops. An entry with a null check compares the enabled
    // flag alone.
    std::vector<Rule> rules = {
        {ID_CONNECT, [](const State& s) { return !s.I && !s.L && !s.T && s.E; }, nullptr},
        {ID_DISCONNECT,
         [](const State& s) {
             // A service that asks first replaces the enabled-frame condition with its own answer.
             // Logged in, without lock or terminal mode, the willing service leaves the command on
             // even with E false, and the refusing one turns it off even with E true.
             return AskFirst(s) ? !s.L && s.I && !s.T && kServices[s.service].exitPossible : LoginRule(s);
         },
         nullptr},
        {ID_RECONNECT, [](const State& s) { return !AskFirst(s) && LoginRule(s); }, nullptr},
        {ID_MEMBER_INFO, [](const State& s) { return !AskFirst(s) && LoginRule(s); }, nullptr},
        {ID_FILE_VIEW, [](const State& s) { return !s.L; }, nullptr},
        {ID_TOGGLE_MEMO,
         [](const State& s) {
             // Either the service's permission or an enabled frame is enough. With the service
             // allowing all, the command stays on when E is false; it goes off once the same
             // window shows buddies, since the two uses exclude each other.
             return s.memo != 0 && !s.L && s.I && !s.T && ((S(s) && X(s, SRX_MEMO)) || s.E) &&
                    !BuddyVisible(s);
         },
         [](const State& s) { return MemoVisible(s) ? 1 : 0; }},
        {ID_TOGGLE_BUDDY,
         [](const State& s) {
             // The mirror image of the memo rule: SRX_BUDDYID takes the place of SRX_MEMO, and a
             // shown memo turns the command off.
             return s.memo != 0 && !s.L && s.I && !s.T && ((S(s) && X(s, SRX_BUDDYID)) || s.E) &&
                    !MemoVisible(s);
         },
         [](const State& s) { return BuddyVisible(s) ? 1 : 0; }},
        {ID_BASKET, LoginRule, nullptr},
        {ID_TOGGLE_NAVIGATOR,
         [](const State& s) { return s.E && !X(s, SRX_OWNGO) && !X(s, SRX_ASKEXIT) && !s.L && !s.T; },
         [](const State&) { return 1; }},
        {ID_IMAGE_EFFECT, Local, nullptr},
        {ID_SINGLE_BACKGROUND, Local, [](const State&) { return 0; }},
        {ID_GO_TOP, [](const State& s) { return s.W || LoginRule(s); }, nullptr},
        {ID_SERVICE_NOTICE, LoginRule, nullptr},
        {ID_GO_BACK, [](const State& s) { return s.W || (!s.L && s.I && s.E); }, nullptr},
        {ID_GO_FORWARD, [](const State& s) { return s.W; }, nullptr},
        {ID_GO_STOP, [](const State& s) { return !s.W && s.L; }, nullptr},
        {ID_READ_MAIL_POPUP, LoginRule, nullptr},
        {ID_WRITE_MAIL_POPUP, LoginRule, nullptr},
        {ID_FILE_PRINT, S, nullptr},
        {ID_EDIT_CUT, [](const State&) { return false; }, nullptr},
        {ID_EDIT_COPY, MemoVisible, nullptr},
        {ID_EDIT_PASTE, [](const State& s) { return MemoVisible(s) || S(s); }, nullptr},
        {ID_CHAT_PERMIT, [](const State& s) { return S(s) && X(s, SRX_INVITE) && LoginRule(s); }, nullptr},
        {ID_ONE_TO_ONE_TALK,
         [](const State& s) {
             // Only memo state 1 will do: the window has to exist and show neither the memo nor
             // the buddies.
             return !s.L && s.I && !s.T && s.memo == 1 && ((S(s) && X(s, SRX_TALK)) || s.E);
         },
         nullptr},
        {ID_SETTINGS_MEMO,
         [](const State& s) {
             // Unlike the two toggles this one needs a service window in any case; an enabled
             // frame can stand in for SRX_BUDDYID but not for the service.
             return s.memo != 0 && S(s) && !s.L && s.I && !s.T && (X(s, SRX_BUDDYID) || s.E);
         },
         nullptr},
        {ID_CHANNEL, [](const State& s) { return Presentation(s, SRX_CHANNEL); },
         [](const State& s) { return S(s) && !X(s, SRX_ASKEXIT) && X(s, SRX_CHANNEL) ? 1 : 0; }},
        {ID_PAGER, [](const State& s) { return Presentation(s, SRX_PAGER); }, nullptr},
        {ID_WEB_RETURN, [](const State& s) { return s.I || s.L || s.T || !s.E; }, nullptr},
        {ID_WEB_HOME, [](const State&) { return false; }, nullptr},
        {ID_WEB_MAIL, [](const State&) { return false; }, nullptr},
        {ID_APP_EXIT, [](const State& s) { return !s.L; }, nullptr},
        {ID_GO_BOX_FOCUS, Always, nullptr},
        {ID_GO_BACK_POPUP, Always, nullptr},
        {ID_GO_FORWARD_POPUP, Always, nullptr},
        {ID_BKMUSIC_START, Always, nullptr},
        {ID_FILE_PRINT_SETUP, [](const State&) { return false; }, nullptr},
    };
    // Commands with the same rule are added by loop, so a new settings command needs just its id
    // here.
    for (const UINT id : {ID_SETTINGS, ID_SETTINGS_FONT, ID_SETTINGS_MULTIMEDIA, ID_SETTINGS_SEARCH,
                          ID_SETTINGS_FOLDERS, ID_SETTINGS_MAIL, ID_SETTINGS_CHANNEL}) {
        rules.push_back({id, Settings, nullptr});
    }
    for (const UINT id : {ID_USAGE_TIME, ID_INFO_SEARCH, ID_USER_AREA, ID_FAX,      ID_GO_DIALOG,
                          ID_GO_CHAT,    ID_GO_WWW,      ID_GO_MAIL,   ID_GO_CMAIL, ID_GO_SOS,
                          ID_GO_ADDRESS, ID_GO_NOMAN,    ID_GO_GUIDE,  ID_GO_TOPIC, ID_GO_STOCK,
                          ID_GO_RERIV,   ID_GO_SONG,     ID_GO_MEMBER, ID_GO_MMY,   ID_GO_FAMILYID,
                          ID_GO_PDS,     ID_GO_IRMAIL,   ID_GO_IWMAIL, ID_GO_RMAIL, ID_GO_WMAIL}) {
        rules.push_back({id, LoginRule, nullptr});
    }
    return rules;
}

class FrameCmdUiTest : public FrameTest {
protected:
    // Brings manager, service and memo window to exactly the given state, whatever the state
    // before it was. Each condition is therefore set or cleared explicitly; one left alone would
    // leak from one combination into the next.
    void Apply(const State& s) {
        // The previous state may have left slot 5 locked. Unlock(100) releases it, so the lock is
        // free unless s.L takes it again.
        manager_->Unlock(100);
        if (s.L) {
            manager_->Lock(5);
        }
        s.I ? manager_->SetLoggedIn() : manager_->ClearLoggedIn();
        s.T ? manager_->SetTerminalMode() : manager_->ClearTerminalMode();
        manager_->m_bFrameEnabled = s.E;
        manager_->m_bWebMode = s.W;
        const ServiceKind& kind = kServices[s.service];
        service_.exitPossible = kind.exitPossible;
        // The flags are passed on even when the window is null, which gives the case of exit flags
        // without a service.
        SetService(kind.exists ? &service_ : nullptr, kind.exitFlags);
        // States 1 to 3 all attach the window; 1 differs from the others by showing nothing, as
        // both flags below are then false.
        frame_->m_pMemoWnd = s.memo != 0 ? &memo_ : nullptr;
        memo_.memoShown = s.memo == 2;
        memo_.buddyShown = s.memo == 3;
    }

    StandInService service_;
    StandInMemo memo_;
    CMenuItemTop top_;
};

// Names the whole combination in a failure message, as the loop indices alone would not tell which
// state broke a rule.
std::string Describe(const State& s) {
    return std::string("L") + std::to_string(s.L) + " I" + std::to_string(s.I) + " T" + std::to_string(s.T) +
           " E" + std::to_string(s.E) + " W" + std::to_string(s.W) + ", " + kServices[s.service].name +
           ", memo " + std::to_string(s.memo);
}

} // namespace

TEST_F(FrameCmdUiTest, EveryRuleOverTheSessionStates) {
    // After two visits the second page is the current one: there is a page to go back to and none
    // to go forward to, which is why the forward rule depends on web mode alone.
    frame_->GetGoHistory().Visit(1, "FIRST", "first");
    frame_->GetGoHistory().Visit(2, "SECOND", "second");
    manager_->m_bBagItemInsertion = TRUE;
    manager_->m_pCurrentItem = &top_;
    // The navigator command's check mark follows the bar's visibility, so its rule can expect 1 in
    // each state.
    frame_->GetNavigatorBar().setVisible(true);
    // Any non-null value marks the service library as loaded. Nothing is called through it,
    // because the two bridges below are replaced by functions that answer TRUE.
    manager_->m_hServiceDll = this;
    manager_->m_bridges.DMIsOpenableZVSBridge = [](short) -> BOOL { return TRUE; };
    manager_->m_bridges.DMIsShownZVSBridge = [](short) -> BOOL { return TRUE; };
    const std::vector<Rule> rules = Rules();
    // Each bit is one flag, from L in bit 0 to W in bit 4. The value 10, binary 01010, is a
    // logged-in session with the frame enabled. With 5 services and 4 memo states this makes 32 x
    // 5 x 4 = 640 combinations.
    for (int bits = 0; bits < 32; ++bits) {
        for (int service = 0; service < static_cast<int>(std::size(kServices)); ++service) {
            for (int memo = 0; memo < 4; ++memo) {
                const State s{(bits & 1) != 0,
                              (bits & 2) != 0,
                              (bits & 4) != 0,
                              (bits & 8) != 0,
                              (bits & 16) != 0,
                              service,
                              memo};
                Apply(s);
                for (const Rule& rule : rules) {
                    // A fresh object for each question, so neither the enabled flag nor the check
                    // mark of the previous command can carry over.
                    CCmdUI ui(rule.id);
                    frame_->UpdateCmdUI(ui);
                    // Stops at the first mismatch, since one wrong rule would otherwise be
                    // reported for hundreds of states.
                    ASSERT_EQ(ui.m_bEnabled != FALSE, rule.enabled(s)) << rule.id << " with " << Describe(s);
                    if (rule.check) {
                        ASSERT_EQ(ui.m_nCheck, rule.check(s)) << rule.id << " check with " << Describe(s);
                    }
                }
            }
        }
    }
    manager_->m_bridges.DMIsOpenableZVSBridge = nullptr;
    manager_->m_bridges.DMIsShownZVSBridge = nullptr;
}

TEST_F(FrameCmdUiTest, WebRulesFollowTheBrowserAndItsPageState) {
    LogIn();
    SetService(&service_, SRX_GO);
    manager_->m_bWebMode = TRUE;
    // Asks the frame anew at each call, so the same id can be checked again after a flag has
    // changed.
    const auto enabled = [this](UINT id) {
        CCmdUI ui(id);
        frame_->UpdateCmdUI(ui);
        return ui.m_bEnabled != FALSE;
    };
    // The big table leaves these two flags unset, which is why it expects the web home and web
    // mail commands to be off throughout.
    manager_->m_bWebService = TRUE;
    manager_->m_bWebBrowser = TRUE;
    EXPECT_TRUE(enabled(ID_WEB_HOME));
    EXPECT_TRUE(enabled(ID_WEB_MAIL));
    EXPECT_TRUE(enabled(ID_GO_BACK)) << "page not loading";
    EXPECT_FALSE(enabled(ID_GO_STOP));
    // A loading page swaps the pair: back goes off and stop comes on.
    manager_->m_bStopOn = TRUE;
    EXPECT_FALSE(enabled(ID_GO_BACK));
    EXPECT_TRUE(enabled(ID_GO_STOP));
    manager_->m_bIpWww = TRUE;
    EXPECT_FALSE(enabled(ID_WEB_HOME)) << "reached through the alias table";
    EXPECT_FALSE(enabled(ID_GO_TOP));
    manager_->m_bWebBrowser = FALSE;
    EXPECT_FALSE(enabled(ID_WEB_MAIL)) << "a single page is no browser";
    manager_->m_bStopOn = FALSE;
    manager_->m_bIpWww = FALSE;
    manager_->m_bWebMode = FALSE;
    manager_->m_bWebService = FALSE;
}

TEST_F(FrameCmdUiTest, CommandOffByItsRuleIsDroppedAndOnRuns) {
    LogIn();
    SetService(&service_, SRX_GO);
    frame_->m_pMemoWnd = &memo_;
    // Paste reaches the memo window while it shows, else the service.
    frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    // The memo window is attached but shows nothing yet, so the paste goes to the service.
    EXPECT_EQ(service_.calls, std::vector<std::string>{"Paste"});
    memo_.memoShown = TRUE;
    frame_->SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_EQ(memo_.calls, std::vector<std::string>{"Paste"});
    // Toggling the memo window is off while it shows buddies.
    memo_.memoShown = FALSE;
    memo_.buddyShown = TRUE;
    frame_->SendMessage(WM_COMMAND, ID_TOGGLE_MEMO, 0);
    // The dropped command must have no effect at all. The same message works below once the
    // buddies are gone, which shows that the rule stopped it and not a missing handler.
    EXPECT_FALSE(memo_.memoShown);
    memo_.buddyShown = FALSE;
    frame_->SendMessage(WM_COMMAND, ID_TOGGLE_MEMO, 0);
    EXPECT_TRUE(memo_.memoShown);

    // Usage time while the lock is held is dropped; free, it asks the host and takes slot 9.
    manager_->Lock(5);
    frame_->SendMessage(WM_COMMAND, ID_USAGE_TIME, 0);
    EXPECT_TRUE(TakeHostCommands().empty());
    manager_->Unlock(100);
    frame_->SendMessage(WM_COMMAND, ID_USAGE_TIME, 0);
    EXPECT_EQ(TakeHostCommands(), std::vector<DriverCall>{HostCommand('U', "USE|")});
    // The request holds its slot after it was sent, so the session counts as busy from here on.
    EXPECT_TRUE(manager_->IsBusy());
}

TEST_F(FrameCmdUiTest, FavouriteCommandsFollowTheirOwnRules) {
    const auto enabled = [this](UINT id) {
        CCmdUI ui(id);
        frame_->UpdateCmdUI(ui);
        return ui.m_bEnabled != FALSE;
    };
    // Logged out: the favourites, add, the button and the history items are off.
    for (const UINT id : {50000u, 32798u, 32844u, 32974u}) {
        EXPECT_FALSE(enabled(id)) << id;
    }
    LogIn();
    // The favourites need a current item as well as the login, so it is set before the second
    // round.
    manager_->m_pCurrentItem = &top_;
    for (const UINT id : {50000u, 32798u, 32799u, 32844u, 32974u}) {
        EXPECT_TRUE(enabled(id)) << id;
    }
    manager_->Lock(5);
    EXPECT_FALSE(enabled(32844u)) << "not while busy";
    manager_->Unlock(100);
    // Without a service window the favourites button shows nothing and the command is taken.
    EXPECT_TRUE(frame_->OnCmdMsg(32844));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(FrameCmdUiTest, MenuBarShowsMenu128AndItsPopupsRunTheRules) {
    QMenuBar* bar = frame_->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles << action->text();
    }
    // "파일(&F)" ... "도움말(&H)"
    EXPECT_EQ(titles, (QStringList{QString::fromUtf8("파일(&F)"), QString::fromUtf8("편집(&E)"),
                                   QString::fromUtf8("메일(&M)"), QString::fromUtf8("서비스(&S)"),
                                   QString::fromUtf8("즐겨찾기(&L)"), QString::fromUtf8("회원관리(&R)"),
                                   QString::fromUtf8("환경(&V)"), QString::fromUtf8("도움말(&H)")}));
    QMenu* file = bar->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    // Menu items carry their command id as object name. The result is null when the menu has no
    // such item.
    const auto item = [file](UINT id) { return file->findChild<QAction*>(QString::number(id)); };
    ASSERT_NE(item(ID_DISCONNECT), nullptr);
    EXPECT_EQ(item(ID_DISCONNECT)->text(), QString::fromUtf8("Veskaro 접속종료(&D)\tCtrl+K"));
    // Raises the signal that Qt sends before a menu opens. That runs the update rules without
    // showing a popup; after the login it has to be raised again, since the items keep their last
    // state.
    QMetaObject::invokeMethod(file, "aboutToShow");
    EXPECT_FALSE(item(ID_DISCONNECT)->isEnabled()) << "logged out";
    EXPECT_TRUE(item(ID_CONNECT)->isEnabled());
    LogIn();
    QMetaObject::invokeMethod(file, "aboutToShow");
    EXPECT_TRUE(item(ID_DISCONNECT)->isEnabled());
    EXPECT_FALSE(item(ID_CONNECT)->isEnabled());

    frame_->resize(800, 560);
    frame_->show();
    frame_->UpdateToolBarButtons();
    DrainEvents();
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    // Saving a picture fails when its folder does not exist.
    QDir().mkpath(dir);
    EXPECT_TRUE(frame_->grab().save(dir + QStringLiteral("/frame_menu.png")));
    file->popup(frame_->mapToGlobal(QPoint(0, bar->height())));
    DrainEvents();
    EXPECT_TRUE(file->grab().save(dir + QStringLiteral("/frame_menu_file.png")));
    // A popup keeps taking the input until it is closed, so it must not outlive the test.
    file->hide();
}
