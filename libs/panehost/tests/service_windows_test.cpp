// service_windows_test.cpp: each wrapper against the recording controls: every operation of
// CServiceWnd called in slot order reaches the control's own dispatch id, or nothing when the wrapper
// does not map it (and then answers FALSE, 0 or an empty text); the window's place, id and name; the
// control's events reaching the parent under the caller's id; the memo and navigator windows.
#include "libs/panehost/proxy_windows.h"
#include "libs/panehost/service_control_wnd.h"
#include "libs/panehost/tests/panehost_fixture.h"

#include <QCoreApplication>
#include <map>

namespace panehosttest {
namespace {

using namespace panehost;
using Op = SvcOp;

// The control id that the fixture's container listens to; a window created under another id would
// not have its events recorded there.
constexpr UINT kId = 32914;
// Static, because its address travels through the answer as a long and is read after the handler
// has returned. The tests ask only that it is not empty.
const char kUrl[] = "http://example.invalid/";

// Calls the operation and reports what it answered, as a number (texts: 1 when not empty).
long CallOp(CServiceWnd& w, Op op) {
    // Operations without a result return 0, so for them the caller's check of the answer proves
    // nothing and only the recorded dispatch id counts.
    switch (op) {
    case Op::GetPMenuItem:
        return w.GetPMenuItem();
    case Op::SetPMenuItem:
        w.SetPMenuItem(0x1234);
        return 0;
    case Op::RecvMsg:
        return w.RecvMsg(1030, 'L', 5, 0);
    case Op::CmdLineMsg:
        w.CmdLineMsg(reinterpret_cast<LPARAM>("-p"));
        return 0; // a text for those that read one
    case Op::AboutBox:
        w.AboutBox();
        return 0;
    case Op::IsPrintable:
        return w.IsPrintable();
    case Op::Print:
        w.Print();
        return 0;
    case Op::IsUnDoable:
        return w.IsUnDoable();
    case Op::UnDo:
        w.UnDo();
        return 0;
    case Op::IsCutable:
        return w.IsCutable();
    case Op::Cut:
        w.Cut();
        return 0;
    case Op::IsCopyable:
        return w.IsCopyable();
    case Op::Copy:
        w.Copy();
        return 0;
    case Op::IsPasteable:
        return w.IsPasteable();
    case Op::Paste:
        w.Paste();
        return 0;
    case Op::IsSelAllable:
        return w.IsSelAllable();
    case Op::SelAll:
        w.SelAll();
        return 0;
    case Op::IsFromFileable:
        return w.IsFromFileable();
    case Op::FromFile:
        w.FromFile();
        return 0;
    case Op::Panic:
        w.Panic();
        return 0;
    case Op::GetUrl: {
        // The pointer must not be null even when the wrapper does not map the operation. The
        // return below still guards against null, so a failure is reported and the loop goes on
        // instead of crashing.
        const char* url = w.GetUrl();
        EXPECT_NE(url, nullptr);
        return url && *url ? 1 : 0;
    }
    case Op::GetUrlTitle: {
        const char* title = w.GetUrlTitle();
        EXPECT_NE(title, nullptr);
        return title && *title ? 1 : 0;
    }
    case Op::ProcessPendingExit:
        w.ProcessPendingExit();
        return 0;
    case Op::NotifyTTS:
        w.NotifyTTS();
        return 0;
    case Op::Navigate:
        w.Navigate("x");
        return 0;
    case Op::Terminate:
        w.Terminate();
        return 0;
    case Op::GoHome:
        w.GoHome();
        return 0;
    case Op::GoBack:
        w.GoBack();
        return 0;
    case Op::GoForward:
        w.GoForward();
        return 0;
    case Op::IsPossibleHtmlRefresh:
        return w.IsPossibleHtmlRefresh();
    case Op::IsPossibleHtmlFontSetting:
        return w.IsPossibleHtmlFontSetting();
    case Op::IsPossibleHtmlClose:
        return w.IsPossibleHtmlClose();
    case Op::DoOption:
        w.DoOption();
        return 0;
    case Op::HtmlClose:
        w.HtmlClose();
        return 0;
    case Op::HtmlFontSetting:
        w.HtmlFontSetting();
        return 0;
    case Op::HtmlRefresh:
        w.HtmlRefresh();
        return 0;
    case Op::HtmlSaveAs:
        w.HtmlSaveAs();
        return 0;
    case Op::IsExitPossible:
        return w.IsExitPossible();
    case Op::Stop:
        w.Stop();
        return 0;
    case Op::DMTransCancel:
        w.DMTransCancel();
        return 0;
    case Op::DMShowZVS:
        w.DMShowZVS(TRUE, 200);
        return 0;
    case Op::DMIsShownZVS:
        return w.DMIsShownZVS(200);
    case Op::DMOpenZVS:
        w.DMOpenZVS(201, FALSE);
        return 0;
    case Op::DMIsOpenableZVS:
        return w.DMIsOpenableZVS(202);
    case Op::DMRecvServiceMsg:
        return w.DMRecvServiceMsg(1030, 'Z', 0, 0);
    // Count is the number of operations and not one of them. It is listed in place of a default
    // label, so a compiler that warns about unhandled enum values will point out a new operation
    // that has no case here.
    case Op::Count:
        break;
    }
    return 0;
}

using Map = std::map<Op, DISPID>;

// Gives fourteen operations consecutive ids from first on. With first = 4, IsPrintable gets 4,
// Print 5, and so on up to FromFile with 17, which is why the extras of the list controls and of
// CHtml begin at 18.
Map EditVerbs(DISPID first) {
    Map map;
    for (Op op : {Op::IsPrintable, Op::Print, Op::IsUnDoable, Op::UnDo, Op::IsCutable, Op::Cut,
                  Op::IsCopyable, Op::Copy, Op::IsPasteable, Op::Paste, Op::IsSelAllable, Op::SelAll,
                  Op::IsFromFileable, Op::FromFile}) {
        // The order of the braced list above decides the ids, not the order of the enum, so moving
        // an entry there changes the expected mapping.
        map[op] = first++;
    }
    return map;
}

// The common map of the list controls: ids 1 to 3 here, 4 to 17 from EditVerbs, then the extras of
// the one control.
Map List(std::initializer_list<std::pair<const Op, DISPID>> extra) {
    Map map = EditVerbs(4);
    // Reading and writing the node are two operations on one property, so both expect the same id.
    map.insert({{Op::GetPMenuItem, 3}, {Op::SetPMenuItem, 3}, {Op::RecvMsg, 1}, {Op::CmdLineMsg, 2}});
    // insert leaves an existing key alone, so an extra can add an operation but not change one:
    // {Op::Print, 9} would still leave Print at 5.
    map.insert(extra);
    return map;
}

// The common map of CChat and CReriv. It numbers the copy and paste operations in its own way, so
// it does not build on EditVerbs.
Map Chat(std::initializer_list<std::pair<const Op, DISPID>> extra) {
    Map map{{Op::GetPMenuItem, 1},   {Op::SetPMenuItem, 1},        {Op::RecvMsg, 2},
            {Op::CmdLineMsg, 3},     {Op::NotifyTTS, 4},           {Op::IsCopyable, 5},
            {Op::Copy, 6},           {Op::IsPasteable, 7},         {Op::Paste, 8},
            {Op::IsExitPossible, 9}, {Op::ProcessPendingExit, 10}, {Op::Terminate, 11}};
    map.insert(extra);
    return map;
}

// The maps as the contract gives them, written out apart from the library's tables.
const std::map<Wrapper, Map>& ExpectedMaps() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The mapping test walks this table, so a wrapper without an entry here is not tested
    // by it.
    static const std::map<Wrapper, Map> maps{
        {Wrapper::CBbs, List({{Op::Panic, 18}})},
        {Wrapper::CRerivReview, List({})},
        {Wrapper::CForumLog, List({})},
        {Wrapper::CForumOpen, List({{Op::Panic, 18}})},
        {Wrapper::CForumWait, List({{Op::Panic, 18}})},
        {Wrapper::CKwd, List({})},
        {Wrapper::CMultiBbs, List({{Op::Panic, 18}})},
        {Wrapper::CSingbox, List({})},
        {Wrapper::CNews, List({})},
        {Wrapper::CNotice, List({})},
        {Wrapper::CPds, List({{Op::Panic, 18}})},
        {Wrapper::CPostly, List({{Op::Panic, 18}, {Op::Terminate, 19}})},
        {Wrapper::CChat, Chat({})},
        {Wrapper::CReriv, Chat({{Op::AboutBox, -552}})},
        {Wrapper::CTesuji,
         {{Op::GetPMenuItem, 1},
          {Op::SetPMenuItem, 1},
          {Op::CmdLineMsg, 2},
          {Op::IsExitPossible, 3},
          {Op::RecvMsg, 5},
          {Op::Terminate, 6}}},
        {Wrapper::CStock,
         {{Op::GetPMenuItem, 1},
          {Op::SetPMenuItem, 1},
          {Op::RecvMsg, 2},
          {Op::CmdLineMsg, 3},
          {Op::IsPrintable, 4},
          {Op::Print, 5},
          {Op::IsExitPossible, 6},
          {Op::ProcessPendingExit, 7},
          {Op::Terminate, 8}}},
        {Wrapper::CTerm,
         {{Op::GetPMenuItem, 1},
          {Op::SetPMenuItem, 1},
          {Op::RecvMsg, 2},
          {Op::CmdLineMsg, 3},
          {Op::IsCopyable, 4},
          {Op::IsPasteable, 5},
          {Op::IsSelAllable, 6},
          {Op::Copy, 7},
          {Op::Paste, 8},
          {Op::SelAll, 9},
          {Op::IsFromFileable, 10},
          {Op::FromFile, 11},
          {Op::Terminate, 12},
          {Op::IsPrintable, 13},
          {Op::Print, 14}}},
        {Wrapper::CHtml,
         [] {
             // A lambda, because this map starts from EditVerbs and an initializer list alone
             // cannot do that. The ids 4 to 17 are the edit verbs, and the inserted ones fill 1 to
             // 3 and 18 to 34 except 27, which no operation here uses.
             Map map = EditVerbs(4);
             map.insert({{Op::GetPMenuItem, 1},
                         {Op::SetPMenuItem, 1},
                         {Op::RecvMsg, 2},
                         {Op::CmdLineMsg, 3},
                         {Op::AboutBox, -552},
                         {Op::GoBack, 18},
                         {Op::GoForward, 19},
                         {Op::Stop, 20},
                         {Op::GoHome, 21},
                         {Op::Navigate, 22},
                         {Op::GetUrl, 23},
                         {Op::GetUrlTitle, 24},
                         {Op::Terminate, 25},
                         {Op::HtmlRefresh, 26},
                         {Op::HtmlFontSetting, 28},
                         {Op::HtmlClose, 29},
                         {Op::IsPossibleHtmlRefresh, 30},
                         {Op::IsPossibleHtmlFontSetting, 31},
                         {Op::IsPossibleHtmlClose, 32},
                         {Op::DoOption, 33},
                         {Op::HtmlSaveAs, 34}});
             return map;
         }()},
        {Wrapper::CZvshost,
         {{Op::GetPMenuItem, 1},
          {Op::SetPMenuItem, 1},
          {Op::RecvMsg, 2},
          {Op::CmdLineMsg, 3},
          {Op::AboutBox, -552},
          {Op::DMShowZVS, 4},
          {Op::DMTransCancel, 5},
          {Op::DMIsShownZVS, 6},
          {Op::DMIsOpenableZVS, 7},
          {Op::DMOpenZVS, 8},
          {Op::DMRecvServiceMsg, 9}}},
    };
    return maps;
}

// Sets up one recording module that plays the controls of every wrapper. The windows are locals of
// the test bodies and children of container_, so they are destroyed before it and the container
// never deletes a widget that lives on the stack.
class ServiceWindows : public PanehostTest {
protected:
    void SetUp() override {
        PanehostTest::SetUp();
        const auto module = Install("RECCTRL.OCX", "RECCTRL.OCX");
        Register(module);
        state_ = &State(module);
        // Drops whatever was recorded while the module was installed and registered, so a test
        // sees only its own calls.
        state_->calls.clear();
        // Every mapped call answers "yes" (a text for the two address queries).
        state_->answer = [](const std::string& name, DISPID id) {
            // CallOp reads what these two queries return as a text, so they need a real address;
            // the plain 1 would be dereferenced as a pointer. The ids 23 and 24 are GetUrl and
            // GetUrlTitle in the CHtml map.
            return name == "CHtml" && (id == 23 || id == 24) ? Variant(reinterpret_cast<long>(kUrl))
                                                             : Variant(1);
        };
    }
    // The handlers are code of this test held in the module's state, so they are dropped before
    // the base class takes its turn.
    void TearDown() override {
        state_->answer = nullptr;
        state_->onMessage = nullptr;
        PanehostTest::TearDown();
    }

