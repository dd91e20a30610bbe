// control_events_test.cpp: the hosted controls' requests of the session raised through the view's
// and the host bars' event sinks, on the real frame with the stand-in service-window library and
// the recording driver: a Go or the connect dialog, move commands, web mode and the TOP command's
// text, the address in the Go box, the enable queries of back, forward and add-favourite, the
// member windows, service starts and ends, the navigator's pictures and category, and the driver's
// panic and file transfers.
#include "client/session/tests/service_fixture.h"

#include "client/session/event_sinks.h"
#include "client/shell/resource.h"
#include "platform/text/cp949.h"
#include "veskutil/menuitem.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test raises an event by control id and dispatch id through Raise, then checks what reached
// the service manager, the frame and the fixture's recorders. Outputs travel as addresses packed
// into variants, so a handler writes straight into a local of the test. The recorders gather over
// several events: TakeCalls and TakeHostCommands hand over their list and empty it, while the
// lists in ops_ are cleared by hand. A test that compares a whole list must therefore first drop
// what earlier steps left there.
enum class Sink { View, Bar };

// Packs a pointer into the integer type the event arguments carry. What it points to must live
// until Raise returns. A null pointer is allowed and is how the tables pass a null text.
LPARAM Address(const void* p) {
    return reinterpret_cast<LPARAM>(p);
}

// "홈 페이지(&T)"
constexpr char kTopTextWeb[] = "\xC8\xA8 \xC6\xE4\xC0\xCC\xC1\xF6(&T)";
// Both texts are compared as CP949 bytes, the encoding TopMenuText returns. This one is plain
// ASCII, so its bytes are the same in either encoding.
constexpr char kTopText[] = "Veskaro TOP(&T)";

class ControlEventTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        LoadLibrary();
        // The navigator and the memo control, as after a login.
        ASSERT_TRUE(manager_->CreateNavigator());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // proxies without checking them again.
        ASSERT_NE(frame_->GetNavigatorProxy(), nullptr);
        ASSERT_NE(frame_->GetMemoProxy(), nullptr);
        // Drops whatever creating the controls recorded, so that a test can compare the whole list
        // with ElementsAre.
        TakeCalls();
        TakeHostCommands();
    }

    // The sink is named by the caller, not derived from the control id, so a table row must name
    // the one that handles its control. The dispatcher's result is returned unchanged.
    static HRESULT Raise(Sink sink, UINT controlId, DISPID id, std::vector<Variant> args) {
        return sink == Sink::View ? DispatchViewEvent(controlId, id, args)
                                  : DispatchBarEvent(controlId, id, args);
    }
    // An enable query's answer; -1 when nothing was written.
    static BOOL Query(DISPID id) {
        // Neither TRUE nor FALSE, so a query that writes nothing cannot pass a comparison with
        // either.
        BOOL enabled = -1;
        // EXPECT and not ASSERT, because the fatal form can only be used in a function that
        // returns void.
        EXPECT_EQ(Raise(Sink::View, 32914, id, {Variant(Address(&enabled))}), S_OK);
        return enabled;
    }
    // Finds the action by its object name, the command id in decimal. Without such an action it
    // returns a text that equals neither of the two expected ones.
    std::string TopMenuText() const {
        const auto* item = frame_->GetMenuBar()->findChild<QAction*>(QString::number(ID_GO_TOP));
        return item ? platform::ToCp949(item->text()) : "<none>";
    }
};

