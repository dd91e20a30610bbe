// event_sinks_test.cpp: the control event sinks of the view and the host bars on the real frame of
// an application started headless: events routed to each SendTarget, ids outside each control's
// accepted set ignored, ring reads through the get and update events against the real driver
// module, profile events, and the progress, port and session-clock panes.
#include "client/shell/tests/app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/event_sinks.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/session/tests/recording_targets.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "platform/com/module_loader.h"

#include <QProgressBar>
#include <gtest/gtest.h>

#include <set>

namespace {

// Raises events by control id and dispatch id and follows each one to its end: a recording target,
// the registry profile, a status bar pane, a flag of the service manager or a ring of the driver.
// Outputs are passed as addresses, so the type of the test's variable must be the one the handler
// writes. Tests call StartApp themselves, which lets them place registry values before the
// application starts. Those that read rings need the driver module and are built only when its
// path is defined.
enum class Sink { View, Bar };

HRESULT Raise(Sink sink, UINT controlId, DISPID id, std::vector<Variant> args) {
    return sink == Sink::View ? DispatchViewEvent(controlId, id, args)
                              : DispatchBarEvent(controlId, id, args);
}

// A null pointer becomes 0. The object must outlive the Raise that carries its address.
LPARAM Address(const void* p) {
    return reinterpret_cast<LPARAM>(p);
}

// StartApp is left to each test and is not part of SetUp, so TearDown must also cope with a test
// in which the application never came up.
class EventSinkTest : public AppTest {
protected:
    void StartApp() {
        Start();
        frame_ = app_->GetMainFrame();
        manager_ = g_pServiceManager;
        ASSERT_NE(frame_, nullptr);
    }
    void TearDown() override {
        if (frame_) {
            // The recording targets are locals of the test body and are gone by now. The pointers
            // to them must be taken back before Stop, or shutting down could reach dead objects.
            manager_->m_pMsgTarget = frame_->GetSafeHwnd();
            frame_->m_pNavigatorWnd = nullptr;
            frame_->m_pMemoWnd = nullptr;
            manager_->m_pServiceWnd = nullptr;
            Stop();
        }
        AppTest::TearDown();
    }
    std::string PaneText(UINT paneId) {
        CStatusBar& bar = frame_->GetStatusBar();
        // Panes are read by index, so the command id is translated first.
        return bar.GetPaneText(bar.CommandToIndex(paneId));
    }

    CMainFrame* frame_ = nullptr;
    CServiceManager* manager_ = nullptr;
};

TEST_F(EventSinkTest, SendMsgOfEveryControlReachesItsTarget) {
    StartApp();
    TargetWindow target;
    RecordingService service;
    RecordingControl navigator;
    RecordingControl memo;
    // Targets 2 and 3 are seen at the message target, 4 at the navigator, and 6, 7 and 8 at the
    // memo control.
    manager_->m_pMsgTarget = target.GetSafeHwnd();
    frame_->m_pNavigatorWnd = &navigator;
    frame_->m_pMemoWnd = &memo;
    // Keeps the frame from treating the first message to each control as a first delivery.
    frame_->m_bNavigatorFirstDelivery = FALSE;
    frame_->m_bMemoFirstDelivery = FALSE;

    const struct {
        Sink sink;
        UINT controlId;
        short target;
        Messages* received;
    } cases[] = {
        {Sink::View, 32930, 2, &target.received}, {Sink::View, 32913, 2, &target.received},
        {Sink::View, 32914, 3, &target.received}, {Sink::Bar, 32933, 4, &navigator.received},
        {Sink::Bar, 32934, 6, &memo.received},    {Sink::View, 32911, 7, &memo.received},
        {Sink::View, 32930, 8, &memo.received},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlId << " to target " << c.target);
        // Several rows share one recorder, so it is emptied before each of them.
        c.received->clear();
        // The control id above the low byte and the target in it make the value differ from row to
        // row: control 32930 gives 8430082 for target 2 and 8430088 for target 8.
        const LPARAM lParam = static_cast<LPARAM>(c.controlId) << 8 | c.target;
        ASSERT_EQ(Raise(c.sink, c.controlId, 1,
                        {Variant(c.target), Variant(LONG{WM_HOSTEVENT}), Variant(WPARAM{'E'}),
                         Variant(lParam), Variant(short{1})}),
                  S_OK);
        // The whole list is compared: the message arrives once, with its number and both
        // parameters unchanged.
        EXPECT_EQ(*c.received, (Messages{{WM_HOSTEVENT, 'E', lParam}}));
    }

