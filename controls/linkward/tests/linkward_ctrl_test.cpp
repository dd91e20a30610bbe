// linkward_ctrl_test.cpp: the driver control's methods over the module-wide rings, linked directly:
// the selectors of GetRingBuffPointer, the port text of WM_SHOWPORT, ring arguments that are not rings, a
// record through PutRingBuffData and GetRingBuffData, and RecvMsg posting, sending or doing nothing.
#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_ctrl.h"
#include "controls/linkward/linkward_interface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Calls the driver control's methods directly and watches what reaches its window procedure and
// its port display. Rings are passed as plain LPARAM values: a test gets one by selector, puts
// bytes in, reads a span and then releases it with an update. Messages that are sent show up at
// once, while posted ones need PumpEvents to run the Qt event loop first.
struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// The driver with its window's messages recorded.
class RecordingLinkward : public CLinkwardCtrl {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Recorded before the base class handles it, so a message sent from inside that handling
        // comes later in the list.
        received.push_back({msg, wParam, lParam});
        return CLinkwardCtrl::WindowProc(msg, wParam, lParam);
    }
    void FireDisplayPort(const char* text) override { ports.push_back(text); }
    std::vector<Message> received;
    std::vector<std::string> ports;
};

void PumpEvents() {
    QElapsedTimer elapsed;
    elapsed.start();
    // Runs for the full 50 ms and does not stop at an empty queue, so a test that expects no
    // message gives an unwanted one time to arrive.
    while (elapsed.elapsed() < 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

class LinkwardCtrl : public ::testing::Test {
protected:
    // The rings belong to the module and not to the control, so each test gets fresh ones. ctrl_
    // is already constructed at this point.
    void SetUp() override { AllocRings(); }
    void TearDown() override { FreeRings(); }

    RecordingLinkward ctrl_;
};

TEST(RoutingMode, StatusWordBitsInOrderOfPrecedence) {
    // Bit 0x02 wins over the others and gives 1, then 0x08 gives 2, then 0x04 gives 3. So 0x0C,
    // which is 0x08 and 0x04 together, gives 2. The remaining bits do not count: 0x01 and 0xF0
    // give 10, just like 0.
    const std::pair<DWORD, int> cases[] = {{0, 10},          {0x01, 10}, {0x02, 1}, {0x02 | 0x04, 1},
                                           {0x02 | 0x08, 1}, {0x08, 2},  {0x0C, 2}, {0x04, 3},
                                           {0x10 | 0x04, 3}, {0xF0, 10}};
    for (const auto& [word, mode] : cases) {
        EXPECT_EQ(RoutingMode(word), mode) << word;
    }
}

TEST_F(LinkwardCtrl, DestroyDriverRunsItsDestroy) {
    ctrl_.WindowProc(WM_DESTROYDRIVER, 0, 0);
    // The first entry is WM_DESTROYDRIVER itself; the second shows that WM_DESTROY passed through
    // the same window procedure before the call returned.
    ASSERT_EQ(ctrl_.received.size(), 2u);
    EXPECT_EQ(ctrl_.received[1].msg, static_cast<UINT>(WM_DESTROY));
}

TEST_F(LinkwardCtrl, ShowPortNamesThePortAndItsSpeed) {
    EXPECT_EQ(ctrl_.LineSettings().comPort, 2) << "the default port";
    ctrl_.LineSettings().comPort = 3;
    // The speed travels in wParam and the port number comes from the line settings, which gives
    // "COM3-57600".
    ctrl_.SendMessage(WM_SHOWPORT, 57600);
    EXPECT_EQ(ctrl_.ports, std::vector<std::string>{"COM3-57600"});
}

TEST_F(LinkwardCtrl, GetRingBuffPointerGivesTheRingsAndTheBlock) {
    struct Case {
        LONG selector;
        DWORD size;
    };
    const Case rings[] = {{RING_SVCDATA, 24576}, {RING_HOSTCMD, 8192},   {RING_TERMDATA, 16384},
                          {RING_LINEOUT, 8192},  {RING_MENUDATA, 8192},  {RING_ADVDATA, 1024},
                          {RING_MEMODATA, 5120}, {RING_BUDDYDATA, 1024}, {RING_TALKDATA, 1024}};
    for (const Case& c : rings) {
        auto* ring = reinterpret_cast<RingBuff*>(ctrl_.GetRingBuffPointer(c.selector));
        ASSERT_NE(ring, nullptr) << c.selector;
        EXPECT_EQ(ring->size, c.size) << c.selector;
        // The high-water mark is half the size, for example 12288 for the ring of 24576 bytes.
        EXPECT_EQ(ring->highWater, c.size / 2) << c.selector;
    }
    // This selector gives the control block, which is not a ring; the ring methods must turn it
    // down, as a later test checks.
    EXPECT_EQ(ctrl_.GetRingBuffPointer(RING_CCB), reinterpret_cast<LPARAM>(GetCCB()));
    for (LONG other : {0, 3, 1024, -1}) {
        EXPECT_EQ(ctrl_.GetRingBuffPointer(other), 0) << other;
    }
}

TEST_F(LinkwardCtrl, RecordGoesThroughTheHostCommandRing) {
    const LPARAM ring = ctrl_.GetRingBuffPointer(RING_HOSTCMD);
    // The length is given so that the closing zero, which ends a record, belongs to the string.
    // The count read back is therefore 8 and not 7.
    const std::string record("MENU|1|\0", 8);
    ctrl_.PutRingBuffData(ring, reinterpret_cast<LPARAM>(record.data()), static_cast<LONG>(record.size()));
    LONG count = 0;
    const LPARAM span = ctrl_.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_RECORD);
    ASSERT_NE(span, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count)), record);
    // Reading does not remove the record; this update does. After it the ring reports no span and
    // a count of 0.
    ctrl_.UpdateRingBuffData(ring, count);
    EXPECT_EQ(ctrl_.GetRingBuffData(ring, reinterpret_cast<LPARAM>(&count), GET_ALL), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(LinkwardCtrl, ArgumentsThatAreNotRingsDoNothing) {
    const LPARAM ccb = ctrl_.GetRingBuffPointer(RING_CCB);
    LONG count = 5;
    // Zero, the control block's address and an address one byte into that block: values that are
    // not zero have to be told apart from real rings too.
    for (LPARAM notARing : {LPARAM{0}, ccb, ccb + 1}) {
        // Preset to 5 before each call, so that a 0 afterwards proves the method wrote the count.
        count = 5;
        EXPECT_EQ(ctrl_.GetRingBuffData(notARing, reinterpret_cast<LPARAM>(&count), GET_ALL), 0);
        EXPECT_EQ(count, 0);
        count = 5;
        EXPECT_EQ(ctrl_.GetRingBuffDataWithCount(notARing, reinterpret_cast<LPARAM>(&count)), 0);
        EXPECT_EQ(count, 0);
        ctrl_.PutRingBuffData(notARing, reinterpret_cast<LPARAM>("x"), 1);
        ctrl_.UpdateRingBuffData(notARing, 1);
    }
    const LPARAM ring = ctrl_.GetRingBuffPointer(RING_SVCDATA);
    // With a real ring the other arguments are checked as well. Without a place for the count
    // nothing is returned, and a put from a null source stores nothing, although it asks for 4
    // bytes.
    EXPECT_EQ(ctrl_.GetRingBuffData(ring, 0, GET_ALL), 0);
    EXPECT_EQ(ctrl_.GetRingBuffDataWithCount(ring, 0), 0);
    ctrl_.PutRingBuffData(ring, 0, 4);
    EXPECT_EQ(reinterpret_cast<RingBuff*>(ring)->held, 0u);
}

TEST_F(LinkwardCtrl, RecvMsgPostsSendsOrDoesNothing) {
    constexpr UINT kHostCommand = WM_USER + 7;
    // The last argument picks the way: 0 posts, 1 sends, and the values 2 and -1 tried below do
    // neither.
    EXPECT_EQ(ctrl_.RecvMsg(kHostCommand, 'A', 2, 0), 0);
    EXPECT_TRUE(ctrl_.received.empty()) << "a post arrives later";
    PumpEvents();
    ASSERT_EQ(ctrl_.received.size(), 1u);
    EXPECT_EQ(ctrl_.received[0].msg, kHostCommand);
    EXPECT_EQ(ctrl_.received[0].wParam, WPARAM{'A'});
    EXPECT_EQ(ctrl_.received[0].lParam, 2);

    int bytes = 0;
    // The address of a local variable can be passed here because a send is finished before RecvMsg
    // returns.
    EXPECT_EQ(ctrl_.RecvMsg(WM_USER + 18, 4, reinterpret_cast<LPARAM>(&bytes), 1), 0);
    ASSERT_EQ(ctrl_.received.size(), 2u) << "a send has run before RecvMsg returns";
    EXPECT_EQ(ctrl_.received[1].lParam, reinterpret_cast<LPARAM>(&bytes));

    EXPECT_EQ(ctrl_.RecvMsg(kHostCommand, 'B', 0, 2), 0);
    EXPECT_EQ(ctrl_.RecvMsg(kHostCommand, 'B', 0, -1), 0);
    // Gives a message posted by mistake the time to arrive before the count is checked again.
    PumpEvents();
    EXPECT_EQ(ctrl_.received.size(), 2u);
}

} // namespace