    // The dispatch id of the one call an operation made; 0 when it made none.
    DISPID DispidOfCall(const std::string& className) {
        // Returns the id from the first matching record and does not notice a second call. Window
        // messages are passed over, since RecvMsg can leave both a call and a message behind.
        for (const std::string& call : state_->calls) {
            // The blank after the name is part of the match; without it "CReriv" would also accept
            // the records of "CRerivReview".
            if (call.rfind(className + " ", 0) == 0 && call.find(" msg ") == std::string::npos) {
                // In "CTesuji 5 1030 84 7 1" the number starts after the name and its blank, and
                // stoi stops at the next blank, giving 5. A negative id such as -552 is read as
                // well.
                return std::stoi(call.substr(className.size() + 1));
            }
        }
        // 0 can mean "no call" because none of the expected maps uses it as an id.
        return 0;
    }

    // The sink holds event 600 for this one control id; an event with another id is not recorded.
    comtest::RecordingContainer container_{{{kId, 600}}};
    RecordingState* state_ = nullptr;
};

TEST_F(ServiceWindows, EveryWrapperMapsItsOperationsToItsControlsIds) {
    for (const auto& [wrapper, map] : ExpectedMaps()) {
        // A new window for each wrapper, destroyed at the end of the pass along with its control.
        CServiceControlWnd window(wrapper);
        const std::string name = window.Class().className;
        SCOPED_TRACE(name);
        // Without a control every operation would look unmapped, so this stops the whole test
        // instead of reporting each operation as wrong.
        ASSERT_TRUE(window.CreateControl(&container_, kId));
        // Runs over all operations, not just the mapped ones, so a call that wrongly reaches the
        // control is found too.
        for (std::size_t i = 0; i < kSvcOpCount; ++i) {
            const Op op = static_cast<Op>(i);
            // Needed for each operation, because DispidOfCall takes the first record and would
            // otherwise report the one before.
            state_->calls.clear();
            const long answer = CallOp(window, op);
            const auto mapped = map.find(op);
            // For Panic this gives 18 with CBbs and 0 with CNews, which has no entry for it.
            const DISPID expected = mapped == map.end() ? 0 : mapped->second;
            EXPECT_EQ(DispidOfCall(name), expected) << "operation " << i;
            // The control would answer 1 to any call, so an unmapped operation that answers 0 got
            // its result from the wrapper. Mapped answers are not compared, as many of the
            // operations return nothing.
            if (expected == 0) {
                EXPECT_EQ(answer, 0) << "operation " << i; // FALSE, 0 or ""
            }
        }
    }
}

TEST_F(ServiceWindows, AWrapperIsAChildNamedByItsProgramIdWhoseEventsReachTheParent) {
    CServiceControlWnd window(Wrapper::CTesuji);
    ASSERT_TRUE(window.CreateControl(&container_, kId));
    EXPECT_EQ(window.parentWidget(), &container_);
    EXPECT_EQ(window.objectName(), QString::number(kId));
    EXPECT_EQ(window.windowTitle(), "TESUJI.TesujiCtrl.2");
    EXPECT_TRUE(window.IsWindowAlive());
    // The slot order never implies an id: RecvMsg goes out as 5, CmdLineMsg as 2; the node put is kept.
    state_->calls.clear();
    window.RecvMsg(1030, 'T', 7, 1);
    window.CmdLineMsg(reinterpret_cast<LPARAM>("-p"));
    // The character 'T' is recorded as its number, 84, followed by the other arguments in the
    // order given.
    EXPECT_EQ(state_->calls.front(), "CTesuji 5 1030 84 7 1");
    // Compares only the ten characters up to the blank after the id, since the argument is the
    // address of "-p" and differs from run to run.
    EXPECT_EQ(state_->calls.back().substr(0, 10), "CTesuji 2 ");
    // The value must come back from the control itself: the scripted answer of 1 does not apply to
    // the node property.
    window.SetPMenuItem(0x4321);
    EXPECT_EQ(window.GetPMenuItem(), 0x4321);

    RecordingControl* control = state_->Find("CTesuji");
    // Raise is called through this pointer, so the test cannot go on without it.
    ASSERT_NE(control, nullptr);
    // The control raises only an event id; the parent must see it under the id given to
    // CreateControl.
    control->Raise(600, {Variant(0L), Variant(0L), Variant(short(2))});
    control->Raise(77, {}); // an id the parent's sink does not hold
    // Two events were raised and one is expected. This is an ASSERT because the next lines read
    // events[0].
    ASSERT_EQ(container_.events.size(), 1u);
    EXPECT_EQ(container_.events[0].controlId, kId);
    EXPECT_EQ(container_.events[0].id, 600);

    // The wrapper object outlives its control, and operations called on it afterwards must answer
    // FALSE or 0.
    window.DestroyControl();
    EXPECT_FALSE(window.IsWindowAlive());
    EXPECT_EQ(window.IsExitPossible(), FALSE);
    EXPECT_EQ(window.RecvMsg(1030, 'T', 0, 0), 0);
}

TEST_F(ServiceWindows, RecvMsgReachesTheControlsWindowSentOrPosted) {
    CServiceControlWnd window(Wrapper::CBbs);
    ASSERT_TRUE(window.CreateControl(&container_, kId));
    state_->calls.clear();
    window.RecvMsg(1030, 'L', 0x20047, 1); // sent: handled before the call returns
    // The last record is the window's message and not the call, which shows the message was
    // handled before RecvMsg returned. 76 is 'L', and 131143 is 0x20047 in decimal.
    EXPECT_EQ(state_->calls.back(), "CBbs msg 1030 76 131143");
    window.RecvMsg(1030, 'M', 1, 0); // posted: after the events are processed
    // Here the last record is still the call itself, with 'M' as 77, because the message is
    // waiting in the queue until processEvents runs.
    EXPECT_EQ(state_->calls.back(), "CBbs 1 1030 77 1 0");
    QCoreApplication::processEvents();
    EXPECT_EQ(state_->calls.back(), "CBbs msg 1030 77 1");
}

TEST_F(ServiceWindows, AWindowWithoutAnEventSinkOrARegisteredClassIsNotCreated) {
    QWidget plain;
    CServiceControlWnd orphan(Wrapper::CBbs);
    // CreateControl must refuse both a parent that has no event sink and no parent at all, and
    // report it by its result.
    EXPECT_FALSE(orphan.CreateControl(&plain, kId));
    EXPECT_FALSE(orphan.CreateControl(nullptr, kId));
    // This time the parent is fine and the control's own window fails. The flag lives in the
    // module's shared state, so it is reset right after the attempt.
    state_->refuseCreate = true;
    CServiceControlWnd refused(Wrapper::CNews);
    EXPECT_FALSE(refused.CreateControl(&container_, kId));
    state_->refuseCreate = false;
    EXPECT_FALSE(refused.IsWindowAlive());
    // A window that was never created still answers an empty text and not a null pointer.
    EXPECT_STREQ(refused.GetUrl(), "");
}

TEST_F(ServiceWindows, TheMemoAndNavigatorWindowsMapEveryOperation) {
    CMemo memo;
    ASSERT_TRUE(memo.CreateControl(&container_, 32911));
    EXPECT_EQ(memo.windowTitle(), ""); // no window name
    // Creating the control may already have left records, and the list of ids below must start
    // with RecvMsg.
    state_->calls.clear();
    memo.RecvMsg(1092, 0x8000, 0, 0);
    memo.NotifyTTS();
    EXPECT_TRUE(memo.IsCopyable());
    memo.Copy();
    EXPECT_TRUE(memo.IsPasteable());
    memo.Paste();
    memo.SetUserID("\xB0\xA1"
                   "id");
    // These queries are true only because the scripted answer is 1; the recording control does not
    // track what ShowMemo and the others set.
    EXPECT_TRUE(memo.IsMemoVisible());
    EXPECT_TRUE(memo.IsBuddyVisible());
    EXPECT_TRUE(memo.IsTalkVisible());
    memo.ShowMemo(TRUE);
    memo.ShowBuddy(FALSE);
    memo.ShowTalk(TRUE, "kim");
    memo.MemoEnable(TRUE);
    memo.BuddyEnable(FALSE);
    memo.ShowOption();
    EXPECT_TRUE(memo.IsOptionVisible());
    memo.DuringTransferFile(TRUE);
    memo.AboutBox();
    std::vector<std::string> ids;
    for (const std::string& call : state_->calls) {
        // Skips messages that reached the window, as they have no dispatch id.
        if (call.find(" msg ") == std::string::npos) {
            // "CMemo " is six characters long, and the id runs from there to the next blank.
            // Without a blank, find gives npos and the very large length simply takes the rest of
            // the text.
            ids.push_back(call.substr(6, call.find(' ', 6) - 6));
        }
    }
    // Compares the whole sequence, so a missing, extra or swapped call fails, not just a wrong id.
    // The calls above are therefore made in the order of their ids, with AboutBox last.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                             "13", "14", "15", "16", "17", "18", "-552"}));
    // User IDs cross as automation strings.
    EXPECT_NE(std::find(state_->calls.begin(), state_->calls.end(), "CMemo 13 1 u'kim'"),
              state_->calls.end());

    CNavigator navigator;
    ASSERT_TRUE(navigator.CreateControl(&container_, 32933));
    state_->calls.clear();
    navigator.RecvMsg(1030, 'E', 0, 0);
    // A null menu pointer is enough here, since only the ids of the calls are compared.
    navigator.MenuDoAction(nullptr, TRUE);
    navigator.GetTopMenu();
    navigator.SetActiveMenuItem(nullptr);
    navigator.HaltGoProcess();
    navigator.UpdateNavi(nullptr, FALSE);
    navigator.AboutBox();
    ids.clear();
    for (const std::string& call : state_->calls) {
        if (call.find(" msg ") == std::string::npos) {
            // As for the memo, but "CNavigator " is eleven characters long.
            ids.push_back(call.substr(11, call.find(' ', 11) - 11));
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "-552"}));
}

} // namespace
} // namespace panehosttest
