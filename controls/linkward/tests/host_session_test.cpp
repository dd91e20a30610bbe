// host_session_test.cpp: the framed session over an in-memory line under the test clock: requests
// cut into announcement and blocks, the acknowledgement watch with its deadlines and retry budget,
// the host's error reports and ours with resynchronisation, the service-letter table and the
// session sub-commands, and the program the host asks to start.
#include "controls/linkward/host_program.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/request_file_flag.h"
#include "controls/linkward/rings.h"
#include "link_test_support.h"
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using namespace linktest;
using hostframe::kConnSerial;
using hostframe::kConnTcp;

// Drives a session by hand through SessionRig. Requests go in through the command ring, and the
// host's bytes are built as frames and handed to the receiver. The messages the driver posts to
// itself run when a test pumps them. Results are read in three places: the frames on the in-memory
// line, the events the port recorded and the text in the rings. RingText and TakeFrames both empty
// what they read, so a check sees what came since the one before. Session tests run once for
// serial and once for TCP; the last test resolves and starts host programs without a session.
std::string RingText(LONG selector) {
    RingBuff* ring = RingBySelector(selector);
    LONG count = 0;
    const BYTE* span = RingGet(ring, &count, GET_ALL);
    std::string text(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count));
    RingUpdate(ring, count);
    return text;
}

// A position as the four bytes of a control frame, highest first: Four(2500) is 00 00 09 C4, since
// 2500 is 0x9C4. The zeros are kept because the string is built from iterators, not from a C
// string.
std::string Four(DWORD value) {
    const auto b = hostframe::BigEndian(value);
    return std::string(b.begin(), b.end());
}

// The parameter is the connection type. gtest builds the members before SetUp runs, so the session
// is constructed and its line attached before the rings exist; neither step may need them.
class HostSession : public ::testing::TestWithParam<BYTE> {
protected:
    void SetUp() override {
        AllocRings();
        // Set back for each test, so that a value left by an earlier one cannot change how
        // requests are handled here.
        SetRequestFileFlag(0);
    }
    void TearDown() override { FreeRings(); }

    // Sends a request and returns its frames.
    std::vector<OutFrame> Send(char letter, std::size_t length) {
        // Request runs WM_HOSTCOMMAND at once, but the frames come from messages the driver posts
        // to itself, hence the pump. Fewer frames come back when the sender has to stop, for an
        // acknowledgement or for room on the line.
        rig.Request(letter, Record(length));
        rig.Pump();
        return rig.TakeFrames();
    }

    // Declared before rig, so the clock is constructed before the session and destroyed after it.
    platform::TestClock clock;
    SessionRig rig{GetParam()};
};

// What is compared for each frame. For the data frames of a request, sub-code 'E' marks a block
// with more to follow and 'G' the last one.
struct Shape {
    bool control;
    char letter;
    std::size_t length; // payload, or 4 for control bytes
    char subCode;
};

void ExpectShape(const std::vector<OutFrame>& frames, const std::vector<Shape>& shape) {
    // The sizes must match before the loop may index frames by shape's positions. ASSERT_EQ
    // returns from this helper alone; the calling test goes on.
    ASSERT_EQ(frames.size(), shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        EXPECT_EQ(frames[i].control, shape[i].control) << i;
        EXPECT_EQ(frames[i].letter, shape[i].letter) << i;
        EXPECT_EQ(frames[i].bytes.size(), shape[i].length) << i;
        EXPECT_EQ(frames[i].subCode, shape[i].subCode) << i;
        EXPECT_TRUE(frames[i].good) << i;
    }
}

