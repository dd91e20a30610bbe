// zvshost_ctrl_test.cpp: the presentation-service control over the fake engine: creation in the
// engine's order, the node change, engine requests, host letters, system frames, the exit notice
// and the context menu, each as a table of cases.
#include "controls/zvshost/tests/zvshost_test_support.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"
#include "zvscore/zvs_wnd.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>

namespace lumo::test {
// Drives the control through its window messages, host letters and methods, then compares what
// reached the fake engine and the recording host. Most tests create the control, act, and take the
// engine's call list, which empties it; Forget clears the records between steps, so each
// expectation covers one step. Many tables run on a single control, and there a row starts from
// the state the row before it left, so rows cannot be reordered freely. The queue length set on
// the engine decides whether a load is still running or ends. This comparison lies in
// HostRequest's namespace so that the test macros find it.
bool operator==(const HostRequest& a, const HostRequest& b) {
    return a.letter == b.letter && a.option == b.option && a.text == b.text;
}
} // namespace lumo::test

namespace {

using Calls = std::vector<std::string>;
using Locks = std::vector<std::pair<LONG, LONG>>;
using lumo::test::HostRequest;
namespace E = ServiceEvent;

// Must match the control's key letter for letter, "Serivce" included; with another spelling the
// stored values would not reach the control.
constexpr char kProfileKey[] = "Software\\Orvane\\ZVSHOST\\ZVS Serivce";

// A node with a script opens that page, while one without gets the default menu. The test owns the
// node and must keep it alive while the control holds it.
std::unique_ptr<CMenuItem> Node(const std::string& page, const std::string& script = "") {
    auto node = std::make_unique<CMenuItem>();
    node->m_strPage = page;
    node->m_strScript = script;
    return node;
}

// Adds a child and returns the same pointer, so that a test can compare it with the one an event
// carries. Kinds "0" and "1" end up in the menu's button groups, "2" in its list groups.
CMenuItem* Child(CMenuItem& parent, const std::string& kind, const std::string& title,
                 const std::string& code, const std::string& unit = "", const char* group = nullptr) {
    auto* child = new CMenuItem(-1, FALSE);
    child->m_strItemValue4 = kind;
    child->m_strTitle = title;
    child->m_strPageCode = code;
    child->m_strItemValue6 = unit;
    // The stamp goes with a unit file and comes back as the second word of the RegistOCLUnit line.
    child->m_strItemValue7 = unit.empty() ? "" : "990101000000";
    // A null group leaves the child without a group name, so it joins the group before it; a given
    // name starts a new group.
    if (group != nullptr) {
        child->m_bHasGoName = TRUE;
        child->m_strGoName = group;
    }
    parent.AddItem(child);
    return child;
}

using ZvshostCreation = ZvshostFixture;

TEST_F(ZvshostCreation, DrivesTheEngineInItsOrderAndIsReady) {
    // This setting makes the control open CHANNEL.ZVS as frame 200 during creation; without it
    // that call would be missing.
    host.profile[{"Channel", "Use"}] = "1";
    ASSERT_EQ(Create(), S_OK);
    const std::string image = Dir("IMAGE");
    const std::string on = Dir("IMAGEON");
    const std::string zvs = Dir("ZVS");
    const std::string ocl = Dir("OCL");
    // The order is part of the check: picture, cache folders and cache database come before the
    // engine's window, and frames after it. Slots 1 and 2 share the ZVS folder, slot 8 has OCL,
    // and the others use IMAGEON.
    EXPECT_EQ(engine.Take(), (Calls{"SetSystemPalette",
                                    "SetZMLMode 0",
                                    "SetOutputErrorMsg 0",
                                    "SetBackTileImage " + image + "/BACK/BLOGO.GIF",
                                    "SetTransType 0",
                                    "SetCacheDir 0 " + on,
                                    "SetCacheDir 1 " + zvs,
                                    "SetCacheDir 2 " + zvs,
                                    "SetCacheDir 3 " + on,
                                    "SetCacheDir 4 " + on,
                                    "SetCacheDir 5 " + on,
                                    "SetCacheDir 6 " + on,
                                    "SetCacheDir 7 " + on,
                                    "SetCacheDir 8 " + ocl,
                                    "OpenCacheDB",
                                    "CreateWndResMsg",
                                    "SetBrowserWnd",
                                    "CreateSpawnZVS",
                                    "RegistOCLUnit DEFBTNMU.OCL",
                                    "RegistOCLUnit DEFLSTMU.OCL",
                                    "CreateFrame CHANNEL.ZVS 1 200",
                                    "SetInputWait 0"}));
    EXPECT_EQ(engine.host, ctrl->GetSafeHwnd());
    // The host is asked for palette and profile values first; the ready event comes last and
    // depends on the empty queue.
    EXPECT_EQ(EventIds(),
              (std::vector<DISPID>{E::EventGetFixedPalette, E::EventGetProfileString,
                                   E::EventGetProfileString, E::EventGetProfileString,
                                   E::EventGetProfileString, E::EventGetProfileInt, E::EventServiceReady}));
    EXPECT_TRUE(std::filesystem::is_directory(ocl)) << "the OCL folder is made when missing";
    EXPECT_TRUE(ctrl->IsChannelWanted());
    EXPECT_EQ(ctrl->GetBackFolder(), image + "/BACK");
    EXPECT_EQ(ctrl->GetQuickImage(), "");
    EXPECT_EQ(ctrl->GetLastStreamID(), -1);
    EXPECT_EQ(ctrl->GetEngineWindow()->geometry(), QRect(0, 0, 400, 300));

    // The engine's window has to fill the control after a resize as it did at creation.
    ctrl->resize(320, 200);
    EXPECT_EQ(ctrl->GetEngineWindow()->geometry(), QRect(0, 0, 320, 200));
    Destroy();
    // The cache database is closed before the message window and the engine's window go.
    EXPECT_EQ(engine.Take(), (Calls{"CloseCacheDB", "DeleteWndResMsg", "DestroyEngineWindow"}));
}

// INIT and a value that was never written both select the default picture, while a stored empty
// text means no picture at all.
TEST_F(ZvshostCreation, BackgroundValueQuickPictureAndAQueueThatWaits) {
    struct Case {
        const char* stored; // null: never written
        std::string wanted;
    } const cases[] = {
        {nullptr, "SetBackTileImage " + Dir("IMAGE") + "/BACK/BLOGO.GIF"},
        {"INIT", "SetBackTileImage " + Dir("IMAGE") + "/BACK/BLOGO.GIF"},
        {"", "SetBackTileImage (null)"},
        {"/pictures/mine.jpg", "SetBackTileImage /pictures/mine.jpg"},
    };
    // The null case has to run first: the stored value outlives the control, so after the first
    // write "never written" could not be tested.
    for (const Case& c : cases) {
        if (c.stored != nullptr) {
            platform::WriteRegistryString(HKEY_CURRENT_USER, kProfileKey, "BackTileImage", c.stored);
        }
        ASSERT_EQ(Create(), S_OK);
        const Calls calls = engine.Take();
        // The picture is the fourth engine call of a creation, after palette, mode and error
        // output.
        EXPECT_EQ(calls.at(3), c.wanted) << (c.stored ? c.stored : "null");
        Destroy();
        Forget();
    }

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // control looks for it.
    std::ofstream(Dir("IMAGE") + "/98QUICKDEF.JPG") << "jpeg";
    engine.queue = 1;
    ASSERT_EQ(Create(), S_OK);
    EXPECT_EQ(ctrl->GetQuickImage(), Dir("IMAGE") + "/98QUICKDEF.JPG");
    EXPECT_TRUE(host.EventsOf(E::EventServiceReady).empty()) << "no end of load while downloads run";
}

TEST_F(ZvshostCreation, FailsWithoutAnEngineWindow) {
    engine.failWindow = true;
    EXPECT_EQ(Create(), E_FAIL);
    const Calls calls = engine.Take();
    // A failed creation undoes what was opened so far. DestroyEngineWindow is missing from the end
    // because there was no window to destroy.
    EXPECT_EQ(Calls(calls.end() - 3, calls.end()),
              (Calls{"CreateSpawnZVS", "CloseCacheDB", "DeleteWndResMsg"}));
    EXPECT_TRUE(host.EventsOf(E::EventServiceReady).empty());
}

using ZvshostRequests = ZvshostFixture;

// Engine requests in sequence, each with the host requests, lock events and last stream id it leaves.
TEST_F(ZvshostRequests, RequestTable) {
    // One control serves the whole table, so the last stream id and the busy state carry over from
    // step to step. That is why the second request for stream 7 counts as a repeat.
    CreateQuiet();
    struct Step {
        WORD code;
        WORD stream;
        const char* text;
        std::vector<HostRequest> requests;
        // {1, 5} takes the lock of slot 5 and {2, 5} gives it back. An empty list means that the
        // busy state did not change.
        Locks locks;
        int lastStream;
        bool busy;
    } const steps[] = {
        {300, 7, "PIC.JPG", {{'b', 0, "PIC.JPG"}}, {{1, 5}}, 7, true},
        {300, 7, "PIC.JPG", {}, {}, 7, true},                      // the same stream again: nothing
        {302, 7, "PAGE.ZVS", {}, {}, 7, true},                     // also for a frame file
        {302, 8, "PAGE.ZVS", {{'D', 0, "PAGE.ZVS"}}, {}, 8, true}, // busy: no second lock
        {401, 0, nullptr, {}, {{2, 5}}, 8, false},                 // input wait 0 while busy: released
        {401, 0, nullptr, {}, {}, 8, false},                       // equal to busy: no event
        {300, 9, "", {}, {}, 9, false},                            // empty name: id kept, nothing sent
        {300, 9, "X.JPG", {}, {}, 9, false},                       // and that id stays served
        {300, 10, nullptr, {}, {}, 10, false},                     // a null name likewise
        {302, 11, "", {{'D', 0, ""}}, {{1, 5}}, 11, true},         // a frame file is always asked for
        {305, 0, "3|ask", {{'s', 0, "3|ask"}}, {}, 11, true},
        {310, 0, "REC|2|", {{'F', 0, "REC|2|"}}, {}, 11, true},
        {310, 0, nullptr, {{'F', 0, ""}}, {}, 11, true},
        {999, 0, "?", {}, {}, 11, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(s.stream) + " " +
                     (s.text ? s.text : "null"));
        Forget();
        // For code 401 the parameter is a number, the wait state, and not a text pointer.
        const LPARAM text = s.code == 401 ? 0 : reinterpret_cast<LPARAM>(s.text);
        // The low word carries the request code and the high word the stream id; MAKELONG(300, 7)
        // is request 300 for stream 7.
        EXPECT_EQ(ctrl->WindowProc(WM_ZVS_HOSTREQUEST, MAKELONG(s.code, s.stream), text), 0);
        EXPECT_EQ(host.requests, s.requests);
        EXPECT_EQ(LockEvents(), s.locks);
        EXPECT_EQ(ctrl->GetLastStreamID(), s.lastStream);
        EXPECT_EQ(ctrl->IsBusy(), s.busy);
    }
    Forget();
    // The table ends busy, so a wait of 1 changes nothing. The cast just carries the number 1
    // through a text parameter and is not read as text.
    Request(401, 0, reinterpret_cast<const char*>(1)); // busy already: no event
    EXPECT_TRUE(LockEvents().empty());
    ctrl->WindowProc(WM_ZVS_HOSTREQUEST, 401, 0);
    EXPECT_EQ(LockEvents(), (Locks{{2, 5}}));
    ctrl->WindowProc(WM_ZVS_HOSTREQUEST, 401, 1);
    // Nothing is forgotten between the two calls, so the list holds the release and then the new
    // lock.
    EXPECT_EQ(LockEvents(), (Locks{{2, 5}, {1, 5}}));
}

// A control destroyed while it waits for the host gives back its own hold, and only its own.
TEST_F(ZvshostRequests, DestroyedWhileWaitingReleasesItsOwnHold) {
    // The first control holds slot 5 when it is destroyed and must release it, or the host would
    // stay locked. The second is idle and must stay silent.
    CreateQuiet();
    Request(300, 7, "PIC.JPG");
    ASSERT_EQ(LockEvents(), (Locks{{1, 5}}));
    Forget();
    Destroy();
    EXPECT_EQ(LockEvents(), (Locks{{2, 5}}));

    CreateQuiet();
    Forget();
    Destroy();
    EXPECT_TRUE(LockEvents().empty());
}

TEST_F(ZvshostRequests, GoMenuCancelSysopAndExit) {
    CreateQuiet();
    auto node = Node("NEWS");
    // Request 304 looks up its page code among the children of the current node, so the node is
    // set before the requests.
    Child(*node, "0", "one", "A1");
    CMenuItem* second = Child(*node, "0", "two", "B2");
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    Forget();

    engine.queue = 1; // downloads run: GO and MU are dropped, not queued
    Request(303, 0, "WEATHER");
    Request(304, 0, "B2");
    EXPECT_TRUE(host.goNames.empty());
    EXPECT_TRUE(host.EventsOf(E::EventMenuClick).empty());
    engine.queue = 0;
    // The same two requests are sent again with an empty queue. A single WEATHER in the list
    // proves that the earlier one was dropped and not kept for later.
    Request(303, 0, "WEATHER");
    Request(304, 0, "B2");
    Request(304, 0, "b2"); // byte for byte
    Request(304, 0, nullptr);
    EXPECT_EQ(host.goNames, std::vector<std::string>{"WEATHER"});
    ASSERT_EQ(host.EventsOf(E::EventMenuClick).size(), 1u);
    // The event carries the address of the child itself, not its code.
    EXPECT_EQ(PointerArg(E::EventMenuClick), reinterpret_cast<LPARAM>(second));

    Request(306, 0, "7");
    // Stops the test here when nothing was sent, as back() on an empty list is undefined.
    ASSERT_FALSE(host.sent.empty());
    const lumo::test::SentMessage cancel = host.sent.back();
    // The cancel is sent to target 1 as message 1048 with 'N' and 0; the request's own text "7"
    // does not appear in it.
    EXPECT_EQ((std::vector<long>{cancel.target, cancel.msg, static_cast<long>(cancel.wParam),
                                 static_cast<long>(cancel.lParam), cancel.send}),
              (std::vector<long>{1, 1048, 'N', 0, 1}));

    // The first word must report TRUE and the second FALSE. Any other word, or a null text, must
    // raise no event.
    struct Sysop {
        const char* word;
        int events;
        LONG value;
    } const sysops[] = {{"veskexit", 1, TRUE}, {"VeskCont", 1, FALSE}, {"OTHER", 0, 0}, {nullptr, 0, 0}};
    for (const Sysop& s : sysops) {
        host.events.clear();
        Request(307, 0, s.word);
        const auto fired = host.EventsOf(E::EventEndingNoticeProcessed);
        ASSERT_EQ(fired.size(), static_cast<std::size_t>(s.events)) << (s.word ? s.word : "null");
        if (s.events != 0) {
            // Starts at -1, which is neither TRUE nor FALSE, so an argument that was not delivered
            // cannot pass.
            LONG value = -1;
            fired[0].args[0].Get(&value);
            EXPECT_EQ(value, s.value);
        }
    }
}

using ZvshostLetters = ZvshostFixture;

TEST_F(ZvshostLetters, MemoryStreamInPartsReleasesTheLockAndEndsTheLoad) {
    CreateQuiet();
    // Takes the lock and makes 4 the last stream id, which the data calls below must carry.
    Request(302, 4, "PAGE.ZVS");
    // A queue of 1 keeps the load open over the first letter, whose sub-letter 'E' hands over data
    // without ending the stream.
    engine.queue = 1;
    Forget();
    host.serviceRing.Push("FR 0 0");
    EXPECT_EQ(Letter('G', 'E'), 1) << "busy while the engine's queue holds the stream";
    host.serviceRing.Push(" 0 0 9 9\n");
    // The explicit length keeps the trailing NUL. With the 9 bytes pushed before it, the ring
    // holds 15 bytes, which the engine must get as one block.
    host.serviceRing.Push(std::string("WT x\n\0", 6));
    // The fake does not shorten its queue when data arrives, so the test does it before the
    // closing letter.
    engine.queue = 0;
    EXPECT_EQ(Letter('G', 'G'), 0);
    // Part 0 opens the stream, part 1 continues it, and part 2 ends it with null data.
    // SetInputWait 0 follows because the queue is empty.
    EXPECT_EQ(engine.Take(),
              (Calls{"SendFileDataToClient 0 0 FR 0 0 6 4",
                     "SendFileDataToClient 0 1 " + std::string(" 0 0 9 9\nWT x\n\0", 15) + " 15 4",
                     "SendFileDataToClient 0 2 (null) 0 4", "SetInputWait 0"}));
    // The phase is static and so shared by all controls; it must return to 0, or the next stream
    // would not start with part 0.
    EXPECT_EQ(CZvshostCtrl::GetTransferPhase(), 0);
    EXPECT_EQ(host.serviceRing.Bytes(), "");
    EXPECT_EQ(LockEvents(), (Locks{{2, 5}}));
    EXPECT_FALSE(ctrl->IsBusy());
    EXPECT_EQ(host.EventsOf(E::EventServiceReady).size(), 1u);

    // The last part of a stream that this control did not lock for releases nothing: the frame
    // counts any owner's release, so it would free another owner's hold. Through DMRecvServiceMsg
    // the ready event stays away, and an empty pull hands nothing but the end.
    Forget();
    EXPECT_EQ(Letter('G', 'G', true), 0);
    EXPECT_EQ(engine.Take(), (Calls{"SendFileDataToClient 0 2 (null) 0 4", "SetInputWait 0"}));
    EXPECT_TRUE(LockEvents().empty());
    EXPECT_TRUE(host.EventsOf(E::EventServiceReady).empty());
    Forget();
    // With the sub-letter 'E' and an empty ring there is neither data nor an end to report, so the
    // engine hears nothing.
    EXPECT_EQ(Letter('G', 'E'), 0);
    EXPECT_TRUE(engine.Take().empty());
}

TEST_F(ZvshostLetters, RecordsOperandsFailuresAndOtherLetters) {
    // Letter 'H' feeds PutZVSRecordData and 's' feeds PutVBOperandData. Their ends differ: 'H'
    // with 'G' adds a call with null text, while 's' with 'G' sets the last flag on the data call
    // itself.
    CreateQuiet();
    struct Case {
        char letter;
        char sub;
        bool service;
        // The pieces are pushed before the letter; "REC|" and "2|" must arrive as the single text
        // "REC|2|".
        std::vector<std::string> ring;
        Calls calls;
        bool handedBack;
    } const cases[] = {
        {'H', 'E', false, {"REC|1|"}, {"PutZVSRecordData REC|1| 0"}, false},
        {'H', 'G', false, {"REC|", "2|"}, {"PutZVSRecordData REC|2| 0", "PutZVSRecordData (null) 1"}, false},
        {'H', 'G', false, {}, {"PutZVSRecordData (null) 1"}, false},
        {'s', 'E', false, {"3|a"}, {"PutVBOperandData 3|a 0"}, false},
        {'s', 'G', true, {"3|b"}, {"PutVBOperandData 3|b 1"}, false},
        {'Q', 'G', false, {}, {}, true}, // nothing queued: only handed back
        {'Z', 'G', false, {}, {}, true},
        {'Z', 'G', true, {}, {}, false}, // through DMRecvServiceMsg: dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.letter) + c.sub + (c.service ? " service" : ""));
        Forget();
        for (const std::string& part : c.ring) {
            host.serviceRing.Push(part);
        }
        Letter(c.letter, c.sub, c.service);
        EXPECT_EQ(engine.Take(), c.calls);
        EXPECT_EQ(host.serviceRing.Bytes(), "");
        bool back = false;
        for (const lumo::test::SentMessage& m : host.sent) {
            // The letter goes back to target 2 as message 1030 with letter and sub-letter in its
            // parameters. The loop looks at all sent messages, so others may stand around it.
            back = back || (m.target == 2 && m.msg == 1030 && m.wParam == static_cast<WPARAM>(c.letter) &&
                            m.lParam == static_cast<unsigned char>(c.sub));
        }
        EXPECT_EQ(back, c.handedBack);
    }

    // A failed transfer with requests queued: the engine drops the stream and slot 5 goes with busy;
    // when the failed request was the last one queued, the load ends there (the ready event only
    // for a letter that did not come through DMRecvServiceMsg).
    struct Failure {
        int queue;
        bool service;
        Calls calls;
        std::size_t ready;
    } const failures[] = {
        {2, false, {"TransferFail -1"}, 0},
        {1, false, {"TransferFail -1", "SetInputWait 0"}, 1},
        {1, true, {"TransferFail -1", "SetInputWait 0"}, 0},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::to_string(f.queue) + (f.service ? " service" : ""));
        // The three cases use streams 5, 4 and 14. They must differ from one another, since a
        // repeated id would be ignored and the lock not taken.
        Request(300, static_cast<WORD>(3 + f.queue + (f.service ? 10 : 0)), "A.GIF");
        // The fake lowers the queue by one on TransferFail: from 2 one stream remains and the load
        // goes on, from 1 none remains and the load ends.
        engine.queue = f.queue;
        Forget();
        Letter('Q', 'G', f.service);
        EXPECT_EQ(engine.Take(), f.calls);
        EXPECT_EQ(LockEvents(), (Locks{{2, 5}}));
        EXPECT_FALSE(ctrl->IsBusy());
        EXPECT_EQ(host.EventsOf(E::EventServiceReady).size(), f.ready);
        EXPECT_EQ(!host.sent.empty() && host.sent.back().target == 2, !f.service);
    }
    // A queue of 1 makes a message that is taken answer 1, so the 0 for message 1099 shows that it
    // was not handled.
    engine.queue = 1;
    EXPECT_EQ(ctrl->RecvMsg(1099, 'G', 'G', 1), 0) << "other messages are not taken";
    EXPECT_EQ(ctrl->RecvMsg(1095, 'b', 'G', 1), 1) << "1095 answers as 1030 and goes no further";
    EXPECT_EQ(engine.Take(), Calls{});
}