TEST_F(ControlEventTest, GoOpensThePageWhenLoggedInAndTheConnectDialogWhenNot) {
    // The dialog itself is not opened here: a Go without a login shows as this command in
    // ops_.posted.
    const Message connect{WM_COMMAND, ID_CONNECT, 0};
    // Logged in, a name is passed on, while an empty or null one does nothing. Logged out, the
    // name makes no difference: the connect command is posted for "BOARD", for "" and for null
    // alike.
    const struct {
        Sink sink;
        UINT controlId;
        bool loggedIn;
        const char* name;
        std::vector<std::string> goTo;
        Messages posted;
    } cases[] = {
        {Sink::View, 32914, true, "BOARD", {"BOARD"}, {}},
        {Sink::Bar, 32934, true, "KID", {"KID"}, {}},
        {Sink::View, 32914, true, "", {}, {}},
        {Sink::View, 32914, true, nullptr, {}, {}},
        {Sink::View, 32914, false, "BOARD", {}, {connect}},
        {Sink::View, 32914, false, "", {}, {connect}},
        {Sink::Bar, 32934, false, nullptr, {}, {connect}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlId << " logged in " << c.loggedIn << " name "
                                        << (c.name ? c.name : "(null)"));
        // Set in both directions for each row, so that no row depends on the login state the row
        // before it left.
        if (c.loggedIn) {
            manager_->SetLoggedIn();
        } else {
            manager_->ClearLoggedIn();
        }
        // Both lists grow from row to row. Without this the second row would find BOARD as well as
        // KID.
        ops_.goTo.clear();
        ops_.posted.clear();
        // S_OK is required for the rows that do nothing too: an empty or null name is valid input,
        // not an argument error.
        ASSERT_EQ(Raise(c.sink, c.controlId, 11, {Variant(Address(c.name))}), S_OK);
        EXPECT_EQ(ops_.goTo, c.goTo);
        EXPECT_EQ(ops_.posted, c.posted);
    }
}

TEST_F(ControlEventTest, MoveCommandsAnswerWhetherTheyWereSent) {
    const struct {
        Sink sink;
        UINT controlId;
        const char* text;
        BOOL sent;
    } cases[] = {
        {Sink::View, 32914, "FORUM.7", TRUE},
        {Sink::Bar, 32933, "TOP", TRUE},
        {Sink::View, 32914, "", FALSE},
        {Sink::Bar, 32933, nullptr, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlId << " " << (c.text ? c.text : "(null)"));
        // Starts as neither answer, so the refused rows show that FALSE was really written and not
        // just left there.
        BOOL sent = -1;
        ASSERT_EQ(Raise(c.sink, c.controlId, 10, {Variant(Address(c.text)), Variant(Address(&sent))}), S_OK);
        EXPECT_EQ(sent, c.sent);
        // Taken once, before the branch, because taking empties the recorder.
        const HostCommands commands = TakeHostCommands();
        if (c.sent) {
            // Exactly one host command, of kind 'N', with the text as its record: the move is sent
            // once and nothing goes with it.
            EXPECT_THAT(commands, ElementsAre(std::pair('N', Record(c.text))));
        } else {
            EXPECT_THAT(commands, IsEmpty());
        }
    }
}

TEST_F(ControlEventTest, WebModeSwitchesTheTopCommandAndTheAddressInTheGoBox) {
    // The switch below proves something only if the menu starts with the other text.
    ASSERT_EQ(TopMenuText(), kTopText);
    ASSERT_EQ(Raise(Sink::View, 32914, 14, {Variant(true)}), S_OK);
    EXPECT_TRUE(manager_->m_bWebMode);
    EXPECT_EQ(TopMenuText(), kTopTextWeb);
    // 0x100 is not zero, but its low byte is, so it switches web mode off. A plain test for
    // non-zero would leave it on.
    Raise(Sink::View, 32914, 14, {Variant(LONG{0x100})});
    EXPECT_FALSE(manager_->m_bWebMode) << "only the low byte counts";
    EXPECT_EQ(TopMenuText(), kTopText);

    // Only web mode and address mode together keep the address out of the box. With either one off
    // the address is shown, and a null address empties the box.
    const struct {
        BOOL web;
        BOOL addressMode;
        const char* url;
        std::string shown;
    } cases[] = {
        {FALSE, FALSE, "http://a.example/", "http://a.example/"},
        {FALSE, TRUE, "http://b.example/", "http://b.example/"},
        {TRUE, FALSE, "http://c.example/", "http://c.example/"},
        {TRUE, TRUE, "http://d.example/", ""},
        {FALSE, FALSE, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "web " << c.web << " address mode " << c.addressMode);
        Raise(Sink::View, 32914, 14, {Variant(LONG{c.web})});
        manager_->m_bAddressMode = c.addressMode;
        // A known text, so that an empty box afterwards was emptied by the event and did not just
        // start that way.
        frame_->SetGoBoxText("before");
        ASSERT_EQ(Raise(Sink::View, 32914, 16, {Variant(Address(c.url))}), S_OK);
        EXPECT_EQ(frame_->GetGoBoxText(), c.shown);
    }
}