TEST_P(HostSession, RequestsGoOutAsAnnouncementAndBlocks) {
    rig.LogIn();
    auto frames = Send('X', 2500);
    // 2500 bytes split into 1024 + 1024 + 452. The announcement goes first and names the request's
    // letter in its first byte, with asterisks filling the other three.
    ExpectShape(
        frames,
        {{true, 'H', 4, 'D'}, {false, 'X', 1024, 'E'}, {false, 'X', 1024, 'E'}, {false, 'X', 452, 'G'}});
    EXPECT_EQ(frames[0].bytes, "X***");
    EXPECT_EQ(frames[1].bytes + frames[2].bytes + frames[3].bytes, Record(2500));
    EXPECT_TRUE(rig.session.Link().State().ackAwaited);

    // The next request waits for the host's acknowledgement.
    rig.Request('Y', Record(1024));
    rig.Pump();
    EXPECT_TRUE(rig.TakeFrames().empty());
    // The acknowledgement carries the full 2500 bytes of 'X'; with it the sender turns to the
    // waiting 'Y'.
    rig.Receive(HostControl(rig.connType, 'A', Four(2500), 'B'));
    rig.Pump();
    frames = rig.TakeFrames();
    // A record of exactly 1024 bytes fills its block, which goes out as 'E', so an empty 'G' block
    // has to follow to end the request.
    ExpectShape(frames, {{true, 'H', 4, 'D'}, {false, 'Y', 1024, 'E'}, {false, 'Y', 0, 'G'}});
}

// A list's cache notice is the letter alone: nothing in the command ring, one CR on the line, no
// frame; the request after it keeps its own record.
TEST_P(HostSession, TheCacheNoticeIsOneCrAndTakesNoRecord) {
    rig.LogIn();
    // GET_RECORD is passed although the ring is empty: the letter '5' must not lead to a read that
    // would later cost 'Y' its record.
    rig.session.HandleMessage(WM_HOSTCOMMAND, '5', GET_RECORD);
    rig.Pump();
    EXPECT_EQ(rig.line.written, std::vector<BYTE>{0x0D});
    // The lone CR belongs to no frame and is taken away, so the parser starts on the bytes of 'Y'.
    rig.line.written.clear();
    const std::vector<OutFrame> frames = Send('Y', 300);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().letter, 'Y');
    // 300 bytes fit in one block, so the last frame must hold the whole record; a shorter one
    // would mean the notice had used up part of it.
    EXPECT_EQ(frames.back().bytes.size(), 300u);
}

TEST_P(HostSession, RequestsQueuedTogetherGoOutOneAfterTheOther) {
    rig.LogIn();
    rig.Request('X', Record(2500));
    // Both requests are accepted before any frame is sent. Each takes its own bytes from the ring
    // when it is announced, so 2500 and 300 stay apart, and 'Y' stays off the line until 'X' is
    // acknowledged.
    rig.Request('Y', Record(300));
    rig.Pump();
    ExpectShape(
        rig.TakeFrames(),
        {{true, 'H', 4, 'D'}, {false, 'X', 1024, 'E'}, {false, 'X', 1024, 'E'}, {false, 'X', 452, 'G'}});
    rig.Receive(HostControl(rig.connType, 'A', Four(2500), 'B'));
    rig.Pump();
    ExpectShape(rig.TakeFrames(), {{true, 'H', 4, 'D'}, {false, 'Y', 300, 'G'}});
}

