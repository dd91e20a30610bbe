// frame_obj_test.cpp: a frame's page navigation, the order of enter and leave between backs and pages,
// showing and hiding objects, running script procedures, opening and closing frames, sounds and host
// commands as default actions, and a frame that closes itself when its text cannot be had.
#include "frame_test_support.h"

#include "zvscore/resource_mgr.h"
#include "zvscore/spawn_zvs_mgr.h"

#include <gtest/gtest.h>

namespace {

// Puts enter and leave messages of different objects into one shared list, so their interleaving
// can be compared as a sequence. Each entry is the object's name, a colon and the message, such as
// "A:leave"; other messages pass through unrecorded.
template <typename Base> class Logged : public Base {
public:
    Logged(std::vector<std::string>* log, std::string name) : m_pLog(log) {
        Base::SetName(name);
        Base::SetID(1);
        // Loaded already: entering does not start a download.
        Base::GetOnLineAttr()->SetOnLineState(0, 6);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_OBJ_ENTER || msg == WM_OBJ_LEAVE) {
            // Recorded before the base class handles the message, so whatever that handling sets
            // off lands later in the log.
            m_pLog->push_back(Base::GetName() + ":" + Recorder::MessageName(msg));
        }
        return Base::WindowProc(msg, wParam, lParam);
    }

private:
    std::vector<std::string>* m_pLog;
};
using LogPage = Logged<CPageObj>;
using LogBack = Logged<CBackObj>;

// Stands in for the sound output while it lives: the constructor installs it and the destructor
// puts the former one back, so nested instances must end in reverse order.
class MediaLog : public IZVSMediaOps {
public:
    MediaLog() : m_pPrevious(ZVSMgr::GetResourceMgr()->SetMediaOps(this)) {}
    ~MediaLog() { ZVSMgr::GetResourceMgr()->SetMediaOps(m_pPrevious); }
    int OpPlayMidi(const char* name, int loop) override { return Add("midi " + std::string(name), loop); }
    int OpStopMidi() override { return Add("midi stop", 0); }
    int OpPlayWave(const char* name, int wait) override { return Add("wave " + std::string(name), wait); }
    int OpStopWave() override { return Add("wave stop", 0); }
    // The nonstop flag becomes part of the text and the volume the closing number: A.MP3 with
    // nonstop 1 and volume 5 is logged as "mp3 A.MP3 1 5".
    int OpPlayMP3(const char* name, int nonstop, int volume) override {
        return Add("mp3 " + std::string(name) + " " + std::to_string(nonstop), volume);
    }
    int OpStopMP3() override { return Add("mp3 stop", 0); }
    std::vector<std::string> calls;

private:
    // Reports 1 for each call, stop calls included, so the frame sees every sound request succeed.
    int Add(const std::string& what, int n) {
        calls.push_back(what + " " + std::to_string(n));
        return 1;
    }
    IZVSMediaOps* m_pPrevious;
};

// A frame of two backs: A with pages 1 and 2, B with page 3.
struct PagedFrame {
    PagedFrame() {
        host.AddFixture("P.ZVS", "FR 0 0 0 0 300 200\n");
        fid = host.Open("P.ZVS");
        host.Settle();
        frame = host.wnd->GetFrameObj(fid);
        // The order of the adds builds the structure: pages go with the back added before them, so
        // p1 and p2 come under A and p3 under B.
        frame->AddBack(new LogBack(&log, "A"), -1, -1);
        frame->AddPage(p1 = new LogPage(&log, "p1"), -1, -1);
        frame->AddPage(new LogPage(&log, "p2"), -1, -1);
        frame->AddBack(new LogBack(&log, "B"), -1, -1);
        frame->AddPage(new LogPage(&log, "p3"), -1, -1);
        // Makes page 1 current as the common starting point, then drops the messages of the setup
        // so that a test's log holds only its own moves.
        frame->ZMLOP_GotoPage(1);
        log.clear();
    }
    // Finds the current page by comparing pointers, which gives the navigation test a check
    // independent of GetCurPageNum. 0 means that none of the three pages is current.
    int Current() const {
        for (int n = 1; n <= 3; ++n) {
            if (frame->GetPageObj(n) == frame->GetCurPage()) {
                return n;
            }
        }
        return 0;
    }

    std::vector<std::string> log; // outlives the frame, whose pages write to it to the end
    EngineHost host;
    int fid = 0;
    CFrameObj* frame = nullptr;
    LogPage* p1 = nullptr;
};