    // The service window gets target 3 once the frame is the message target again.
    manager_->m_pMsgTarget = frame_->GetSafeHwnd();
    manager_->m_pServiceWnd = &service;
    ASSERT_EQ(Raise(Sink::View, 32914, 1,
                    {Variant(short{3}), Variant(LONG{1027}), Variant(WPARAM{'a'}), Variant(LPARAM{9}),
                     Variant(short{0})}),
              S_OK);
    EXPECT_EQ(service.received, (Messages{{1027, 'a', 9}}));
    // The fifth argument of the event reaches the service window too, here as 0.
    EXPECT_EQ(service.sends, (std::vector<short>{0}));
}

// Every id a control may raise, as the host accepts them; the sinks must answer nothing else.
const std::map<UINT, std::set<DISPID>>& AcceptedIds() {
    // Built once, on the first call, and handed out by reference afterwards.
    static const std::map<UINT, std::set<DISPID>> ids = [] {
        // Both ends are included, so 1 to 17 gives seventeen ids.
        auto range = [](std::set<DISPID>& set, DISPID first, DISPID last) {
            for (DISPID id = first; id <= last; ++id) {
                set.insert(id);
            }
        };
        std::map<UINT, std::set<DISPID>> accepted;
        range(accepted[32914], 1, 17);
        range(accepted[32914], 200, 204);
        accepted[32914].insert(500);
        range(accepted[32914], 600, 604);
        // Starts at 606: 605 is not accepted.
        range(accepted[32914], 606, 617);
        accepted[32933] = {1, 3, 5, 7, 10, 602};
        range(accepted[32933], 400, 408);
        range(accepted[32911], 1, 12);
        accepted[32934] = {1, 2, 3, 7, 9, 11, 300, 301, 600, 601, 602, 617, 618};
        accepted[32913] = {1, 2, 3};
        range(accepted[32930], 1, 13);
        return accepted;
    }();
    return ids;
}

TEST_F(EventSinkTest, AnIdOutsideAControlsAcceptedSetIsIgnored) {
    StartApp();
    TargetWindow target;
    manager_->m_pMsgTarget = target.GetSafeHwnd();
    // No handler takes nine arguments, so a bound id answers with the argument error and runs nothing.
    const std::vector<Variant> nine(9, Variant(LONG{2}));
    // The last control id is not in the table, so any answer to it fails the test.
    for (UINT controlId : {32911u, 32913u, 32914u, 32930u, 32933u, 32934u, 32900u}) {
        const auto accepted = AcceptedIds().find(controlId);
        for (DISPID id = -1; id <= 700; ++id) {
            for (Sink sink : {Sink::View, Sink::Bar}) {
                const HRESULT hr = Raise(sink, controlId, id, nine);
                if (hr != DISP_E_MEMBERNOTFOUND) {
                    // An id that is answered must be in the table. The contract test compares the
                    // sinks with the contract in both directions.
                    ASSERT_TRUE(accepted != AcceptedIds().end() && accepted->second.contains(id))
                        << controlId << " answers " << id;
                    EXPECT_EQ(hr, DISP_E_BADPARAMCOUNT);
                }
            }
        }
    }
    // The view answers none of the bars' controls, the bars none of the view's.
    const std::vector<Variant> sendMsg{Variant(short{2}), Variant(LONG{WM_HOSTEVENT}), Variant(WPARAM{'Z'}),
                                       Variant(LPARAM{0}), Variant(short{1})};
    // These arguments are complete and valid, so an event that reached the wrong control's handler
    // would really deliver its 'Z' to the target.
    EXPECT_EQ(Raise(Sink::View, 32933, 1, sendMsg), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Raise(Sink::Bar, 32930, 1, sendMsg), DISP_E_MEMBERNOTFOUND);
    // Control 32913 takes 1 to 3, so 4 is the first id past its set.
    EXPECT_EQ(Raise(Sink::View, 32913, 4, sendMsg), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Raise(Sink::View, 32930, 1, {Variant(short{2})}), DISP_E_BADPARAMCOUNT);
    // Messages may be posted instead of sent; the queue must run before an empty recorder means
    // anything.
    DrainEvents();
    EXPECT_TRUE(target.received.empty());
}