TEST_F(ZvshostLetters, FileRecordsInBoundedFieldsInsideTheCache) {
    CreateQuiet();
    // Makes 12 the last stream id, which the accepted records must carry, and takes the lock.
    Request(300, 12, "PIC.JPG");
    // Downloads stay queued through the table, so no case can end the load or release the lock.
    engine.queue = 1;
    const std::string pic = Dir("IMAGEON") + "/PIC.JPG";
    // Besides malformed records, a well-formed one is refused when its path leads outside the
    // cache, whether through ".." or as another absolute path. An empty call list marks a refusal.
    struct Case {
        std::string record;
        Calls calls;
    } const cases[] = {
        {"A|" + pic + "|1200|", {"SendFileDataToClient 1 0 " + pic + " 1200 12"}},
        {"C|" + pic + "|400|", {"SendFileDataToClient 1 1 " + pic + " 400 12"}},
        {"C||" + pic + "||512|", {"SendFileDataToClient 1 1 " + pic + " 512 12"}}, // empty fields skipped
        {"X|" + pic + "|5|", {}},
        {"A|" + pic + "|", {}},
        {"A|" + pic + "|abc|", {}},
        {"A|" + pic + "|12345678901234567890|", {}},
        {"AB|" + pic + "|5|", {}},
        {"A|" + Dir("IMAGEON") + "/" + std::string(300, 'x') + "|5|", {}},
        {"A|" + Dir("IMAGEON") + "/../PIC.JPG|5|", {}},
        {"A|/etc/passwd|5|", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.substr(0, 60));
        Forget();
        // The driver's text ends in a NUL, so each record, even the empty one, is pushed with one.
        host.serviceRing.Push(c.record + std::string(1, '\0'));
        Letter('b', 'G');
        // The first number, 1, marks a file record; the second is the part, 0 for 'A' and 1 for
        // 'C'.
        EXPECT_EQ(engine.Take(), c.calls);
        EXPECT_EQ(host.serviceRing.Bytes(), "") << "the record is released whatever it holds";
        EXPECT_TRUE(LockEvents().empty());
    }
    // The last part with nothing more queued ends the load and frees slot 5.
    engine.queue = 0;
    Forget();
    host.serviceRing.Push("B|" + pic + "|1600|" + std::string(1, '\0'));
    // Kind 'B' becomes part 2. With the queue empty it also ends the load, which no letter of the
    // table did.
    Letter('b', 'G');
    EXPECT_EQ(engine.Take(), (Calls{"SendFileDataToClient 1 2 " + pic + " 1600 12", "SetInputWait 0"}));
    EXPECT_EQ(LockEvents(), (Locks{{2, 5}}));
    EXPECT_FALSE(ctrl->IsBusy());
    EXPECT_EQ(host.EventsOf(E::EventServiceReady).size(), 1u);
}