// In web mode both queries answer the opposite of the stop flag and the history is not asked.
// Outside it the flag has no effect and the history decides: after A and B that is TRUE for back
// and FALSE for forward.
TEST_F(ControlEventTest, BackAndForwardFollowTheStopFlagInWebModeElseTheGoHistory) {
    CGoHistory& history = frame_->GetGoHistory();
    // Starts from an empty history, so that after the two visits there is exactly one step back,
    // to A.
    history.Clear();
    history.Visit(1, "A", "a");
    history.Visit(2, "B", "b"); // back possible, forward not

    const struct {
        BOOL web;
        BOOL stop;
        BOOL back;
        BOOL forward;
    } cases[] = {
        {TRUE, TRUE, FALSE, FALSE},
        {TRUE, FALSE, TRUE, TRUE},
        {FALSE, TRUE, TRUE, FALSE},
        {FALSE, FALSE, TRUE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "web " << c.web << " stop " << c.stop);
        Raise(Sink::View, 32914, 14, {Variant(LONG{c.web})});
        Raise(Sink::View, 32914, 15, {Variant(LONG{c.stop})});
        EXPECT_EQ(Query(609), c.back);
        EXPECT_EQ(Query(610), c.forward);
    }

    // One step back: forward possible, back not.
    Raise(Sink::View, 32914, 14, {Variant(LONG{0})});
    std::int32_t id = 0;
    std::string name;
    std::string title;
    // Moves the history's position from B to A directly, with no event involved. The three outputs
    // are needed for the call but not looked at.
    ASSERT_TRUE(history.Back(&id, &name, &title));
    EXPECT_EQ(Query(609), FALSE);
    EXPECT_EQ(Query(610), TRUE);
    // Web mode with the stop flag on answers FALSE whatever the history holds.
    Raise(Sink::View, 32914, 14, {Variant(LONG{1})});
    Raise(Sink::View, 32914, 15, {Variant(LONG{1})});
    // The history alone would answer TRUE here, as the query before the switch to web mode did, so
    // FALSE can only come from the stop flag.
    EXPECT_EQ(Query(610), FALSE);
    history.Clear();

    // Add-favourite: while a service runs from a menu node.
    Item item("BOARD");
    manager_->m_pCurrentItem = &item;
    EXPECT_EQ(Query(611), TRUE);
    // Answers the second half of the check and also takes the address of the local item out of the
    // manager, which outlives it.
    manager_->m_pCurrentItem = nullptr;
    EXPECT_EQ(Query(611), FALSE);
}