TEST_F(EventSinkTest, ProfileEventsReadTheRegistryRootWithDefaultsForMissingValues) {
    // Placed before StartApp, so that the values are there when the application comes up.
    PresetString("Path", "ExeDir", "/lumo");
    PresetDword("Comm", "Speed", 57600);
    StartApp();
    for (UINT controlId : {32930u, 32914u}) {
        std::string text = "stale";
        // Section, key, default and the address of the std::string that takes the answer.
        ASSERT_EQ(Raise(Sink::View, controlId, 3,
                        {Variant(Address("Path")), Variant(Address("ExeDir")), Variant(Address("def")),
                         Variant(Address(&text))}),
                  S_OK);
        EXPECT_EQ(text, "/lumo");
        Raise(Sink::View, controlId, 3,
              {Variant(Address("Path")), Variant(Address("Missing")), Variant(Address("def")),
               Variant(Address(&text))});
        EXPECT_EQ(text, "def");
        Raise(Sink::View, controlId, 3,
              {Variant(Address("Path")), Variant(Address("Missing")), Variant(LPARAM{0}),
               Variant(Address(&text))});
        EXPECT_EQ(text, "") << "a null default reads as empty";

        // Neither the stored value nor the default, so both results below must have been written
        // by the event.
        int number = -1;
        Raise(Sink::View, controlId, 4,
              {Variant(Address("Comm")), Variant(Address("Speed")), Variant(LONG{9}),
               Variant(Address(&number))});
        EXPECT_EQ(number, 57600);
        Raise(Sink::View, controlId, 4,
              {Variant(Address("Comm")), Variant(Address("Parity")), Variant(LONG{9}),
               Variant(Address(&number))});
        EXPECT_EQ(number, 9);
    }
    std::string text;
    // Here the section is missing as well as the key, and the default still comes back.
    Raise(Sink::Bar, 32934, 3,
          {Variant(Address("Gone")), Variant(Address("Gone")), Variant(Address("ad")),
           Variant(Address(&text))});
    EXPECT_EQ(text, "ad");

    // Writes from the service window (5, 6), the memo control (4) and the navigator (5).
    Raise(Sink::View, 32914, 5, {Variant(Address("Svc")), Variant(Address("A")), Variant(Address("one"))});
    Raise(Sink::View, 32914, 6, {Variant(Address("Svc")), Variant(Address("N")), Variant(LONG{-3})});
    Raise(Sink::View, 32911, 4, {Variant(Address("Memo")), Variant(Address("B")), Variant(Address("two"))});
    Raise(Sink::Bar, 32933, 5, {Variant(Address("Navi")), Variant(Address("C")), Variant(Address("three"))});
    // A null key writes nothing (it would remove the whole section).
    Raise(Sink::View, 32930, 5, {Variant(Address("Svc")), Variant(LPARAM{0}), Variant(LPARAM{0})});
    // Read after the write with the null key to the same section: the value is still there, so
    // that write removed nothing.
    EXPECT_EQ(app_->GetProfileString("Svc", "A"), "one");
    // The cast lets the stored -3 be compared as a signed number.
    EXPECT_EQ(static_cast<int>(app_->GetProfileInt("Svc", "N", 0)), -3);
    EXPECT_EQ(app_->GetProfileString("Memo", "B"), "two");
    EXPECT_EQ(app_->GetProfileString("Navi", "C"), "three");
}

TEST_F(EventSinkTest, ProgressIsScaledToTheStatusBarControl) {
    StartApp();
    QProgressBar* progress = frame_->GetProgressCtrl();
    // Totals above 50000 are scaled down to that maximum and the current value with them: 100000
    // of 200000 becomes 25000 of 50000. Smaller totals pass unchanged. A current value of 0 hides
    // the control.
    const struct {
        DISPID id;
        LONG total, current;
        bool visible;
        int maximum, value;
    } cases[] = {
        {500, 200000, 100000, true, 50000, 25000},
        {9, 200000, 100000, true, 50000, 25000},
        {500, 40000, 10, true, 40000, 10},
        {9, 50001, 50001, true, 50000, 50000},
        {500, 100, 0, false, 100, 0},
        {9, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << ", " << c.current << " by id " << c.id);
        // The same progress arrives as event 9 from the driver and as event 500 from the service
        // window.
        const UINT controlId = c.id == 9 ? 32930 : 32914;
        ASSERT_EQ(Raise(Sink::View, controlId, c.id, {Variant(c.total), Variant(c.current)}), S_OK);
        // Asks whether the control would be visible if the frame were, so the result does not
        // depend on the frame being on screen.
        EXPECT_EQ(progress->isVisibleTo(frame_), c.visible);
        EXPECT_EQ(progress->maximum(), c.maximum);
        EXPECT_EQ(progress->value(), c.value);
    }
}

