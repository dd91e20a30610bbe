// bridge_manager_test.cpp: the bridge manager against the recording controls: the presentation
// window kept, shown, hidden and recreated; service windows started with their codes and words; a
// failed creation; the web service by script; the other create exports; the memo and navigator; the
// order in which unloading destroys what is left.
#include "libs/panehost/service_bridge_manager.h"
#include "libs/panehost/tests/panehost_fixture.h"
#include "platform/files/program_starter.h"
#include "platform/registry/registry_values.h"
#include "veskutil/menuitem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>

namespace panehosttest {
namespace {

using namespace panehost;

// Drives a ServiceBridgeManager against a module of recording controls and checks three things:
// what it returns, the flags and pointers it fills in, and the exact list of calls the controls
// saw. A test creates a window through Create or one of the exports, then reads the log with Take,
// which empties it, so an expected list covers just the steps since the last Take. The log, the
// creation refusal and the canned answers live in the module's state rather than in the fixture.
// For that reason the manager must go before the module is released.
constexpr UINT kId = 32914;

class BridgeManager : public PanehostTest {
protected:
    // Registration and loading come before the manager exists, and the log is cleared last, so a
    // test's first Take holds nothing from the set-up.
    void SetUp() override {
        PanehostTest::SetUp();
        const auto module = Install("RECCTRL.OCX", "RECCTRL.OCX");
        Register(module);
        state_ = &State(module);
        state_->calls.clear();
        manager_ = std::make_unique<ServiceBridgeManager>(programFolder_.string());
    }
    // The order matters: destroying the manager runs control destructors that write to the
    // module's state, and state_ points into a module that the base TearDown releases. The refusal
    // flag is put back because it belongs to the module, not to this fixture.
    void TearDown() override {
        manager_.reset();
        state_->refuseCreate = false;
        platform::SetProgramStarter({});
        PanehostTest::TearDown();
    }

    // Makes a fresh node and request and sends them through the general entry point. The new node
    // is allocated before the old one is freed, so two successive nodes have different addresses
    // and Put can tell them apart. out_ starts as the marker 1, which shows whether the manager
    // wrote a window, wrote null or left it alone.
    BOOL Create(int type, const char* page, const char* script) {
        item_ = std::make_unique<CMenuItem>();
        item_->m_strPage = page;
        item_->m_strScript = script;
        request_ = {type, page, item_.get(), 0, &container_, kId};
        result_ = {};
        out_ = reinterpret_cast<CServiceWnd*>(1);
        return manager_->CreateServiceBridge(&out_, &request_, &result_);
    }
    // The calls recorded since the last look, without the window messages.
    std::vector<std::string> Take() {
        std::vector<std::string> calls;
        for (const std::string& call : state_->calls) {
            // WindowProc logs messages as "<class> msg ...", and these depend on window handling
            // rather than on the bridge, so they are left out of the comparison.
            if (call.find(" msg ") == std::string::npos) {
                calls.push_back(call);
            }
        }
        state_->calls.clear();
        return calls;
    }
    // Builds the log entry expected when the current node is handed to a control. The number is
    // the node property's id in the control table: 3 for CBbs, 1 for CZvshost, CChat and CHtml.
    // With a node at address 4096, the board gives "CBbs 3 put 4096".
    std::string Put(const char* className) const {
        return std::string(className) + " " + (std::string(className) == "CBbs" ? "3" : "1") + " put " +
               std::to_string(reinterpret_cast<long>(item_.get()));
    }

    comtest::RecordingContainer container_{{}};
    RecordingState* state_ = nullptr;
    std::unique_ptr<ServiceBridgeManager> manager_;
    std::unique_ptr<CMenuItem> item_;
    SERVICE_REQUEST request_;
    SERVICE_RESULT result_;
    CServiceWnd* out_ = nullptr;
};

using Calls = std::vector<std::string>;

// Follows one presentation window through its whole life. Its wrapper pointer must stay the same
// across repeated creations and even after its control is destroyed, while board windows come and
// go beside it.
TEST_F(BridgeManager, ThePresentationWindowIsKeptShownHiddenAndRecreated) {
    ASSERT_TRUE(Create(0, "TOP", "TOP.ZVS"));
    CServiceWnd* presentation = out_;
    EXPECT_EQ(presentation, manager_->PresentationWindow());
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);
    EXPECT_EQ(result_.frameFlags, 0x0C0B1000u);
    EXPECT_EQ(result_.exitFlags, 0x630u);
    EXPECT_EQ(Take(), Calls{Put("CZvshost")});