TEST_P(HostSession, AcknowledgementDeadlineRetriesFourTimesAndDropsOnTheFifth) {
    rig.LogIn();
    Send('X', 100);
    // The wait for an acknowledgement depends on the line: 12000 on TCP, 15000 on serial.
    const DWORD wait = rig.connType == kConnTcp ? 12000 : 15000;
    auto& state = rig.session.Link().State();
    for (int timeout = 1; timeout <= 4; ++timeout) {
        // One short of the deadline nothing may happen; the next single step reaches it. The
        // following round again finds nothing at wait - 1, which shows that a resend starts a full
        // new wait.
        clock.Advance(wait - 1);
        rig.session.Sender().AckTick();
        EXPECT_EQ(rig.port.Count("Panic"), timeout - 1) << "not yet at " << timeout;
        clock.Advance(1);
        rig.session.Sender().AckTick();
        EXPECT_EQ(rig.port.Count("Panic"), timeout);
        rig.Pump();
        // The whole request again, from its announcement.
        ExpectShape(rig.TakeFrames(), {{true, 'H', 4, 'D'}, {false, 'X', 100, 'G'}});
    }
    // Each timeout takes one from the budget: three leave 2, as the test of the restored budget
    // shows, and four leave 1. The fifth uses up the last and ends the session.
    EXPECT_EQ(state.retryBudget, 1);
    // Queued behind the unanswered 'X', so that the drop has a waiting request to discard as well.
    rig.Request('Z', Record(10));
    clock.Advance(wait);
    rig.session.Sender().AckTick();
    EXPECT_EQ(rig.port.Count("Panic"), 5);
    ASSERT_EQ(rig.port.boxes.size(), 1u);
    EXPECT_EQ(rig.line.hangUps, 1);
    EXPECT_FALSE(state.sessionUp);
    EXPECT_EQ(state.senderState, kSenderIdle);
    EXPECT_EQ(state.retryBudget, kRetryBudget);
    EXPECT_EQ(rig.session.Sender().QueuedCount(), 0u);
    // Covers the whole test, as LogIn does not clear this list: timer 1 stopped, then started, and
    // no other timer touched.
    EXPECT_EQ(rig.port.timers, (std::vector<int>{-1, 1}));
    // The line-lost notice: '5' to the frame, then the progress reset.
    const Fired& last = rig.port.fired.back();
    EXPECT_EQ(last.kind, "Progress");
    // Messages posted before the drop may still be queued; running them must not put a frame on
    // the closed session's line.
    rig.Pump();
    EXPECT_TRUE(rig.TakeFrames().empty());
}

// The Go lobby's "START|": the host opens the room on the raw line, its acknowledgement among the
// room's bytes. Framed again after the room, the driver does not send the request once more.
TEST_P(HostSession, ARequestAnsweredByARawRoomIsNotSentAgain) {
    rig.LogIn();
    ExpectShape(Send('U', 7), {{true, 'H', 4, 'D'}, {false, 'U', 7, 'G'}});
    // The request is still unacknowledged here. Turning the line raw has to end the
    // acknowledgement watch, or the tick below would count a timeout and send 'U' again.
    rig.session.Link().LineTurnedRaw();
    const DWORD wait = rig.connType == kConnTcp ? 12000 : 15000;
    clock.Advance(wait);
    rig.session.Sender().AckTick();
    rig.Pump();
    // A full wait has passed without an acknowledgement, so a watch still running would have fired
    // here.
    EXPECT_EQ(rig.port.Count("Panic"), 0);
    EXPECT_TRUE(rig.TakeFrames().empty());
    // The next request goes out at once.
    ExpectShape(Send('X', 10), {{true, 'H', 4, 'D'}, {false, 'X', 10, 'G'}});
}

TEST_P(HostSession, OneComparedFrameGivesBackTheBudget) {
    rig.LogIn();
    Send('X', 100);
    const DWORD wait = rig.connType == kConnTcp ? 12000 : 15000;
    for (int i = 0; i < 3; ++i) {
        clock.Advance(wait);
        rig.session.Sender().AckTick();
        rig.Pump();
    }
    EXPECT_EQ(rig.session.Link().State().retryBudget, 2);
    // A good control frame is enough to restore the budget. This one is no acknowledgement of 'X',
    // so the budget follows the health of the line and not the progress of the request.
    rig.Receive(HostControl(rig.connType, 'H', "****", 'D'));
    EXPECT_EQ(rig.session.Link().State().retryBudget, kRetryBudget);
}