using ZvshostFrames = ZvshostFixture;

TEST_F(ZvshostFrames, SystemFramesWithAndWithoutReopen) {
    CreateQuiet();
    const std::string cached = Dir("ZVS") + "/CHANNEL.ZVS";
    // The rows build on each other: the first finds the channel not wanted and reopens nothing,
    // the second opens it and so makes it wanted, and that lets the third delete and reopen frame
    // 200.
    struct Case {
        short fid;
        LONG reopen;
        // With downloads queued after a frame is created the control also sets the input wait;
        // with 0 it does not.
        int queue;
        Calls calls;
        bool channel;
        bool cacheKept;
    } const cases[] = {
        {200, TRUE, 0, {"DeleteFrame 200 0"}, false, false}, // not wanted: closed, deleted, not reopened
        {200, FALSE, 0, {"CreateFrame CHANNEL.ZVS 1 200"}, true, true},
        {200, TRUE, 0, {"DeleteFrame 200 0", "CreateFrame CHANNEL.ZVS 1 200"}, true, false},
        {201, FALSE, 0, {"CreateFrame PAGER.ZVS 1 201"}, true, true},
        {202, FALSE, 0, {"CreateFrame ENDLOGO.ZVS 1 202"}, true, true},
        {202, FALSE, 2, {"CreateFrame ENDLOGO.ZVS 1 202", "SetInputWait 1"}, true, true},
        {203, FALSE, 0, {}, true, true},
        {-1, TRUE, 0, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fid) + " " + std::to_string(c.reopen));
        // Written anew for each row, because closing the channel for a reopen removes the cached
        // file.
        std::ofstream(cached) << "FR 0 0 0 0 1 1\n";
        engine.queue = c.queue;
        ctrl->DMOpenZVS(c.fid, c.reopen);
        EXPECT_EQ(engine.Take(), c.calls);
        EXPECT_EQ(ctrl->IsChannelWanted(), c.channel);
        EXPECT_EQ(std::filesystem::exists(cached), c.cacheKept);
    }
    // Closing frame 201 must leave the channel's state alone; closing frame 200 ends it.
    ctrl->WindowProc(WM_ZVS_CLOSEFRAME, 201, 0);
    EXPECT_TRUE(ctrl->IsChannelWanted());
    EXPECT_EQ(ctrl->WindowProc(WM_ZVS_CLOSEFRAME, 200, 0), 0);
    EXPECT_FALSE(ctrl->IsChannelWanted());
}