    // Again: the same window, only the new node.
    ASSERT_TRUE(Create(0, "TOP.1", "A.ZVS"));
    EXPECT_EQ(out_, presentation);
    EXPECT_EQ(Take(), Calls{Put("CZvshost")});

    // A list hides it first, then starts the board with its code.
    ASSERT_TRUE(Create(1, "", "bbs2.lst"));
    EXPECT_NE(out_, presentation);
    EXPECT_EQ(out_, manager_->ServiceWindow());
    EXPECT_EQ(Take(), (Calls{"CZvshost 4 0 0", Put("CBbs"), "CBbs 2 13"}));
    EXPECT_EQ(result_.exitFlags, 0x610u);
    // With FALSE only the service window goes: the log shows the board destroyed and no entry for
    // CZvshost, which the next creation then shows again.
    manager_->KillSvcBridge(&out_, FALSE);
    EXPECT_EQ(out_, nullptr);
    EXPECT_EQ(Take(), Calls{"CBbs destroyed"});

    // A ".ZVS" service shows it again after the hide of its kind.
    ASSERT_TRUE(Create(2, "", "MOVIE.ZVS"));
    EXPECT_EQ(Take(), (Calls{"CZvshost 4 1 0", Put("CZvshost")}));

    // Its control gone, the same wrapper creates it again.
    manager_->PresentationWindow()->DestroyControl();
    Take();
    EXPECT_FALSE(manager_->DMIsShownZVS(200));
    ASSERT_TRUE(Create(0, "TOP", "TOP.ZVS"));
    EXPECT_EQ(out_, presentation);
    EXPECT_TRUE(presentation->IsWindowAlive());
    EXPECT_EQ(Take(), Calls{Put("CZvshost")});

    // The DM bridges go to a live presentation window, and do nothing without one.
    state_->answer = [](const std::string&, DISPID) { return Variant(1); };
    EXPECT_TRUE(manager_->DMIsOpenableZVS(202));
    EXPECT_EQ(manager_->DMRecvServiceMsg(1030, 'Z', 0, 0), 1);
    // TRUE takes the presentation window down as well, which sets up the checks without a window.
    manager_->KillSvcBridge(&out_, TRUE);
    EXPECT_EQ(manager_->PresentationWindow(), nullptr);
    EXPECT_FALSE(manager_->PresentationShown());
    Take();
    EXPECT_FALSE(manager_->DMIsShownZVS(200));
    EXPECT_FALSE(manager_->DMIsOpenableZVS(202));
    EXPECT_EQ(manager_->DMRecvServiceMsg(1030, 'Z', 0, 0), 0);
    manager_->DMShowZVS(TRUE, 200);
    manager_->DMOpenZVS(200, TRUE);
    EXPECT_EQ(Take(), Calls{});
    // SetUp and TearDown do not reset the answer function, so the test that sets it must clear it.
    state_->answer = nullptr;
}

// Covers what a started service is told, then the requests that make no window. The last part
// shows that a successful return does not promise a window, and that an unknown script, an
// unhandled type, a missing node or a missing request all return false.
TEST_F(BridgeManager, ServicesStartWithTheirCodesAndWords) {
    ASSERT_TRUE(Create(2, "", "###CHAT.EXE 2"));
    const Calls chat = Take();
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0], Put("CChat"));
    // The entry also holds the raw address of the text, which changes from run to run, so only the
    // recorded text is looked for.
    EXPECT_NE(chat[1].find("text '2'"), std::string::npos) << chat[1];
    EXPECT_EQ(result_.frameFlags, 0x080B1091u);
    EXPECT_EQ(manager_->ServiceWindow()->windowTitle(), "CHAT.ChatCtrl.3");
    manager_->KillSvcBridge(&out_, FALSE);

    result_.exitFlags = 0x999;
    // A go name succeeds by filling in the result alone. The caller has to read goName and must
    // not use *out, which still holds the marker from Create.
    ASSERT_TRUE(Create(7, "TOP.EDU.88", ""));
    EXPECT_EQ(result_.frameFlags, 0x8000u);
    EXPECT_EQ(result_.goName, "VESK");
    EXPECT_EQ(out_, reinterpret_cast<CServiceWnd*>(1)); // no window, *out untouched
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);

    EXPECT_FALSE(Create(2, "", "UNKNOWN"));
    EXPECT_FALSE(Create(6, "", ""));
    // Create always supplies a node, so the request without one is built by hand.
    request_ = {1, "", nullptr, 0, &container_, kId};
    EXPECT_FALSE(manager_->CreateServiceBridge(&out_, &request_, &result_));
    EXPECT_FALSE(manager_->CreateServiceBridge(&out_, nullptr, &result_));
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);
}