TEST(FrameObj, Navigation) {
    PagedFrame f;
    // The rows form one walk, each starting where the last ended, so they can't be reordered. A
    // real move makes the page just left the back page: from 1 with back page 3, BACKPAGE gives 3
    // with back page 1, and a second one swaps them again. A move past either end, to page 0 or 4,
    // without an argument or to the page already shown changes neither number.
    struct Step {
        int code;
        const char* arg;
        int page;     // current afterwards
        int backPage; // back page number afterwards
    } const steps[] = {
        {ZMLOP_NEXTPAGE, nullptr, 2, 1},  {ZMLOP_NEXTPAGE, nullptr, 3, 2},  {ZMLOP_NEXTPAGE, nullptr, 3, 2},
        {ZMLOP_PREVPAGE, nullptr, 2, 3},  {ZMLOP_FIRSTPAGE, nullptr, 1, 2}, {ZMLOP_PREVPAGE, nullptr, 1, 2},
        {ZMLOP_FIRSTPAGE, nullptr, 1, 2}, {ZMLOP_LASTPAGE, nullptr, 3, 1},  {ZMLOP_GOTOPAGE, "1", 1, 3},
        {ZMLOP_BACKPAGE, nullptr, 3, 1},  {ZMLOP_BACKPAGE, nullptr, 1, 3},  {ZMLOP_GOTOPAGE, "0", 1, 3},
        {ZMLOP_GOTOPAGE, "4", 1, 3},      {ZMLOP_GOTOPAGE, nullptr, 1, 3},  {ZMLOP_GOTOPAGE, "1", 1, 3},
    };
    for (const Step& s : steps) {
        // The result is 1 even when the move goes nowhere, so only the page numbers tell whether
        // it happened.
        EXPECT_EQ(f.frame->DoDefAction(nullptr, s.code, s.arg), 1);
        EXPECT_EQ(f.Current(), s.page) << s.code << " " << (s.arg ? s.arg : "");
        EXPECT_EQ(f.frame->GetBackPageNum(), s.backPage) << s.code;
        EXPECT_EQ(f.frame->GetCurPageNum(), s.page);
    }
    // Codes that are not taken as actions answer -11, while PLAYANIMATION below is accepted even
    // without an object or argument.
    for (int code : {0, 13, 21, 59, 66, 255}) {
        EXPECT_EQ(f.frame->DoDefAction(nullptr, code, nullptr), -11) << code;
    }
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_PLAYANIMATION, nullptr), 1);
}

TEST(FrameObj, TheOldBackIsLeftBeforeTheNewBackIsEntered) {
    PagedFrame f;
    f.frame->ZMLOP_NextPage(); // same back
    EXPECT_EQ(f.log, (std::vector<std::string>{"p1:leave", "p2:enter"}));
    f.log.clear();
    f.frame->ZMLOP_NextPage(); // to back B
    // The exchange of backs is complete before the old page is left, so p2 gets its leave message
    // when B has already been entered.
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:leave", "B:enter", "p2:leave", "p3:enter"}));
    EXPECT_TRUE(f.frame->IsInCurBack(f.frame->GetCurBack()));
    EXPECT_FALSE(f.frame->IsInCurPage(f.p1));
}

TEST(FrameObj, ShowAndHideObjectsByIdOrName) {
    PagedFrame f;
    auto* twelve = Make<CRectObj>(0x1008);
    twelve->SetID(12);
    twelve->SetName("x");
    // Carries id 0 to catch the "a12" case below, where the argument is read as a number and comes
    // out as 0.
    auto* zero = Make<CRectObj>(0x1008);
    zero->SetID(0);
    zero->SetName("zero");
    auto* named = Make<CRectObj>(0x1008);
    named->SetID(5);
    named->SetName("a12");
    auto* word = Make<CRectObj>(0x1008);
    word->SetID(6);
    word->SetName("ab1");
    for (CRectObj* r : {twelve, zero, named, word}) {
        f.p1->AddObj(r);
    }
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_HIDEOBJECT, "12"), 1);
    EXPECT_FALSE(twelve->IsVisible());
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_SHOWOBJECT, "12"), 1);
    EXPECT_TRUE(twelve->IsVisible());
    // A letter and then digits counts as a number: it names id 0, not the object called so.
    EXPECT_EQ(f.frame->ZMLOP_HideObject("a12"), 1);
    EXPECT_FALSE(zero->IsVisible());
    EXPECT_TRUE(named->IsVisible());
    // Two letters before the digit make this a name, so the object called "ab1" is found although
    // its id is 6.
    EXPECT_EQ(f.frame->ZMLOP_HideObject("ab1"), 1);
    EXPECT_FALSE(word->IsVisible());
    // -6 covers both a name that matches nothing and an absent argument.
    EXPECT_EQ(f.frame->ZMLOP_HideObject("missing"), -6);
    EXPECT_EQ(f.frame->ZMLOP_ShowObject(nullptr), -6);
    EXPECT_EQ(f.frame->ZMLOP_ShowObject("nope"), -6);
}