TEST_F(EventSinkTest, PortAndSessionClockPanes) {
    StartApp();
    // "회원번호"
    app_->WriteProfileString("Services", "\xC8\xB8\xBF\xF8\xB9\xF8\xC8\xA3", "12345");
    ASSERT_EQ(Raise(Sink::View, 32930, 10, {Variant(Address("COM2 57600"))}), S_OK);
    EXPECT_EQ(PaneText(ID_INDICATOR_PORT), "12345 / COM2 57600");
    CStatusBar& bar = frame_->GetStatusBar();
    const int port = bar.CommandToIndex(ID_INDICATOR_PORT);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    bar.GetPaneInfo(port, id, style, width);
    // The pane is made as wide as its text in the frame's font, and the progress control is laid
    // exactly over it.
    EXPECT_EQ(width, QFontMetrics(frame_->font()).horizontalAdvance("12345 / COM2 57600"));
    EXPECT_EQ(frame_->GetProgressCtrl()->geometry(), bar.GetItemRect(port));

    // Emptied first, so that the text seen afterwards was set again by the event and had not just
    // stayed.
    bar.SetPaneText(port, "");
    Raise(Sink::View, 32930, 10, {Variant(LPARAM{0})});
    EXPECT_EQ(PaneText(ID_INDICATOR_PORT), "12345 / COM2 57600") << "a null text repeats the last one";

    // A time other than zero, so that the reset has something to change.
    bar.SetPaneText(bar.CommandToIndex(ID_INDICATOR_CONNECTTIME), "01:02:03");
    manager_->ResetConnectTimer();
    EXPECT_EQ(PaneText(ID_INDICATOR_CONNECTTIME), "00:00:00");

    Raise(Sink::Bar, 32934, 9, {Variant(Address("ad text"))});
    EXPECT_EQ(bar.GetPaneText(0), "ad text");
}

#ifdef LINKWARD_MODULE
// Gives the same bytes as kGetRecord when a complete record is waiting.
constexpr LONG kGetRecordOrAll = 0;
// Everything in the ring, including zero bytes and an unfinished record.
constexpr LONG kGetAll = 1;
// Up to and including the first zero byte, and nothing at all when there is none.
constexpr LONG kGetRecord = 2;
// Up to and including the first line feed.
constexpr LONG kGetLine = 3;

// Runs the ring events against the driver module itself. Each ring is named by a selector, which
// the driver turns into the pointer its calls take.
class DriverSinkTest : public EventSinkTest {
protected:
    void SetUp() override {
        EventSinkTest::SetUp();
        // Must come before StartApp: the frame creates the driver control while it starts and
        // needs the module registered by then.
        ASSERT_EQ(platform::RegisterServer(lumo::test::BuildPath(LINKWARD_MODULE)), S_OK);
        StartApp();
        ASSERT_NE(frame_->m_wndLinkward.GetControl(), nullptr);
    }
    // Empties the ring, then puts the bytes into it through the driver.
    void Fill(LONG selector, const std::string& bytes) {
        CLinkward& driver = frame_->m_wndLinkward;
        const LPARAM ring = driver.GetRingBuffPointer(selector);
        LONG count = 0;
        // A get only looks: its count tells the update that follows how many bytes to drop, and
        // that is what empties the ring.
        driver.GetRingBuffData(ring, &count, kGetAll);
        driver.UpdateRingBuffData(ring, count);
        // The length comes from the string's size, so zero bytes inside it go into the ring as
        // well.
        driver.PutRingBuffData(ring, Address(bytes.data()), static_cast<LONG>(bytes.size()));
    }
    // The get event: what it hands out (empty when nothing).
    std::string Get(Sink sink, UINT controlId, DISPID id, LONG option) {
        char* data = nullptr;
        // Starts at -1, so that a length of 0 for an empty answer must have been written by the
        // event.
        LONG length = -1;
        const HRESULT hr =
            Raise(sink, controlId, id,
                  {Variant(Address(&data)), Variant(Address(&length)), Variant(short(option))});
        EXPECT_EQ(hr, S_OK);
        if (!data) {
            EXPECT_EQ(length, 0) << "no data has no length";
            return {};
        }
        // Copied by length, because the data may hold zero bytes that would end a plain C string.
        return std::string(data, static_cast<std::size_t>(length));
    }
};