// A refused WM_CREATE stands for a control that is registered but cannot open its window. Each
// step uses a different control, because a failure can take the control's registration away and a
// second try would then fail for another reason.
TEST_F(BridgeManager, AFailedCreationRemovesTheRegistrationAndSaysSoWhereTheKindDoes) {
    state_->refuseCreate = true;
    EXPECT_FALSE(Create(2, "", "###STOCK.EXE 1"));
    EXPECT_EQ(out_, nullptr);
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);
    EXPECT_FALSE(IsRegistered("STOCK.StockCtrl.3"));
    EXPECT_EQ(prompts_, std::vector<std::string>{"Failed to create CStock"});

    EXPECT_FALSE(Create(2, "", "###CHAT.EXE"));
    // Prompts pile up in prompts_ until cleared, so back() picks the one from this step.
    EXPECT_EQ(prompts_.back(), "Failed to create CCHAT");
    // The board fails without a box; the presentation window's failure clears it.
    prompts_.clear();
    EXPECT_FALSE(Create(1, "", "BBS.LST"));
    EXPECT_TRUE(prompts_.empty());
    EXPECT_FALSE(IsRegistered("BOARDKIT.BbsCtrl.3"));
    EXPECT_FALSE(Create(0, "TOP", "TOP.ZVS"));
    EXPECT_EQ(manager_->PresentationWindow(), nullptr);
    EXPECT_EQ(prompts_, std::vector<std::string>{"Failed to create CZvshost"});
}

// The same script is tried under two connection modes. With "A" the request is put off: it returns
// false with waitFlag set, and neither a window nor a program is started. With "T" the window
// opens and the tool gets the words from the script.
TEST_F(BridgeManager, TheWebServiceByScriptWaitsOnAModemLineAndStartsTheToolWithoutAShell) {
    std::vector<platform::ProgramStart> started;
    std::int64_t pid = 42;
    // The starter captures pid by reference, so setting it to 0 further down turns every later
    // start into a failed one.
    platform::SetProgramStarter([&](const platform::ProgramStart& start) {
        started.push_back(start);
        return pid;
    });
    const std::string services = "Software\\Orvane\\LumoWin\\Services";
    platform::WriteRegistryString(HKEY_CURRENT_USER, services, "ConnectMode", "A");
    platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Web Browser", "Tool",
                                  "/opt/find");
    EXPECT_FALSE(Create(2, "", "###WWWPPP.EXE seoul"));
    EXPECT_TRUE(result_.waitFlag);
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);
    EXPECT_TRUE(started.empty());

    platform::WriteRegistryString(HKEY_CURRENT_USER, services, "ConnectMode", "T");
    ASSERT_TRUE(Create(2, "", "###WWWPPP.EXE seoul; rm -rf ~\x01\x1B"));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "/opt/find");
    // The words arrive as one argument with the two control bytes removed, so the semicolon is
    // plain text to the tool. The address in the result keeps those bytes.
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{"seoul; rm -rf ~"});
    EXPECT_EQ(result_.address, "*** seoul; rm -rf ~\x01\x1B");
    EXPECT_EQ(result_.frameFlags, 0x00205111u);
    EXPECT_EQ(Take(), Calls{Put("CHtml")}); // no code

    // A tool that does not start is said so; the text is cut at 1,024 bytes.
    manager_->KillSvcBridge(&out_, FALSE);
    pid = 0;
    // A tool that fails to start does not fail the creation: the call still returns true and the
    // user is told by a prompt.
    ASSERT_TRUE(Create(2, "", ("###WWWPPP.EXE " + std::string(5000, 'x')).c_str()));
    EXPECT_EQ(started.back().arguments[0].size(), 1024u);
    // Prompts were not cleared in this test, so a count of one also shows that the postponed
    // request and the good start displayed nothing.
    ASSERT_EQ(prompts_.size(), 1u);
    EXPECT_EQ(prompts_[0].substr(0, 6), "\xB5\xEE\xB7\xCF\xB5\xC8");
}