TEST_P(HostSession, HostErrorReportResendsFromItsPosition) {
    rig.LogIn();
    rig.Request('X', Record(2500));
    // Announcement and the first block go out; the host's report comes before the second.
    rig.session.HandleMessage(rig.port.posted.front().msg, 0, 0);
    rig.port.posted.pop_front();
    rig.session.HandleMessage(rig.port.posted.front().msg, 0, 0); // first block
    rig.port.posted.pop_front();
    // The report names position 1024, where the second block starts. The step already queued must
    // not send that block: the driver answers 'F' with the same position and holds back until the
    // host's 'A'.
    rig.Receive(HostControl(rig.connType, 'B', Four(1024), 'B'));
    rig.Pump();
    auto frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'H', 4, 'D'}, {false, 'X', 1024, 'E'}, {true, 'F', 4, 'C'}});
    EXPECT_EQ(frames[2].bytes, Four(1024));
    rig.Receive(HostControl(rig.connType, 'A', Four(1024), 'B'));
    rig.Pump();
    frames = rig.TakeFrames();
    ExpectShape(frames, {{false, 'X', 1024, 'E'}, {false, 'X', 452, 'G'}});
    // From offset 1024 there are 1476 bytes left, sent as 1024 + 452. Comparing the content shows
    // that no byte is repeated or skipped.
    EXPECT_EQ(frames[0].bytes + frames[1].bytes, Record(2500).substr(1024));

    // A report on the last block takes the request up again too.
    rig.Receive(HostControl(rig.connType, 'B', Four(2048), 'B'));
    rig.Pump();
    frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'F', 4, 'C'}});
    rig.Receive(HostControl(rig.connType, 'A', Four(2048), 'B'));
    rig.Pump();
    frames = rig.TakeFrames();
    ExpectShape(frames, {{false, 'X', 452, 'G'}});
}

TEST_P(HostSession, OurErrorReportsAndResynchronisation) {
    rig.LogIn();
    // Opens a download for letter 'C'. Sub-code 'A' asks for an answer, which is the 'A' frame
    // expected next.
    rig.Receive(HostControl(rig.connType, 'E', "C***", 'A'));
    ExpectShape(rig.TakeFrames(), {{true, 'A', 4, 'B'}});
    rig.Receive(HostData(rig.connType, 'C', "abc", 'E'));
    // "abc" is already stored, so the bad frame after it makes the driver report position 3, the
    // point up to which the data is good. "defg" must not reach the ring.
    rig.Receive(HostData(rig.connType, 'C', "defg", 'F', true));
    auto frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'B', 4, 'B'}});
    EXPECT_EQ(frames[0].bytes, Four(3)) << "the position reached";
    // Until the host's 'F', bad frames are ignored and good ones dropped.
    rig.Receive(HostData(rig.connType, 'C', "zz", 'G', true));
    rig.Receive(HostData(rig.connType, 'C', "zz", 'G'));
    rig.Receive(HostControl(rig.connType, 'C', "****", 'B'));
    EXPECT_TRUE(rig.TakeFrames().empty());
    EXPECT_EQ(RingText(RING_SVCDATA), "abc");
    // The host's 'F' ends the resynchronisation and names where it resumes. It is acknowledged,
    // and after it data is taken again.
    rig.Receive(HostControl(rig.connType, 'F', Four(3), 'C'));
    frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'A', 4, 'B'}});
    rig.Receive(HostData(rig.connType, 'C', "defg", 'G'));
    EXPECT_EQ(RingText(RING_SVCDATA), "defg");
    frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'A', 4, 'B'}});
    // Seven payload bytes have been stored by now, yet the acknowledgement carries 3: the position
    // comes from the host's 'F' and does not move with the blocks.
    EXPECT_EQ(frames[0].bytes, Four(3)) << "the download position the host resumed from";

    // A bad control frame that asks for an answer gets 'B' with its own bytes; one that asks for
    // nothing is acted on.
    rig.Receive(HostControl(rig.connType, 'J', "m123", 'A', true));
    frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'B', 4, 'B'}});
    EXPECT_EQ(frames[0].bytes, "m123");
    // A bad control frame, unlike a bad data frame, does not start a resynchronisation, so later
    // frames are still taken.
    EXPECT_FALSE(rig.session.Link().State().rxResync);
    rig.Receive(HostControl(rig.connType, 'J', "m123", 'D', true));
    EXPECT_EQ(rig.session.Link().State().receiveMode, 'J');
    // An overlong payload is a bad data frame.
    rig.Receive(HostControl(rig.connType, 'E', "C***", 'B'));
    // The checksum is right here; the length of 5000 alone makes the frame bad. None of it may
    // stay in the ring.
    rig.Receive(HostData(rig.connType, 'C', std::string(5000, 'q'), 'G'));
    frames = rig.TakeFrames();
    ExpectShape(frames, {{true, 'B', 4, 'B'}});
    EXPECT_TRUE(rig.session.Link().State().rxResync);
    EXPECT_TRUE(RingText(RING_SVCDATA).empty());
}