TEST(FrameObj, RunCodeCallsProceduresOfTheNamedTarget) {
    // Declared before the frame, so it is in place when the scripts start and is removed only
    // after the frame has been torn down.
    TraceModel model;
    PagedFrame f;
    f.p1->SetScriptCode("Sub Init: Trace \"page init\": End Sub");
    f.p1->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    auto* button = Make<CRectObj>(0x1008);
    button->SetScriptCode("Sub Init(a, b): Trace \"button \" & a & \"+\" & b: End Sub");
    f.p1->AddObj(button);
    button->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);

    // Page and button both have an Init, and the trace shows which one ran. A bare name or "this"
    // means the object passed in, "parent" its page; a space may replace the dot, and empty
    // arguments are dropped, so "3 ,, 4" arrives as 3 and 4. Rows that run nothing expect the
    // entry left by "parent Init", so they must stay after it.
    struct Case {
        const char* arg;
        int result;
        const char* trace; // the trace's last entry afterwards
    } const cases[] = {
        {"PAGE.Init()", 1, "page init"},
        {"Init(1, 2)", 1, "button 1+2"},
        {"this.Init( 3 ,, 4 )", 1, "button 3+4"},
        {"parent Init", 1, "page init"},
        {"FRAME.Init()", 1, "page init"}, // the frame has no script: nothing runs
        {"BACK.Init()", 1, "page init"},
        {"OTHER.Init()", -11, "page init"},
        {"a.b.c()", -11, "page init"},
        {"()", -11, "page init"},
        {nullptr, -6, "page init"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.frame->DoDefAction(button, ZMLOP_RUNCODE, c.arg), c.result) << (c.arg ? c.arg : "null");
        ASSERT_FALSE(model.trace.empty());
        EXPECT_EQ(model.trace.back(), c.trace) << (c.arg ? c.arg : "null");
    }
    EXPECT_EQ(f.frame->ZMLOP_RunCode("Init(1)", nullptr), 1); // no object: nothing runs
}

TEST(FrameObj, OpenAndCloseFrameArgumentForms) {
    PagedFrame f;
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    f.host.AddFixture("SUB.ZVS", "FR 0 0 300 0 400 100\n");
    f.host.AddFixture("POP.ZVS", "FR 0 0 0 0 50 50\n");
    // Read before anything is opened, because a frame opened without an id gets the highest id in
    // use plus one.
    const int next = spawn->GetMaxFID() + 1;
    EXPECT_EQ(f.frame->ZMLOP_OpenFrame("SUB.ZVS"), 1);
    // The fields are file, frame id, kind, start page and title. With only a file name, as above,
    // the frame is not a popup and starts at page 1.
    EXPECT_EQ(f.frame->ZMLOP_OpenFrame("POP.ZVS 7 popup 2 Title"), 1);
    // An unknown word in the place of the kind refuses the whole request, so frame 8 is never
    // made.
    EXPECT_EQ(f.frame->ZMLOP_OpenFrame("X.ZVS 8 sideways"), -11);
    EXPECT_EQ(f.frame->ZMLOP_OpenFrame(nullptr), -11);
    EXPECT_EQ(spawn->SearchFrame(next), nullptr); // posted
    f.host.Settle();
    CFrameObj* sub = spawn->SearchFrame(next);
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->IsPopupFrame());
    EXPECT_EQ(sub->GetStartPage(), 1);
    CFrameObj* pop = spawn->SearchFrame(7);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->IsPopupFrame());
    EXPECT_EQ(pop->GetStartPage(), 2);
    EXPECT_STREQ(pop->GetWindowTitle(), "Title");
    EXPECT_EQ(spawn->SearchFrame(8), nullptr);

    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_CLOSEFRAME, "7"), 1);
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_CLOSEFRAME, "sub.zvs"), 1); // the word in upper case
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_CLOSEFRAME, "99"), 1);      // no such frame
    // The three closes answered 1 but were only posted; that answer doesn't show that a frame was
    // found, as id 99 proves.
    EXPECT_NE(spawn->SearchFrame(7), nullptr);
    TestContainer::DeliverPosted();
    EXPECT_EQ(spawn->SearchFrame(7), nullptr);
    EXPECT_EQ(spawn->SearchFrame(next), nullptr);
    // No argument: the frame whose object ran it, once the current message is over.
    EXPECT_EQ(f.frame->ZMLOP_CloseFrame(nullptr), 1);
    EXPECT_NE(spawn->SearchFrame(f.fid), nullptr);
    // From here on f.frame must not be used; the check below goes by the saved id instead.
    TestContainer::DeliverPosted();
    FlushDeferredDeletes();
    EXPECT_EQ(spawn->SearchFrame(f.fid), nullptr);
}