// Calls the single-purpose exports directly, sharing one request and one result. Each export picks
// its control itself, whatever the request's type and page say, and sets its own flags.
TEST_F(BridgeManager, TheNoticeHtmlTerminalAndPresentationExports) {
    SERVICE_REQUEST request{0, "NOTICE", nullptr, 7, &container_, kId};
    SERVICE_RESULT result;
    CServiceWnd* out = nullptr;
    ASSERT_TRUE(manager_->CreateNoticeServiceBridge(&out, &request, &result));
    // A null node is passed on as 0 here, and the request's fourth field, 7, follows as the
    // argument of call 2.
    EXPECT_EQ(Take(), (Calls{"CNotice 3 put 0", "CNotice 2 7"}));
    EXPECT_EQ(result.frameFlags, 0x0C0B0000u);
    EXPECT_EQ(result.exitFlags, 0x650u);
    manager_->KillSvcBridge(&out, FALSE);
    Take();

    CMenuItem node;
    request.item = &node;
    ASSERT_TRUE(manager_->CreateTerminalServiceBridge(&out, &request, &result));
    EXPECT_EQ(Take(), Calls{"CTerm 1 put " + std::to_string(reinterpret_cast<long>(&node))});
    EXPECT_EQ(result.exitFlags, 0x190u);
    manager_->KillSvcBridge(&out, FALSE);
    ASSERT_TRUE(manager_->CreateHtmlServiceBridge(&out, &request, &result));
    EXPECT_EQ(result.frameFlags, 0x00205111u);
    manager_->KillSvcBridge(&out, FALSE);
    Take();

    // Each presentation export makes a new window; the earlier one is destroyed, not left behind.
    ASSERT_TRUE(manager_->CreateZVSHOSTServiceBridge(&out, &request, &result));
    ASSERT_TRUE(manager_->CreateZVSHOSTServiceBridge(&out, &request, &result));
    EXPECT_EQ(out, manager_->PresentationWindow());
    // result still held 0x00205111 from the HTML export, so the 0 shows that this export writes
    // the field.
    EXPECT_EQ(result.frameFlags, 0u);
    EXPECT_EQ(result.exitFlags, 0x010u);
    const Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CZvshost destroyed"), 1);
    EXPECT_TRUE(manager_->PresentationShown());
}

// The memo and the navigator have their own create calls and stay until destroyed or until the
// manager goes. At unloading the service window goes first, then the presentation window, the
// navigator and the memo, which is not the order they were created in.
TEST_F(BridgeManager, MemoAndNavigatorLiveUntilDestroyedAndUnloadingKeepsItsOrder) {
    comtest::RecordingContainer bar{{}};
    CMemoProxy* memo = nullptr;
    CNavigatorProxy* navigator = nullptr;
    ASSERT_TRUE(manager_->CreateMemoBuddyOcxBridge(&memo, &container_, 32911));
    ASSERT_TRUE(manager_->CreateNavigatorOcxBridge(&navigator, &bar, 32933));
    EXPECT_EQ(navigator->parentWidget(), &bar);
    EXPECT_EQ(Take(), Calls{"CMemo 11 0"}); // the memo window starts hidden
    manager_->DestroyMemoBuddyOcxBridge(&memo);
    EXPECT_EQ(memo, nullptr);
    EXPECT_EQ(Take(), Calls{"CMemo destroyed"});
    // The manager has no memo at this point. A pointer it does not own must be neither followed
    // nor cleared, and following the address 8 would crash.
    CMemoProxy* untouched = reinterpret_cast<CMemoProxy*>(8);
    manager_->DestroyMemoBuddyOcxBridge(&untouched);
    EXPECT_EQ(untouched, reinterpret_cast<CMemoProxy*>(8));

    state_->refuseCreate = true;
    EXPECT_FALSE(manager_->CreateMemoBuddyOcxBridge(&memo, &container_, 32911));
    EXPECT_EQ(prompts_, std::vector<std::string>{"Failed to create Memo\n"});
    state_->refuseCreate = false;
    // The refused memo left nothing behind that stops the next creation.
    ASSERT_TRUE(manager_->CreateMemoBuddyOcxBridge(&memo, &container_, 32911));
    ASSERT_TRUE(Create(0, "TOP", "TOP.ZVS"));
    ASSERT_TRUE(Create(5, "", ""));
    Take();
    manager_.reset();
    EXPECT_EQ(Take(),
              (Calls{"CBbs destroyed", "CZvshost destroyed", "CNavigator destroyed", "CMemo destroyed"}));
}