TEST_P(HostSession, ServiceLettersLandInTheirRings) {
    // One service letter and what its block must cause: the ring its bytes go to, the window told
    // about it, a status event 103, 102 or none before that, and how lParam is made up.
    struct Case {
        char letter;
        LONG ring; // 0: none
        short target;
        bool status103;
        bool status102;
        bool onlyAtG;
        int lowWord; // -1: the sub-code
    };
    std::vector<Case> cases = {
        {'4', RING_SVCDATA, 2, true, false, false, 0x20},  {'C', RING_SVCDATA, 2, true, false, false, -1},
        {'Q', RING_SVCDATA, 3, true, false, false, -1},    {'E', RING_MENUDATA, 4, false, true, true, 0},
        {'I', RING_MENUDATA, 4, false, true, true, 0},     {'S', RING_MENUDATA, 4, false, true, true, 0},
        {'F', RING_MENUDATA, 2, false, true, true, 0},     {'`', 0, 4, false, false, false, -2},
        {'R', RING_ADVDATA, 5, false, false, false, -1},   {'l', RING_MEMODATA, 6, false, false, false, -1},
        {'_', RING_BUDDYDATA, 7, false, false, false, -1}, {'?', RING_TALKDATA, 8, false, false, false, -1},
    };
    // '5': the host ends the service the window shows (the Go problems), not the session.
    for (char c : std::string("5ADGHJKLOPacdefghiks")) {
        // These twenty letters share one row, which brings the table to 32 cases.
        cases.push_back({c, RING_SVCDATA, 3, true, false, false, -1});
    }
    rig.LogIn();
    // Each case sends an 'E' and a 'G' block, so 64 blocks pass and 32 acknowledgements are
    // expected at the end. The frames are not taken inside the loop, so that they can be counted
    // there.
    for (const Case& c : cases) {
        for (char sub : {'E', 'G'}) {
            rig.port.fired.clear();
            // Sub-code 'B' asks for no answer, which keeps the announcement out of that count. The
            // events were cleared before it, so it may not fire one of its own either.
            rig.Receive(HostControl(rig.connType, 'E', std::string(1, c.letter) + "***", 'B'));
            rig.Receive(HostData(rig.connType, c.letter, "data|", sub));
            // Reading also empties the ring, so the next pass finds just its own five bytes.
            const std::string payload = c.ring != 0 ? RingText(c.ring) : "";
            if (c.ring != 0) {
                EXPECT_EQ(payload, "data|") << c.letter;
            }
            std::vector<Fired> events;
            for (const Fired& f : rig.port.fired) {
                events.push_back(f);
            }
            const bool event = !c.onlyAtG || sub == 'G';
            // A menu letter such as 'E' gives one event at an 'E' block, the status, and two at
            // 'G'. 'C' gives two at both, and 'R', which has no status, gives one.
            const std::size_t expected = (c.status103 || c.status102 ? 1u : 0u) + (event ? 1u : 0u);
            ASSERT_EQ(events.size(), expected) << c.letter << sub;
            if (c.status103 || c.status102) {
                EXPECT_EQ(events[0].kind, "ServiceStatus");
                EXPECT_EQ(events[0].a, c.status103 ? 103 : 102) << c.letter;
                EXPECT_EQ(events[0].c, sub);
            }
            if (event) {
                // The status event comes first when there is one, so the message to the window is
                // the last event in either case.
                const Fired& e = events.back();
                EXPECT_EQ(e.kind, "SendMsg");
                EXPECT_EQ(e.a, c.target) << c.letter;
                EXPECT_EQ(e.b, 1030);
                EXPECT_EQ(e.c, c.letter);
                // The high word is the block's length, 5 for "data|", and the low word the
                // sub-code: at 'G' (0x47) that makes 0x50047. Code 0x20 puts a fixed 0x20 in the
                // low word, -2 leaves the length out and 0 expects zero.
                const LPARAM want = c.lowWord == -1   ? (5 << 16) | sub
                                    : c.lowWord == -2 ? sub
                                    : c.lowWord == 0  ? 0
                                                      : (5 << 16) | c.lowWord;
                EXPECT_EQ(e.d, want) << c.letter << sub;
            }
        }
    }
    // Blocks 'F' and 'G' are acknowledged with the download position, 'E' is not.
    EXPECT_EQ(rig.TakeFrames().size(), cases.size()) << "one acknowledgement per 'G' block";
}