TEST_F(ZvshostFrames, ShownAndOpenableFrames) {
    CreateQuiet();
    ctrl->DMOpenZVS(201, FALSE);
    // The pointer belongs to the fake's frame map and is good while frame 201 is neither closed
    // nor created again.
    QWidget* pager = engine.frames.at(201).get();
    EXPECT_EQ(ctrl->DMIsShownZVS(201), FALSE) << "hidden before: shown now, FALSE";
    EXPECT_TRUE(pager->isVisible());
    EXPECT_EQ(ctrl->DMIsShownZVS(201), TRUE);
    EXPECT_EQ(ctrl->DMIsShownZVS(-5), FALSE);
    EXPECT_EQ(ctrl->DMIsShownZVS(202), FALSE);
    // Openable means a valid id without an open frame, so an open frame and a negative id both
    // answer FALSE.
    EXPECT_EQ(ctrl->DMIsOpenableZVS(201), FALSE);
    EXPECT_EQ(ctrl->DMIsOpenableZVS(202), TRUE);
    EXPECT_EQ(ctrl->DMIsOpenableZVS(-1), FALSE);

    // With -1 the call covers the control and its open frames. With 0 it touches the control
    // alone, so the pager stays hidden until it is named by its id.
    ctrl->DMShowZVS(FALSE, -1);
    EXPECT_FALSE(pager->isVisible());
    EXPECT_FALSE(ctrl->isVisible());
    ctrl->DMShowZVS(TRUE, 0);
    EXPECT_TRUE(ctrl->isVisible());
    EXPECT_FALSE(pager->isVisible());
    ctrl->DMShowZVS(TRUE, 201);
    EXPECT_TRUE(pager->isVisible());

    ctrl->DMTransCancel();
    EXPECT_EQ(engine.Take().back(), "Cancel -2");
    // Hiding the control closes the information frame and the tooltip.
    ctrl->hide();
    EXPECT_EQ(engine.Take(), (Calls{"CloseFrame 100", "DeactiveToolTip"}));
}