// A view that acts on a control's event from inside it, as the client does when a service reports
// its end and the navigator at once opens the next page.
class ActingView : public QWidget, public platform::ControlEvents {
public:
    // Runs inside the control's Raise call, so whatever onEvent does happens while the control's
    // code is still on the stack.
    HRESULT OnControlEvent(UINT, DISPID, std::span<Variant>) override {
        ++events;
        if (onEvent) {
            onEvent();
        }
        return S_OK;
    }
    std::function<void()> onEvent;
    int events = 0;
};

// Killing a window from its own event must detach and hide it at once, yet delete the control
// later, since Raise still has to return through that object.
TEST_F(BridgeManager, AWindowKilledUnderItsControlsOwnEventKeepsTheControlUntilItsCodeReturns) {
    ActingView view;
    // Create would use container_ as the parent, so the request is built here with the acting view
    // instead.
    request_ = {5, "", nullptr, 0, &view, kId};
    ASSERT_TRUE(manager_->CreateServiceBridge(&out_, &request_, &result_));
    RecordingControl* control = state_->Find("CBbs");
    ASSERT_NE(control, nullptr);
    // QPointer turns null when the control is deleted, so the test can ask about it without
    // touching freed memory.
    const QPointer<QWidget> alive(control);
    view.onEvent = [&] {
        manager_->KillSvcBridge(&out_, FALSE);
        EXPECT_TRUE(alive) << "deleted under its own event";
    };
    Take();
    control->Raise(8, {Variant(0L)});
    // Clears the kill action so that the second Raise tests delivery alone. The count staying at 1
    // shows that the view was disconnected.
    view.onEvent = nullptr;
    ASSERT_TRUE(alive);
    EXPECT_EQ(out_, nullptr);
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);
    EXPECT_FALSE(control->isVisibleTo(&view)) << "its window went at once";
    control->Raise(8, {Variant(0L)});
    EXPECT_EQ(view.events, 1) << "nothing it raises any more reaches the view";
    QElapsedTimer waited;
    waited.start();
    // The deletion needs the event loop. The limit of 5,000 ms makes a control that stays alive
    // fail the test instead of hanging it.
    while (alive && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(alive.isNull()) << "it goes once its code has returned";
    EXPECT_EQ(Take(), Calls{"CBbs destroyed"});

    // Killed outside any control's code, a window goes at once.
    ASSERT_TRUE(manager_->CreateServiceBridge(&out_, &request_, &result_));
    Take();
    // No events are processed between this call and the check, so the destruction must happen
    // within the call.
    manager_->KillSvcBridge(&out_, FALSE);
    EXPECT_EQ(Take(), Calls{"CBbs destroyed"});
}

// Qt deletes a widget's children with it, so resetting the view takes the service window and the
// memo away behind the manager's back. The manager has to notice this for both.
TEST_F(BridgeManager, UnloadingNeverTouchesAWindowItsParentDeleted) {
    auto view = std::make_unique<comtest::RecordingContainer>(std::set<std::pair<UINT, DISPID>>{});
    request_ = {5, "", nullptr, 0, view.get(), kId};
    ASSERT_TRUE(manager_->CreateServiceBridge(&out_, &request_, &result_));
    CMemoProxy* memo = nullptr;
    ASSERT_TRUE(manager_->CreateMemoBuddyOcxBridge(&memo, view.get(), 32911));
    view.reset(); // the view goes, and its children with it
    EXPECT_EQ(manager_->ServiceWindow(), nullptr);
    // out_ may still hold the old address. The last two calls have no expectation of their own:
    // the test passes if neither follows a deleted window.
    manager_->KillSvcBridge(&out_, TRUE);
    manager_.reset();
}

} // namespace
} // namespace panehosttest