TEST(FrameObj, SoundsHostCommandsAndExit) {
    PagedFrame f;
    MediaLog media;
    // File names reach the output in upper case, and "stop" works in any case. Left-out values get
    // defaults: a MIDI loop count of 1, and for MP3 nonstop 0 and volume 10000. Only the word
    // "wait" sets the wave's wait flag, so "later" gives 0.
    struct Case {
        int code;
        const char* arg;
        const char* call;
    } const cases[] = {
        {ZMLOP_PLAYWAVE, "intro.wav wait", "wave INTRO.WAV 1"},
        {ZMLOP_PLAYWAVE, "  b.wav   later", "wave B.WAV 0"},
        {ZMLOP_PLAYWAVE, "stop", "wave stop 0"},
        {ZMLOP_PLAYMIDI, "song.mid 3", "midi SONG.MID 3"},
        {ZMLOP_PLAYMIDI, "song.mid", "midi SONG.MID 1"},
        {ZMLOP_PLAYMIDI, "Stop", "midi stop 0"},
        {ZMLOP_PLAYMP3, "a.mp3 NonStop 5", "mp3 A.MP3 1 5"},
        {ZMLOP_PLAYMP3, "a.mp3", "mp3 A.MP3 0 10000"},
        {ZMLOP_PLAYMP3, "STOP", "mp3 stop 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.frame->DoDefAction(nullptr, c.code, c.arg), 1);
        ASSERT_FALSE(media.calls.empty());
        EXPECT_EQ(media.calls.back(), c.call);
    }
    EXPECT_EQ(f.frame->ZMLOP_PlayWAV(nullptr), -6);
    // An argument of blanks alone counts as none.
    EXPECT_EQ(f.frame->ZMLOP_PlayMID("   "), -6);

    // The first word picks the kind of request and the rest is its text. GO passes "news" on
    // unchanged, while VBOP puts the frame id and a bar in front. The host sees them only after
    // the posted messages are delivered.
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_SENDBROWSER, "GO news"), 1);
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_SENDBROWSER, "VBOP ask 1"), 1);
    EXPECT_EQ(f.frame->DoDefAction(nullptr, ZMLOP_SYSTEMEXIT, nullptr), 1);
    TestContainer::DeliverPosted();
    ASSERT_EQ(f.host.Requests(ZVSREQ_GO).size(), 1u);
    EXPECT_EQ(f.host.Requests(ZVSREQ_GO)[0].text, "news");
    ASSERT_EQ(f.host.Requests(ZVSREQ_VBOP).size(), 1u);
    EXPECT_EQ(f.host.Requests(ZVSREQ_VBOP)[0].text, std::to_string(f.fid) + "|ask 1");
    EXPECT_EQ(f.host.Requests(ZVSREQ_EXIT).size(), 1u);
}

// The frame exists as soon as it is opened, before its text arrives. Serving the empty text makes
// it post its own close, and settling carries that out.
TEST(FrameObj, AFrameWhoseTextFailsClosesItself) {
    EngineHost host;
    host.AddFixture("EMPTY.ZVS", ""); // a text that cannot be run fails its resource (state 7)
    const int fid = host.Open("EMPTY.ZVS");
    EXPECT_NE(ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid), nullptr);
    host.Serve();
    EXPECT_NE(ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid), nullptr); // closing is posted
    host.Settle();
    FlushDeferredDeletes();
    EXPECT_EQ(ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid), nullptr);
}

} // namespace