TEST_P(HostSession, SessionCommands) {
    std::filesystem::path exe = std::filesystem::temp_directory_path() / "linkward_session_exe";
    std::filesystem::create_directories(exe);
    // The folder has a fixed name, so a file left by a broken-off run would otherwise change the
    // first answer.
    std::filesystem::remove(exe / "version.ini");
    rig.port.exeDir = exe.string();
    rig.Receive(HostControl(rig.connType, 'D', "A***", 'A'));
    auto frames = rig.TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes, "9821");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the host asks. The first four characters make up the answer.
    std::ofstream(exe / "version.ini") << "0612\r\nrest";
    rig.Receive(HostControl(rig.connType, 'D', "B***", 'C'));
    EXPECT_EQ(rig.TakeFrames().at(0).bytes, "0612");
    std::filesystem::remove_all(exe);

    // The two bytes after "DA" come back in the answer and are kept: the later 'C' command, which
    // brings no bytes of its own, returns the same two.
    rig.Receive(HostControl(rig.connType, 'D', "DA\x12\x34", 'A'));
    EXPECT_EQ(rig.TakeFrames().at(0).bytes, "D*\x12\x34");
    rig.Receive(HostControl(rig.connType, 'D', "C***", 'A'));
    EXPECT_EQ(rig.TakeFrames().at(0).bytes, "C*\x12\x34");

    rig.port.fired.clear();
    // The same command that LogIn uses, here with 7 as its last byte instead of zero. That byte
    // comes back as the last value of the first event.
    rig.Receive(HostControl(rig.connType, 'D', "G**\x07", 'B'));
    EXPECT_TRUE(rig.session.Link().State().sessionUp);
    EXPECT_TRUE(rig.TakeFrames().empty()) << "sub-code 'B' asks for nothing";
    ASSERT_GE(rig.port.fired.size(), 1u);
    EXPECT_EQ(rig.port.fired[0].c, '4');
    EXPECT_EQ(rig.port.fired[0].d, 7);
    EXPECT_EQ(RingText(RING_SVCDATA).substr(0, 4), "MSG|");

    rig.Receive(HostControl(rig.connType, 'D', "LB**", 'B'));
    // The length is given because the text ends in a zero byte, which a C string would lose.
    // Nothing of the earlier "MSG|" text is left, as the check above emptied the ring.
    EXPECT_EQ(RingText(RING_SVCDATA), std::string("B|\0", 3));

    rig.Request('X', Record(10));
    // Drops the sending steps of 'X', so the one frame counted below is the answer to 'E'.
    rig.port.posted.clear();
    rig.Receive(HostControl(rig.connType, 'D', "E***", 'A'));
    EXPECT_FALSE(rig.session.Link().State().sessionUp);
    EXPECT_EQ(rig.line.hangUps, 1);
    EXPECT_EQ(rig.TakeFrames().size(), 1u);
}

TEST_P(HostSession, RequestWhileDownIsAnsweredWithErr) {
    // There is no LogIn, so the session is down. The request must not stay queued for a later
    // session; it is dropped, and the main client finds the "ERR|" text in the service ring.
    rig.Request('X', Record(100));
    rig.Pump();
    EXPECT_TRUE(rig.TakeFrames().empty());
    EXPECT_EQ(rig.session.Link().State().senderState, kSenderIdle);
    EXPECT_EQ(rig.session.Sender().CurrentCommand(), nullptr);
    EXPECT_EQ(RingText(RING_SVCDATA).substr(0, 4), "ERR|");
}