using ZvshostNodes = ZvshostFixture;

TEST_F(ZvshostNodes, NodeChangeOpensItsPageAndInformationFrame) {
    CreateQuiet();
    // The script makes the control open NEWS.ZVS as frame 0 instead of building a default menu.
    auto node = Node("NEWS", "NEWS.ZVS");
    node->m_strItText = "today's news";
    // Type "1" opens DEFIT.ZVS and puts the node's text into its INFO field; type "2" takes the
    // text itself as the file to open. Other types, or a node that does not want the frame, close
    // frame 100.
    struct Case {
        const char* type;
        BOOL show;
        int queue;
        Calls calls;
    } const cases[] = {
        {"1",
         TRUE,
         0,
         {"CreateFrame DEFIT.ZVS 1 100", "ResetTFrameSize", "CreateFrame NEWS.ZVS 0 0", "SetInputWait 0",
          "SetFieldText 100 INFO today's news"}},
        {"2",
         TRUE,
         0,
         {"CreateFrame today's news 1 100", "ResetTFrameSize", "CreateFrame NEWS.ZVS 0 0", "SetInputWait 0"}},
        {"1", FALSE, 0, {"CloseFrame 100", "ResetTFrameSize", "CreateFrame NEWS.ZVS 0 0", "SetInputWait 0"}},
        {"3", TRUE, 0, {"CloseFrame 100", "ResetTFrameSize", "CreateFrame NEWS.ZVS 0 0", "SetInputWait 0"}},
        {"", TRUE, 2, {"CloseFrame 100", "ResetTFrameSize", "CreateFrame NEWS.ZVS 0 0", "SetDisplay 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.show));
        node->m_strItFlag = c.type;
        node->m_nNaviFlag = c.show;
        engine.queue = c.queue;
        Forget();
        ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
        EXPECT_EQ(engine.Take(), c.calls);
        // The node must point back to the control that shows it.
        EXPECT_EQ(node->m_nItemData, reinterpret_cast<LPARAM>(ctrl));
        // A node whose page still has downloads queued is not ready yet, as the last row with a
        // queue of 2 shows.
        EXPECT_EQ(host.EventsOf(E::EventServiceReady).size(), c.queue == 0 ? 1u : 0u);
    }
    EXPECT_EQ(ctrl->GetMenuItem(), reinterpret_cast<LPARAM>(node.get()));
    Forget();
    ctrl->SetMenuItem(0);
    EXPECT_TRUE(engine.Take().empty()) << "a null node only marks the control";
    EXPECT_EQ(ctrl->GetMenuItem(), 0);
}

// The node has no script, so the control builds the menu from its texts, pictures and children.
TEST_F(ZvshostNodes, DefaultMenuOfANodeTree) {
    std::ofstream(Dir("IMAGE") + "/98QUICKDEF.JPG") << "jpeg";
    CreateQuiet();
    auto node = Node("HOBBY");
    node->m_strTitle = "Hobbies";
    node->m_strHeader = "HOBBY";
    node->m_strCtText1 = "first words";
    node->m_strCtText0 = "second words";
    node->m_strMenuValue1 = "option";
    node->m_strBackImage1 = "back1.bmp";
    // Reaches the menu with "00" appended, as "back200", whereas the first picture's name is
    // passed on unchanged.
    node->m_strBackValue3 = "back2";
    node->m_strItFlag = "";
    Child(*node, "2", "list one", "L1");
    Child(*node, "0", "button one", "B1", "MYBTN.OCL");
    Child(*node, "1", "button two", "B2");
    Child(*node, "0", "button three", "B3", "", "Second group");
    Child(*node, "2", "list two", "L2", "", "More lists");
    // Kinds "" and "9" belong to no group; these children must vanish from the menu without a unit
    // lookup.
    Child(*node, "", "nothing", "N1");
    Child(*node, "9", "nothing either", "N2");
    engine.queue = 0;
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    // The one unit with its own file is registered before the lookups, which then follow the order
    // of the children: L1, B1, B2, B3, L2. A child without a unit falls back to the default for
    // its kind.
    EXPECT_EQ(
        engine.Take(),
        (Calls{"CloseFrame 100", "ResetTFrameSize", "SetDisplay 0", "RegistOCLUnit MYBTN.OCL 990101000000",
               "SearchOCLUnit DEFLSTMU.OCL", "SearchOCLUnit MYBTN.OCL", "SearchOCLUnit DEFBTNMU.OCL",
               "SearchOCLUnit DEFBTNMU.OCL", "SearchOCLUnit DEFLSTMU.OCL", "CreateFrame DEFMENU0.ZVS 0 0",
               "SetInputWait 0", "MakeDefaultMenu", "SetDisplay 1", "UpdateFrame 0"}));
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
    // A reference, not a copy: the checks after the second SetMenuItem read the rebuilt menu
    // through it.
    const CZVSDefaultMenu& menu = ctrl->GetDefaultMenu();
    EXPECT_EQ(menu.m_strTitle, "Hobbies");
    EXPECT_EQ(menu.m_strHeader, "HOBBY");
    EXPECT_EQ(menu.m_strComment1, "first words");
    EXPECT_EQ(menu.m_strComment2, "second words");
    EXPECT_EQ(menu.m_strOption, "option");
    EXPECT_EQ(menu.m_strImage1, "back1.bmp");
    EXPECT_EQ(menu.m_strImage2, "back200");
    // Buttons and lists are grouped apart. B1 and B2 share the unnamed group although L1 came
    // first, and B3 opens "Second group".
    ASSERT_EQ(menu.GetGroups().size(), 2u);
    EXPECT_FALSE(menu.GetGroups()[0]->named);
    ASSERT_EQ(menu.GetGroups()[0]->entries.size(), 2u);
    EXPECT_EQ(menu.GetGroups()[0]->entries[1].title, "button two");
    EXPECT_EQ(menu.GetGroups()[0]->entries[1].code, "B2");
    // The fake numbers units by name, so MYBTN.OCL and the default button unit must give different
    // values.
    EXPECT_NE(menu.GetGroups()[0]->entries[0].unit, menu.GetGroups()[0]->entries[1].unit);
    EXPECT_EQ(menu.GetGroups()[1]->name, "Second group");
    ASSERT_EQ(menu.GetListGroups().size(), 2u);
    EXPECT_FALSE(menu.GetListGroups()[0]->named) << "the first child starts a list group";
    EXPECT_EQ(menu.GetListGroups()[1]->name, "More lists");
    EXPECT_EQ(menu.GetListGroups()[1]->entries.at(0).code, "L2");

    // With the quick picture wanted, it is the first picture and there is no second.
    host.profile[{"Default Menu Image", "Use"}] = "1";
    auto bare = Node("EMPTY");
    // A running download puts off building the menu; its data is already filled in, as the checks
    // before the last letter show.
    engine.queue = 1;
    Forget();
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(bare.get()));
    EXPECT_EQ(menu.m_strImage1, Dir("IMAGE") + "/98QUICKDEF.JPG");
    EXPECT_EQ(menu.m_strImage2, "");
    EXPECT_TRUE(menu.GetGroups().empty());
    EXPECT_TRUE(menu.GetListGroups().empty());
    EXPECT_TRUE(ctrl->IsDefaultMenuPending()) << "made when the queue has emptied";
    engine.queue = 0;
    Forget();
    host.serviceRing.Push("x");
    Letter('G', 'G');
    // The stream id is -1 because this control was never asked for a stream. The end of the load
    // is what finally makes the menu.
    EXPECT_EQ(engine.Take(), (Calls{"SendFileDataToClient 0 0 x 1 -1", "SendFileDataToClient 0 2 (null) 0 -1",
                                    "SetInputWait 0", "MakeDefaultMenu", "SetDisplay 1", "UpdateFrame 0"}));
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
}

TEST_F(ZvshostNodes, ALargeTreeWithControlBytesInItsTitles) {
    CreateQuiet();
    auto node = Node("MANY");
    node->m_strTitle = "a\x01\"title\"\r\nwith breaks";
    for (int i = 0; i < 10000; ++i) {
        // Even numbers become buttons and odd ones list entries. All ten group names fall on even
        // numbers, so the buttons split into ten groups of 500 and the 5000 list entries stay in
        // one.
        Child(*node, i % 2 == 0 ? "1" : "2", "entry\x07\x1B" + std::to_string(i), std::to_string(i), "",
              i % 1000 == 0 ? "group" : nullptr);
    }
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    const CZVSDefaultMenu& menu = ctrl->GetDefaultMenu();
    ASSERT_EQ(menu.GetGroups().size(), 10u);
    ASSERT_EQ(menu.GetListGroups().size(), 1u);
    std::size_t entries = menu.GetListGroups()[0]->entries.size();
    for (const auto& group : menu.GetGroups()) {
        entries += group->entries.size();
    }
    EXPECT_EQ(entries, 10000u);
    // Group 3 starts at 3000 and takes even numbers, so its second entry is 3002. The literal is
    // split because a hex escape would swallow the digits behind it.
    EXPECT_EQ(menu.GetGroups()[3]->entries[1].title, "entry\x07\x1B"
                                                     "3002");
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
}

using ZvshostLeaving = ZvshostFixture;

TEST_F(ZvshostLeaving, ExitNoticeByNodeAndTrigger) {
    CreateQuiet();
    // Replaces real time, so no timer started by a trigger can fire unless the test advances the
    // clock.
    platform::TestClock clock;
    auto top = Node("TOP");
    auto news = Node("NEWS", "NEWS.ZVS");
    struct Trigger {
        const char* name;
        std::function<void()> run;
        bool counts; // whether it can raise the notice at all
    };
    // A double click carries its frame id in the high word of wParam: 5 may leave the service,
    // while the system frame 200 may not.
    const Trigger triggers[] = {
        {"escape", [&] { ctrl->WindowProc(WM_CHAR, 27, 0); }, true},
        {"other key", [&] { ctrl->WindowProc(WM_CHAR, 'a', 0); }, false},
        {"double click", [&] { ctrl->WindowProc(0x0206, MAKELONG(0, 5), MAKELONG(10, 10)); }, true},
        {"double click on a system frame", [&] { ctrl->WindowProc(0x0206, MAKELONG(0, 200), 0); }, false},
        {"close", [&] { ctrl->WindowProc(WM_COMMAND, CZvshostCtrl::kCmdClose, 0); }, true},
        {"exit request", [&] { Request(400, 0, nullptr); }, true},
    };
    // No node and NEWS both allow the notice, which returns 0 or the node's address. The top node
    // blocks every trigger.
    struct NodeCase {
        CMenuItem* node;
        bool fires;
        LPARAM back;
    } const nodes[] = {
        {nullptr, true, 0}, {top.get(), false, 0}, {news.get(), true, reinterpret_cast<LPARAM>(news.get())}};
    for (const NodeCase& n : nodes) {
        ctrl->SetMenuItem(reinterpret_cast<LPARAM>(n.node));
        for (const Trigger& t : triggers) {
            SCOPED_TRACE(std::string(t.name) + " " + (n.node ? n.node->m_strPage : "null"));
            Forget();
            t.run();
            const auto exits = host.EventsOf(E::EventServiceExit);
            // Exactly one event is expected when trigger and node both allow it, so a doubled
            // notice fails as well.
            ASSERT_EQ(exits.size(), t.counts && n.fires ? 1u : 0u);
            if (!exits.empty()) {
                EXPECT_EQ(PointerArg(E::EventServiceExit), n.back);
            }
        }
    }
}

TEST_F(ZvshostLeaving, ContextMenuWaitsOutADoubleClickAndEnablesItsItems) {
    CreateQuiet();
    platform::TestClock clock;
    // Filled by the hook below and left alone while no menu opens, so an empty list proves that
    // none was shown.
    std::vector<std::pair<std::string, bool>> shown;
    // The text of the item the hook should pick; empty means the menu is closed without a choice.
    QString choose;
    // Answers in place of the menu. It captures local variables by reference, so the previous hook
    // has to be put back before the test returns.
    const platform::PopupMenuHook previous = platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
        shown.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            shown.emplace_back(action->isSeparator() ? "-" : platform::ToCp949(action->text()),
                               action->isEnabled());
            if (!choose.isEmpty() && action->text() == choose) {
                chosen = action;
            }
        }
        return chosen;
    });
    // The platform's double-click interval: a press can turn into a double click for that long, so
    // the menu has to wait it out.
    const UINT wait = static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval());

    // A press on a system frame shows nothing.
    ctrl->WindowProc(0x0204, MAKELONG(0, 201), MAKELONG(5, 5));
    clock.Advance(wait + 10);
    EXPECT_TRUE(shown.empty());
    // A press then a double click in time: no menu, the service is left.
    auto news = Node("NEWS", "NEWS.ZVS");
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(news.get()));
    Forget();
    ctrl->WindowProc(0x0204, MAKELONG(0, 0), MAKELONG(5, 5));
    clock.Advance(wait / 2);
    ctrl->WindowProc(0x0206, MAKELONG(0, 0), MAKELONG(5, 5));
    // A full interval passes after the double click, which proves that the pending menu was
    // cancelled and not merely late.
    clock.Advance(wait);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(host.EventsOf(E::EventServiceExit).size(), 1u);

    // A press alone: after the wait the menu, its items enabled by the host's answers.
    engine.backTile.reset();
    ctrl->WindowProc(0x0204, MAKELONG(0, 0), MAKELONG(5, 5));
    // One millisecond short of the interval nothing may show; the next advance ends one past it.
    clock.Advance(wait - 1);
    EXPECT_TRUE(shown.empty());
    clock.Advance(2);
    using namespace std::string_literals;
    // Positions 0, 1 and 3 follow the host's answers, 5 and 6 set and clear the background
    // picture, and 8 closes. Position 6 is grey because no picture is set.
    const std::vector<std::pair<std::string, bool>> items{
        {"\xC0\xCC\xC0\xFC\xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE", true},
        {"\xB4\xD9\xC0\xBD\xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE", false},
        {"-", true},
        {"\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2\xBF\xA1 \xC3\xDF\xB0\xA1", true},
        {"-", true},
        {"\xB9\xE8\xB0\xE6\xB1\xD7\xB8\xB2 \xBC\xB3\xC1\xA4", true},
        {"\xB9\xE8\xB0\xE6\xB1\xD7\xB8\xB2 \xC7\xD8\xC1\xA6", false},
        {"-", true},
        {"\xB4\xDD\xB1\xE2", true},
    };
    EXPECT_EQ(shown, items);

    // On the top node with a background picture: close greyed, clear enabled; commands act.
    auto top = Node("TOP");
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(top.get()));
    // Set directly in the fake's state, so no engine call is logged for it.
    engine.backTile = "/pics/b.gif";
    enabled = {TRUE, TRUE, TRUE};
    struct Command {
        const char* text;
        DISPID event;
    } const commands[] = {
        {"\xC0\xCC\xC0\xFC\xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE", E::EventToBackward},
        {"\xB4\xD9\xC0\xBD\xC8\xAD\xB8\xE9\xC0\xB8\xB7\xCE", E::EventToForward},
        {"\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2\xBF\xA1 \xC3\xDF\xB0\xA1", E::EventAddFavorite},
    };
    for (const Command& c : commands) {
        choose = platform::FromCp949(c.text);
        Forget();
        ctrl->WindowProc(0x0204, 0, MAKELONG(5, 5));
        clock.Advance(wait + 1);
        // One event per choice also shows that the menu opened once per press.
        EXPECT_EQ(host.EventsOf(c.event).size(), 1u) << c.text;
    }
    // The answers are for backward, forward and favourites, in that order; they reappear at
    // positions 0, 1 and 3.
    enabled = {FALSE, TRUE, FALSE};
    // Without a choice the menu just opens, so its states can be read without a command running.
    choose.clear();
    ctrl->WindowProc(0x0204, 0, MAKELONG(5, 5));
    clock.Advance(wait + 1);
    EXPECT_FALSE(shown.at(0).second);
    EXPECT_TRUE(shown.at(1).second);
    EXPECT_FALSE(shown.at(3).second);
    EXPECT_TRUE(shown.at(6).second);
    EXPECT_FALSE(shown.at(8).second) << "the top node cannot be closed";

    choose = platform::FromCp949("\xB9\xE8\xB0\xE6\xB1\xD7\xB8\xB2 \xC7\xD8\xC1\xA6");
    Forget();
    ctrl->WindowProc(0x0204, 0, MAKELONG(5, 5));
    clock.Advance(wait + 1);
    EXPECT_EQ(engine.Take(), Calls{"SetBackTileImage (null)"});
    // The default "unset" tells a stored empty text from a missing value. The difference matters:
    // at the next creation a missing value would bring the default picture back.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, kProfileKey, "BackTileImage", "unset"), "");

    // The picture dialog, answered through the prompt hook: OK sets and keeps the picture.
    std::vector<platform::FileOpenRequest> asked;
    // The hook reads this variable when it is called, so resetting it later turns the same hook
    // into a Cancel.
    std::optional<std::string> answer = "/pics/new.jpg";
    const platform::FileOpenHook previousOpen =
        platform::SetFileOpenHook([&](QWidget*, const platform::FileOpenRequest& request) {
            asked.push_back(request);
            return answer;
        });
    // The command is sent directly, without the menu, so the clock plays no part here.
    ctrl->WindowProc(WM_COMMAND, CZvshostCtrl::kCmdSetBackImage, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "\xC0\xCC\xB9\xCC\xC1\xF6 \xBF\xAD\xB1\xE2");
    // The dialog starts in the BACK folder although the picture set before was in another one.
    EXPECT_EQ(asked[0].initialDir, Dir("IMAGE") + "/BACK");
    EXPECT_EQ(asked[0].filter, "Image Files (*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp|All Files (*.*)|*.*||");
    // The choice must reach both the engine and the registry: the first changes the picture now,
    // the second keeps it for later controls.
    EXPECT_EQ(engine.Take(), Calls{"SetBackTileImage /pics/new.jpg"});
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, kProfileKey, "BackTileImage", ""),
              "/pics/new.jpg");
    answer.reset(); // Cancel changes nothing
    ctrl->WindowProc(WM_COMMAND, CZvshostCtrl::kCmdSetBackImage, 0);
    EXPECT_TRUE(engine.Take().empty());
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, kProfileKey, "BackTileImage", ""),
              "/pics/new.jpg");
    // Both hooks refer to variables of this test and must be gone before those are destroyed.
    platform::SetFileOpenHook(previousOpen);
    platform::SetPopupMenuHook(previous);
}

} // namespace