TEST_F(ControlEventTest, MemberEventsOpenTheProfileMemoAndTalkWithTheIdInCp949) {
    // "홍길동"
    const std::u16string id = u"\uD64D\uAE38\uB3D9";
    // Three syllables of two bytes each: the same id as above in the encoding the controls
    // receive.
    const std::string cp949 = "\xC8\xAB\xB1\xE6\xB5\xBF";

    ASSERT_EQ(Raise(Sink::View, 32914, 613, {Variant(id)}), S_OK);
    // The order matters: the control is given the member's id first and is shown after that.
    EXPECT_THAT(TakeCalls(), ElementsAre("SetUserID " + cp949, "ShowMemo 1"));
    ASSERT_EQ(Raise(Sink::View, 32914, 614, {Variant(std::u16string(u"guest01"))}), S_OK);
    EXPECT_THAT(TakeCalls(), ElementsAre("SetUserID guest01", "ShowTalk 1 guest01"));
    // A CP949 text where the automation string belongs is converted, not refused.
    EXPECT_EQ(Raise(Sink::View, 32914, 613, {Variant(std::string(cp949))}), S_OK);
    EXPECT_THAT(TakeCalls(), ElementsAre("SetUserID " + cp949, "ShowMemo 1"));

    // The profile sheet asks the host for the member's profile; the member closes it.
    std::vector<std::string> opened;
    // The profile event runs the dialog's own event loop and returns only when the dialog closes.
    // The timer fires inside that loop and rejects the dialog; without it the Raise below would
    // not come back.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        // The timer repeats, so a dialog that is not visible yet is left for the next tick and is
        // recorded only once it is shown.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialog && dialog->isVisible()) {
            opened.push_back(dialog->windowTitle().toStdString());
            dialog->reject();
        }
    });
    closer.start(5);
    ASSERT_EQ(Raise(Sink::View, 32914, 612, {Variant(id)}), S_OK);
    closer.stop();
    ASSERT_EQ(opened.size(), 1u);
    const HostCommands commands = TakeHostCommands();
    ASSERT_FALSE(commands.empty());
    // Only the first command is compared, as others may follow it. The id arrives converted to
    // CP949 between the bars.
    EXPECT_EQ(commands.front().second, Record("PF|" + cp949 + "|"));

    // The current user ID, from the service window (615) and the memo control (5).
    manager_->m_strUserID = "member9";
    for (const auto& [controlId, dispid] : {std::pair(32914u, 615), std::pair(32911u, 5)}) {
        // The handler assigns through the address, so this must be a std::string. The old text
        // would show an event that wrote nothing.
        std::string user = "stale";
        ASSERT_EQ(Raise(Sink::View, controlId, dispid, {Variant(Address(&user))}), S_OK);
        EXPECT_EQ(user, "member9");
    }
}

TEST_F(ControlEventTest, ServiceEndReadinessAndEndingNotice) {
    Item item("BOARD");
    // A service's end, from the service window (8) and from the driver (8), carries out the parked
    // Go.
    for (UINT controlId : {32914u, 32930u}) {
        SCOPED_TRACE(controlId);
        ops_.goTo.clear();
        // Parked again for each control, because the end of a service uses up the waiting Go and
        // clears its flag.
        manager_->m_bPendingGo = TRUE;
        manager_->m_strPendingGo = "NEXT";
        ASSERT_EQ(Raise(Sink::View, controlId, 8, {Variant(Address(&item))}), S_OK);
        EXPECT_THAT(ops_.goTo, ElementsAre("NEXT"));
        EXPECT_FALSE(manager_->m_bPendingGo);
    }
    // Without a Go waiting, the navigator shows the node the service handed back.
    ASSERT_EQ(Raise(Sink::View, 32914, 8, {Variant(Address(&item))}), S_OK);
    // Contains and not ElementsAre, since calls recorded during the loop above have not been taken
    // and may still be in the list.
    EXPECT_THAT(TakeCalls(), Contains("UpdateNavi 0"));

    // A disconnect waiting for the service to be ready. Event 616 uses it up: the flag is cleared
    // and the disconnect command is posted.
    manager_->m_bDisconnectOnReady = TRUE;
    ASSERT_EQ(Raise(Sink::View, 32914, 616, {}), S_OK);
    EXPECT_FALSE(manager_->m_bDisconnectOnReady);
    EXPECT_THAT(ops_.posted, Contains(Message{WM_COMMAND, ID_DISCONNECT, 0}));

    // Turned off first, so that the enabled frame seen afterwards is the work of event 617.
    frame_->setEnabled(false);
    ASSERT_EQ(Raise(Sink::View, 32914, 617, {Variant(true)}), S_OK);
    EXPECT_EQ(ops_.byes, 1);
    EXPECT_TRUE(frame_->isEnabled());
    frame_->m_bExitAfterDisconnect = TRUE;
    ASSERT_EQ(Raise(Sink::View, 32914, 617, {Variant(false)}), S_OK);
    // Still 1 from the call before: the event with false adds no bye, but it does clear the exit
    // flag.
    EXPECT_EQ(ops_.byes, 1);
    EXPECT_FALSE(frame_->m_bExitAfterDisconnect);
}