TEST_F(DriverSinkTest, RingReadThroughTheGetAndUpdateEventsInEachOption) {
    // The length is given because the text holds a zero byte: one record of 6 bytes, with a line
    // of 3 bytes at its start, and then 2 bytes of an unfinished record.
    const std::string bytes("ab\ncd\0ef", 8);
    const struct {
        LONG option;
        std::string first;
    } options[] = {
        {kGetRecordOrAll, std::string("ab\ncd\0", 6)},
        {kGetAll, bytes},
        {kGetRecord, std::string("ab\ncd\0", 6)},
        {kGetLine, "ab\n"},
    };
    // Each get event has its own update event, and both must work on the ring in the last column.
    // Event 600 of 32914 and of 32934 read the same one.
    const struct {
        Sink sink;
        UINT controlId;
        DISPID get, update;
        LONG ring;
    } events[] = {
        {Sink::View, 32914, 600, 601, 1}, {Sink::View, 32914, 200, 201, 4}, {Sink::Bar, 32934, 600, 601, 1},
        {Sink::Bar, 32934, 300, 301, 32}, {Sink::Bar, 32933, 400, 401, 16}, {Sink::View, 32911, 6, 7, 256},
        {Sink::View, 32911, 8, 9, 128},   {Sink::View, 32911, 10, 11, 512},
    };
    for (const auto& e : events) {
        for (const auto& o : options) {
            SCOPED_TRACE(testing::Message() << e.controlId << " event " << e.get << " option " << o.option);
            Fill(e.ring, bytes);
            const std::string first = Get(e.sink, e.controlId, e.get, o.option);
            EXPECT_EQ(first, o.first);
            EXPECT_EQ(Get(e.sink, e.controlId, e.get, o.option), first) << "a get consumes nothing";
            // The update takes the number of bytes to drop. After a line of 3 bytes the ring still
            // holds the other 5; after kGetAll it is empty.
            ASSERT_EQ(Raise(e.sink, e.controlId, e.update, {Variant(static_cast<LONG>(first.size()))}), S_OK);
            EXPECT_EQ(Get(e.sink, e.controlId, e.get, kGetAll), bytes.substr(first.size()));
        }
    }
    // Nothing pending: no data and a length of 0.
    Fill(1, "");
    EXPECT_EQ(Get(Sink::View, 32914, 600, kGetRecord), "");
    Fill(1, "no record");
    // Bytes are waiting, but without a closing zero byte they make no record.
    EXPECT_EQ(Get(Sink::View, 32914, 600, kGetRecord), "");
}

TEST_F(DriverSinkTest, PutCountAndBlockEvents) {
    Fill(2, "");
    // Seven bytes with the closing zero, which is why the event below passes a length of 7.
    const std::string command("CMD|1|\0", 7);
    ASSERT_EQ(Raise(Sink::View, 32914, 602, {Variant(Address(command.data())), Variant(LONG{7})}), S_OK);
    ASSERT_EQ(Raise(Sink::View, 32911, 2, {Variant(Address("m")), Variant(LONG{1})}), S_OK);
    ASSERT_EQ(Raise(Sink::Bar, 32933, 602, {Variant(Address("n")), Variant(LONG{1})}), S_OK);
    ASSERT_EQ(Raise(Sink::View, 32914, 12, {Variant(Address("s")), Variant(LONG{1})}), S_OK);
    char* data = nullptr;
    LONG length = 0;
    EXPECT_NE(manager_->GetRingData(2, &data, &length, kGetAll), 0);
    // Four events from three controls write to the same ring, and their bytes stand there in the
    // order the events came.
    EXPECT_EQ(std::string(data, static_cast<std::size_t>(length)), command + "mns");

    Fill(4, "terminal");
    LPARAM result = 0;
    // Asks for a number of bytes: 4 of the 8 in the ring are handed out, while 9 are refused.
    ASSERT_EQ(Raise(Sink::View, 32914, 203, {Variant(Address(&result)), Variant(LONG{4})}), S_OK);
    ASSERT_NE(result, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(result), 4), "term");
    result = 0;
    ASSERT_EQ(Raise(Sink::View, 32914, 203, {Variant(Address(&result)), Variant(LONG{9})}), S_OK);
    EXPECT_EQ(result, 0) << "more than the ring holds gives nothing";

    LPARAM block = 0;
    // Hands out the pointer of ring 64 itself, not a copy of its bytes.
    ASSERT_EQ(Raise(Sink::View, 32914, 603, {Variant(Address(&block))}), S_OK);
    EXPECT_EQ(block, frame_->m_wndLinkward.GetRingBuffPointer(64));
    EXPECT_NE(block, 0);
}
#endif