TEST_P(HostSession, RequestIsCopiedOutOfTheRing) {
    rig.LogIn();
    rig.Request('X', Record(100));
    // The main client writes the next request over the same ring bytes before we send.
    ResetRing(RingBySelector(RING_HOSTCMD));
    // '#' does not occur in Record's pattern, so a single byte read late from the ring would show.
    const std::string other(100, '#');
    RingPut(RingBySelector(RING_HOSTCMD), reinterpret_cast<const BYTE*>(other.data()), 100);
    rig.Pump();
    const auto frames = rig.TakeFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].bytes, Record(100));
}

TEST_P(HostSession, NoRoomOnTheLineWaits) {
    rig.LogIn();
    rig.line.room = false;
    Send('X', 2500);
    if (rig.connType == kConnSerial) {
        // On serial a timer is started to try again, on TCP none is. The recorded timers do not
        // fire by themselves, so the test delivers the timer message below for both lines.
        EXPECT_EQ(rig.port.timers, (std::vector<int>{11}));
    } else {
        EXPECT_TRUE(rig.port.timers.empty());
    }
    rig.line.room = true;
    rig.session.HandleMessage(WM_TIMER, kSendRetryTimer, 0);
    rig.Pump();
    EXPECT_EQ(rig.TakeFrames().size(), 3u) << "the three blocks after the announcement";
}

INSTANTIATE_TEST_SUITE_P(Lines, HostSession, ::testing::Values(kConnSerial, kConnTcp),
                         [](const auto& info) { return info.param == kConnTcp ? "Tcp" : "Serial"; });

// Two forms of name are resolved. After "###" the rest names a file in the program folder;
// otherwise the name without its extension is a key under [Path] in the INI file, so "viewer.exe"
// looks up "viewer". Neither resolved file exists, so resolving does not check for one.
TEST(HostProgram, OnlyBareNamesInsideTheirFolder) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "linkward_program";
    std::filesystem::create_directories(root / "WINDOWS");
    std::ofstream(root / "WINDOWS" / "RADOVIZ.INI") << "[Path]\nviewer=" << (root / "VIEW").string() << "\n";
    const HostProgramFolders folders{root / "BIN", root / "WINDOWS"};
    EXPECT_EQ(ResolveHostProgram("###run", folders), root / "BIN" / "run");
    EXPECT_EQ(ResolveHostProgram("viewer.exe", folders), root / "VIEW" / "viewer.exe");
    // Refused are separators and parent steps in either form, an empty name after "###" and a name
    // whose key the INI file lacks.
    for (const char* refused :
         {"###../x", "###a/b", "###", "###a\\b", "../viewer.exe", "viewer/x", "nokey.exe", ".."}) {
        EXPECT_FALSE(ResolveHostProgram(refused, folders).has_value()) << refused;
    }

    // A real start: a script in the program folder leaves a mark.
    std::filesystem::create_directories(root / "BIN");
    const auto mark = root / "started";
    // A mark from an earlier run would let the check pass without a start.
    std::filesystem::remove(mark);
    {
        // The inner block closes the script before it is started: Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream script(root / "BIN" / "mark.sh");
        script << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    }
    std::filesystem::permissions(root / "BIN" / "mark.sh", std::filesystem::perms::owner_all);
    // The results follow the WinExec convention: above 31 the program was started, and 2 means the
    // file was not found.
    EXPECT_GT(StartHostProgram(root / "BIN" / "mark.sh"), 31u);
    // The script runs in a process of its own, so its mark is polled for, up to 100 times 50 ms or
    // about five seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(mark); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(std::filesystem::exists(mark));
    EXPECT_EQ(StartHostProgram(root / "BIN" / "missing"), 2u);
    std::filesystem::remove_all(root);
}

} // namespace