TEST_F(ControlEventTest, NavigatorStartsServicesAndTheTerminalMenuAndSelectsClickedNodes) {
    Item node("BOARD.1");
    // The arguments are the service type, the page text and the menu node. Type 2 shows up again
    // in both bridge calls below.
    ASSERT_EQ(Raise(Sink::Bar, 32933, 403, {Variant(LONG{2}), Variant(LPARAM{0}), Variant(Address(&node))}),
              S_OK);
    const std::vector<std::string> calls = TakeCalls();
    // Fatal, so that the two elements read below exist. More calls may follow them.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "CheckExistBridge 2");
    // The expected text ends in a blank: the null page arrives as an empty string after the
    // separator.
    EXPECT_EQ(calls[1], "CreateServiceBridge 2 ") << "no text: an empty page";
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('N', Record("BOARD.1"))));
    EXPECT_EQ(manager_->m_pCurrentItem, &node);
    EXPECT_EQ(manager_->m_pServiceWnd, state_->service);

    // A web node hands its script as the page.
    Item web("WEB.1");
    ASSERT_EQ(Raise(Sink::Bar, 32933, 403,
                    {Variant(LONG{4}), Variant(Address("http://www.example/")), Variant(Address(&web))}),
              S_OK);
    EXPECT_THAT(TakeCalls(), Contains("CreateServiceBridge 4 http://www.example/"));
    // Drops the web node's host commands, so that the terminal check below sees only its own.
    TakeHostCommands();

    Item terminal("TERM.1");
    ASSERT_EQ(Raise(Sink::Bar, 32933, 402, {Variant(Address(&terminal))}), S_OK);
    // A terminal node becomes the executing item, and the only library call is the check for its
    // bridge.
    EXPECT_EQ(manager_->m_pExecutingItem, &terminal);
    EXPECT_THAT(TakeCalls(), ElementsAre("CheckExistTerminalBridge"));
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('N', Record("TERM.1"))));

    // A click in the service selects the node in the navigator while it is alive.
    ASSERT_EQ(Raise(Sink::View, 32914, 604, {Variant(Address(&node))}), S_OK);
    EXPECT_THAT(TakeCalls(), ElementsAre("UpdateNavi 1"));
    // The click is still answered with S_OK, but without the frame's navigator pointer nothing is
    // updated.
    frame_->m_pNavigatorWnd = nullptr;
    ASSERT_EQ(Raise(Sink::View, 32914, 604, {Variant(Address(&node))}), S_OK);
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(ControlEventTest, NavigatorPicturesOrThePresentation) {
    // Four fields separated by bars. The first ends up in m_strLoginAdv and the fourth in
    // m_strNoticeAdvTime.
    ASSERT_EQ(Raise(Sink::Bar, 32933, 407, {Variant(Address("LOGIN.GIF|1105010000|NOTICE.GIF|1106010000"))}),
              S_OK);
    EXPECT_EQ(manager_->m_strLoginAdv, "LOGIN.GIF");
    EXPECT_EQ(manager_->m_strNoticeAdvTime, "1106010000");
    EXPECT_THAT(TakeHostCommands(), ElementsAre(std::pair('b', Record("LOGIN.GIF"))));
    EXPECT_THAT(TakeCalls(), IsEmpty());
    manager_->Unlock(100);

    // A null list takes the other way: the check for the bridge comes before its creation, the
    // start is marked as pending and slot 9 is held once.
    ASSERT_EQ(Raise(Sink::Bar, 32933, 407, {Variant(LPARAM{0})}), S_OK);
    EXPECT_THAT(TakeCalls(), ElementsAre("CheckExistZVSHOSTBridge", "CreateZVSHOSTServiceBridge"));
    EXPECT_TRUE(manager_->m_bZvsStartPending);
    EXPECT_EQ(manager_->Status().SlotCount(9), 1);
}