TEST_F(EventSinkTest, StateLeftWithTheServiceManager) {
    StartApp();
    Raise(Sink::View, 32914, 13, {Variant(LONG{1})});
    EXPECT_TRUE(manager_->m_bBagItemInsertion);
    // The low byte of 0x100 is 0 and switches the flag off; that of 0x101 is 1 and switches it on.
    Raise(Sink::View, 32914, 15, {Variant(LONG{0x100})});
    EXPECT_FALSE(manager_->m_bStopOn) << "only the low byte counts";
    Raise(Sink::View, 32914, 15, {Variant(LONG{0x101})});
    EXPECT_TRUE(manager_->m_bStopOn);
    Raise(Sink::View, 32914, 17, {Variant(Address("GO BOARD"))});
    EXPECT_EQ(manager_->m_strAnchor, "GO BOARD");
    Raise(Sink::Bar, 32933, 406, {Variant(Address("chat.exe"))});
    EXPECT_EQ(manager_->m_strInvokeExeName, "chat.exe");

    // Event 404 leaves the number with the manager and event 405 reads the same one back through
    // the address.
    Raise(Sink::Bar, 32933, 404, {Variant(LONG{77})});
    int lock = 0;
    ASSERT_EQ(Raise(Sink::Bar, 32933, 405, {Variant(Address(&lock))}), S_OK);
    EXPECT_EQ(lock, 77);

    // The connect command reaches the frame, which makes room for the login picture.
    DrainEvents();
    const int small[2] = {11, 11};
    frame_->GetAdvertiseBar().SetBarSize(small);
    Raise(Sink::View, 32914, 204, {});
    // Still the old height: the change comes only when the queue runs, and then the bar is 52
    // high.
    EXPECT_EQ(frame_->GetAdvertiseBar().GetDockedSize().height(), 11) << "posted";
    DrainEvents();
    EXPECT_EQ(frame_->GetAdvertiseBar().GetDockedSize().height(), 52);
}

TEST_F(EventSinkTest, AdvertisementPictureFlagAndFrameEvents) {
    StartApp();
    // For this control 617 and 618 turn the picture flag on and off. Its 617 has nothing to do
    // with the service window's 617, because ids count per control.
    Raise(Sink::Bar, 32934, 617, {});
    EXPECT_TRUE(manager_->m_bAdImageShown);
    Raise(Sink::Bar, 32934, 618, {});
    EXPECT_FALSE(manager_->m_bAdImageShown);

    Raise(Sink::View, 32911, 12, {Variant(false)});
    EXPECT_FALSE(frame_->isEnabled());
    Raise(Sink::View, 32911, 12, {Variant(true)});
    EXPECT_TRUE(frame_->isEnabled());

    // A pointer that is not null and is never followed, so that the null read back must have been
    // written by the event.
    CPalette* palette = reinterpret_cast<CPalette*>(1);
    Raise(Sink::View, 32913, 2, {Variant(Address(&palette))});
    EXPECT_EQ(palette, nullptr);

    Raise(Sink::View, 32930, 11, {});
    EXPECT_TRUE(app_->m_bPowerOffAtExit);
    // Taken back before TearDown stops the application, which would otherwise exit with the
    // power-off request still set.
    app_->m_bPowerOffAtExit = FALSE;
}

} // namespace