TEST_F(ControlEventTest, TheCategoryBecomesTheUserGroupTypeAndMovesTheGoTableAndFavourites) {
    const std::string folder = ProgramFolder().string();
    // The plain file names from the profile. The paths expected below are the folder, the type and
    // this name: with K2 the file name begins with K2, and with an empty type it is the plain
    // name.
    const std::string goTable = manager_->GetProfileString("GoEntry", "GoEntryFileName", "");
    const std::string favorites = manager_->GetProfileString("Favorite", "RecommendedFavoriteFileName", "");
    ASSERT_FALSE(goTable.empty());
    ASSERT_FALSE(favorites.empty());

    const struct {
        const char* category;
        std::string type;
    } cases[] = {
        {"K2", "K2"},
        {"7", "7"},
        {"", ""},
        {nullptr, ""},
        // The type begins file names: anything but one or two letters or digits counts as none.
        {"FAMILY", ""},
        {"a/", ""},
        {"../x", ""},
        {"..", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category ? c.category : "(null)");
        // A valid type that no row expects, so the rows that end with an empty type show that the
        // event replaced the old one.
        manager_->SetUserGroupType("Z9");
        ASSERT_EQ(Raise(Sink::Bar, 32933, 408, {Variant(Address(c.category))}), S_OK);
        EXPECT_EQ(manager_->m_strUserGroupType, c.type);
        // The default tells an empty type that was stored from one that was never written.
        EXPECT_EQ(manager_->GetProfileString("GoEntry", "UserGroupType", "<none>"), c.type);
        // The type stands directly behind the folder's slash, so a category such as "../x" would
        // lead out of the folder if it were kept.
        EXPECT_EQ(manager_->m_strGoEntryFile, folder + "/" + c.type + goTable);
        EXPECT_EQ(manager_->m_strFavoriteFile, folder + "/" + c.type + favorites);
    }
}

TEST_F(ControlEventTest, DriverPanicAndFileTransfers) {
    Item item("MAIL");
    // The driver's panic is passed to a service window, so one must exist for the first half of
    // the test.
    ASSERT_TRUE(manager_->CreateServiceWindow(2, "MAIL", &item));
    TakeCalls();
    ASSERT_EQ(Raise(Sink::View, 32930, 12, {}), S_OK);
    EXPECT_THAT(TakeCalls(), ElementsAre("Panic"));
    EXPECT_TRUE(manager_->m_bPanic);
    manager_->KillService(FALSE);
    // Cleared by hand, so that the flag seen at the end was set by the second panic event.
    manager_->m_bPanic = FALSE;
    TakeCalls();
    ASSERT_EQ(Raise(Sink::View, 32930, 12, {}), S_OK);
    EXPECT_THAT(TakeCalls(), IsEmpty()) << "no service window";
    EXPECT_TRUE(manager_->m_bPanic);

    // Two starts and one end leave slot 9 held once.
    for (LONG flag : {1, 1, 0}) {
        ASSERT_EQ(Raise(Sink::View, 32930, 13, {Variant(flag)}), S_OK);
    }
    // The calls follow the events one for one. The counting is done in the slot: 1 + 1 - 1 = 1.
    EXPECT_THAT(TakeCalls(),
                ElementsAre("DuringTransferFile 1", "DuringTransferFile 1", "DuringTransferFile 0"));
    EXPECT_EQ(manager_->Status().SlotCount(9), 1);
    // The second end matches the second start and brings the count to 0.
    Raise(Sink::View, 32930, 13, {Variant(LONG{0})});
    EXPECT_EQ(manager_->Status().SlotCount(9), 0);
    TakeCalls();

    // Without the memo control only the lock follows.
    frame_->m_pMemoWnd = nullptr;
    Raise(Sink::View, 32930, 13, {Variant(LONG{1})});
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_EQ(manager_->Status().SlotCount(9), 1);
}

TEST_F(ControlEventTest, AnEventWithAnotherArgumentCountHasNoEffect) {
    // Logged in, so that a Go that ran by mistake would show in ops_.goTo.
    manager_->SetLoggedIn();
    Item item("BOARD");
    const struct {
        Sink sink;
        UINT controlId;
        DISPID id;
        std::vector<Variant> args;
    } cases[] = {
        {Sink::View, 32914, 8, {}},
        {Sink::View, 32930, 8, {Variant(Address(&item)), Variant(LONG{0})}},
        {Sink::View, 32914, 10, {Variant(Address("PAGE"))}},
        {Sink::Bar, 32933, 10, {Variant(Address("PAGE"))}},
        {Sink::View, 32914, 11, {}},
        {Sink::Bar, 32934, 11, {Variant(Address("A")), Variant(Address("B"))}},
        {Sink::View, 32914, 14, {}},
        {Sink::View, 32914, 16, {}},
        {Sink::View, 32914, 604, {}},
        {Sink::View, 32914, 612, {}},
        {Sink::View, 32914, 613, {Variant(std::u16string(u"a")), Variant(std::u16string(u"b"))}},
        {Sink::View, 32914, 614, {}},
        {Sink::View, 32914, 616, {Variant(LONG{1})}},
        {Sink::View, 32914, 617, {}},
        {Sink::Bar, 32933, 402, {}},
        {Sink::Bar, 32933, 403, {Variant(LONG{2}), Variant(Address(&item))}},
        {Sink::Bar, 32933, 407, {}},
        {Sink::Bar, 32933, 408, {}},
        {Sink::View, 32930, 12, {Variant(LONG{1})}},
        {Sink::View, 32930, 13, {}},
    };
    // A parked Go is the bait for event 8: had a row with the wrong count run its handler, NEXT
    // would have been carried out and the flag cleared.
    manager_->m_bPendingGo = TRUE;
    manager_->m_strPendingGo = "NEXT";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlId << " event " << c.id << " with " << c.args.size());
        EXPECT_EQ(Raise(c.sink, c.controlId, c.id, c.args), DISP_E_BADPARAMCOUNT);
    }
    // Checked once after all rows: an effect of any row would still be in the recorders or in the
    // manager's state.
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_THAT(TakeHostCommands(), IsEmpty());
    EXPECT_THAT(ops_.goTo, IsEmpty());
    EXPECT_THAT(ops_.posted, IsEmpty());
    EXPECT_EQ(ops_.byes, 0);
    EXPECT_FALSE(manager_->IsBusy());
    EXPECT_FALSE(manager_->m_bWebMode);
    EXPECT_FALSE(manager_->m_bPanic);
    EXPECT_TRUE(manager_->m_bPendingGo);
    EXPECT_EQ(manager_->m_pExecutingItem, nullptr);
    EXPECT_EQ(manager_->m_pServiceWnd, nullptr);

    // Queries with another count write nothing.
    BOOL enabled = -1;
    std::string user = "stale";
    EXPECT_EQ(Raise(Sink::View, 32914, 609, {}), DISP_E_BADPARAMCOUNT);
    // The address is valid, so a handler that ignored the extra argument would have written its
    // answer there. The -1 checked below shows that it did not.
    EXPECT_EQ(Raise(Sink::View, 32914, 610, {Variant(Address(&enabled)), Variant(LONG{0})}),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Raise(Sink::View, 32914, 611, {Variant(Address(&enabled)), Variant(LONG{0})}),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Raise(Sink::View, 32914, 615, {Variant(Address(&user)), Variant(LONG{0})}),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Raise(Sink::View, 32911, 5, {}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(enabled, -1);
    EXPECT_EQ(user, "stale");
}

} // namespace
