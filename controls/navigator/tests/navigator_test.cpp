// navigator_test.cpp: the navigator without its window: host letters, the menu-text reader pumping
// between lines (text arriving in slices, letters arriving meanwhile, the control going), the
// actions at a page's end, go paths, the wait for a started service (its letter, a close, the time
// limit) and the dispatch members, recorded as requests to the host and marks in the view.
#include "controls/navigator/navigator.h"

#include "controls/navigator/tests/navigator_fakes.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using navtest::Log;
using namespace std::string_literals;

// The three bars at the end matter: they close the sixth field and add two empty ones, which makes
// the eight fields an item needs. One bar fewer gives seven, and the reader ignores the line.
std::string Item(const std::string& type, const std::string& suffix, const std::string& title,
                 const std::string& script = "") {
    return type + "|" + suffix + "|" + title + "|" + script + "|0|0|||\r\n";
}

// A page's menu text: header, child count, items, end.
std::string Page(const std::string& page, const std::string& prefix, const std::vector<std::string>& items) {
    // The count line is taken from the items, so such a page always passes the check that its
    // announced children have arrived. Tests that need a mismatch write the text by hand.
    std::string text = "<HD>" + page + "|" + page + "|" + prefix + "|" + page + ".ZVS|\r\n<ML>" +
                       std::to_string(items.size()) + "|0|1|\r\n";
    for (const std::string& item : items) {
        text += item;
    }
    return text + "<END>\r\n";
}

const std::string kTop = Page("TOP", "TOP.",
                              {Item("M", "NEWS", "News"), Item("L", "BBS", "Board", "BBS.LST"),
                               Item("M", "GAME", "Games"), Item("D", "NOTICE", "Notice")});
const std::string kNews =
    Page("TOP.NEWS", "TOP.NEWS.", {Item("L", "TODAY", "Today", "NEWS.LST"), Item("M", "ECON", "Economy")});

// Drives the navigator only through letters and its public members, and reads the outcome from the
// two logs and the tree. The host and the view are declared before the navigator, so they are
// destroyed after it.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override { navigator->Attach(host, view); }

    // The text goes into the ring before the letter, as the reader runs inside OnHostEvent. Text
    // is appended, so whatever an earlier letter left pending is read first.
    void Letter(char letter, const std::string& text = "") {
        host.ring += text;
        navigator->OnHostEvent(letter, 0);
    }
    CMenuItem* Find(const char* page) { return navigator->GetTopMenu()->FindItemByPageName(page); }
    std::string Dump() {
        std::string out;
        navtest::DumpTree(*navigator->GetTopMenu(), out);
        return out;
    }
    // The session start: the top menu under 'E'.
    void StartSession() {
        Letter('E', kTop);
        host.log.clear();
        view.log.clear();
    }

    navtest::FakeHost host;
    navtest::FakeView view;
    std::shared_ptr<navigator::Navigator> navigator = std::make_shared<navigator::Navigator>();
};

TEST_F(NavigatorTest, TheSessionStartFillsTheTopLevelAndAsksForThePresentation) {
    host.loggedIn = false;
    Letter('E', kTop);
    EXPECT_TRUE(host.loggedIn);
    EXPECT_EQ(Dump(), "M TOP.NEWS News\nL TOP.BBS Board\nM TOP.GAME Games\nD TOP.NOTICE Notice\n");
    EXPECT_EQ(host.log, (Log{"advs null", "waitlock 0"}));
    EXPECT_TRUE(host.ring.empty());
    EXPECT_FALSE(navigator->Parsing());
    // Both the announced count and the number of items are 4 here. The same member becomes 2 for
    // TOP.NEWS once its two items are loaded.
    EXPECT_EQ(navigator->GetTopMenu()->m_nMenuId, 4);
    EXPECT_TRUE(view.Logged("place TOP.NEWS"));
    // The message loop ran while it read.
    EXPECT_GE(host.pumps, 1);
}

TEST_F(NavigatorTest, ACp949FixtureReadsIntoTheTreeOfItsDump) {
    // Binary mode keeps the CR LF pairs and the CP949 bytes as they are in the file, so the reader
    // sees what the host would send.
    std::ifstream text(lumo::test::SourcePath("controls/navigator/tests/data/session_top.txt"),
                       std::ios::binary);
    std::ifstream dump(lumo::test::SourcePath("controls/navigator/tests/data/session_top.dump"));
    ASSERT_TRUE(text && dump);
    std::stringstream textBytes;
    std::stringstream dumpLines;
    textBytes << text.rdbuf();
    dumpLines << dump.rdbuf();
    Letter('E', textBytes.str());
    // The nodes keep the host's CP949 bytes, and the dump file is UTF-8, so the tree is converted
    // before comparing.
    EXPECT_EQ(platform::Cp949ToUtf8(Dump()), dumpLines.str());
    const CMenuItem& top = *navigator->GetTopMenu();
    EXPECT_EQ(top.m_strCategory, "HOME");
    EXPECT_EQ(host.log, (navtest::Log{"advs null", "waitlock 0"}));

    // The advertisement text of the top menu goes to the host whole, unsplit.
    host.log.clear();
    Letter('E', "<HD>TOP|TOP|TOP.|\r\n<AD1>a.gif|0612010000|\r\n<AD2>b.gif|\r\n<END>\r\n");
    // The bodies of the two tags are joined in order with nothing put between them:
    // "a.gif|0612010000|" and "b.gif|" become one string.
    EXPECT_EQ(host.log, (navtest::Log{"advs a.gif|0612010000|b.gif|", "waitlock 0"}));
}

TEST_F(NavigatorTest, TextArrivingInSlicesIsReadAsItComes) {
    std::string rest = kTop;
    host.onPump = [&] {
        // Seven bytes per pass of the loop, cut anywhere.
        const std::size_t n = std::min<std::size_t>(7, rest.size());
        // Once the rest is used up, n is 0 and further passes add nothing, so the hook can go on
        // running until the reader has seen the end line.
        host.ring += rest.substr(0, n);
        rest.erase(0, n);
    };
    Letter('E', "<HD>");
    rest.erase(0, 4);
    EXPECT_EQ(Dump(), "M TOP.NEWS News\nL TOP.BBS Board\nM TOP.GAME Games\nD TOP.NOTICE Notice\n");
    EXPECT_GT(host.waits, 0) << "an incomplete line waits for more";
    EXPECT_FALSE(navigator->Parsing());
}

TEST_F(NavigatorTest, TextWithoutAHeaderIsThrownAwayWhole) {
    // Without a header there is no page to fill, so the item creates no node and the host gets no
    // advertisement call. Only the waiting lock is cleared.
    Letter('E', "M|X|x||0|0|||\r\n<END>\r\n");
    EXPECT_TRUE(host.ring.empty());
    EXPECT_EQ(host.log, (Log{"waitlock 0"}));
    EXPECT_EQ(Dump(), "");
    // Nothing pending: nothing happens.
    Letter('E');
    EXPECT_EQ(host.log.size(), 1u);
}

TEST_F(NavigatorTest, AClickLoadedMenuExpandsWithoutOpeningAndAsksForTheCurrentPage) {
    StartSession();
    CMenuItem* news = Find("TOP.NEWS");
    navigator->Toggle(news);
    // The page name is put before the command that asks for it. Slot 11 is taken with the request
    // and stays held until the page has been read.
    EXPECT_EQ(host.log, (Log{"put TOP.NEWS", "cmd C", "take 11"}));
    EXPECT_TRUE(navigator->LoadedByClick());
    host.log.clear();
    Letter('E', kNews);
    EXPECT_EQ(Dump(), "M TOP.NEWS News\n  L TOP.NEWS.TODAY Today\n  M TOP.NEWS.ECON Economy\n"
                      "L TOP.BBS Board\nM TOP.GAME Games\nD TOP.NOTICE Notice\n");
    // No node is current: the host is told ('W'); the menu is not opened.
    EXPECT_EQ(host.log, (Log{"waitlock 0", "release 11", "cmd W"}));
    EXPECT_TRUE(view.Logged("sort TOP.NEWS"));
    EXPECT_TRUE(view.Logged("expand TOP.NEWS"));
    EXPECT_TRUE(view.Logged("open TOP.NEWS"));
    EXPECT_FALSE(navigator->LoadedByClick());
    EXPECT_EQ(news->m_nMenuId, 2);

    // Toggling it again closes it; the loaded parent is not fetched.
    host.log.clear();
    // Closing changes only the open state. The children stay loaded, so nothing is requested from
    // the host.
    navigator->Toggle(news);
    EXPECT_FALSE(news->IsOpened());
    EXPECT_TRUE(host.log.empty());
}

TEST_F(NavigatorTest, AnActivatedMenuIsOpenedAtItsEnd) {
    StartSession();
    CMenuItem* news = Find("TOP.NEWS");
    // The request is the same as for Toggle; the difference shows at the page's end. Here the menu
    // is opened with "create 0" and becomes current, where a toggled one only expands and 'W' is
    // sent.
    navigator->Activate(news);
    EXPECT_EQ(host.log, (Log{"put TOP.NEWS", "cmd C", "take 11"}));
    host.log.clear();
    Letter('E', kNews);
    // The slot is released after the service request, so the lock covers the whole way from the
    // request to the opening.
    EXPECT_EQ(host.log, (Log{"waitlock 0", "create 0 TOP.NEWS", "release 11"}));
    EXPECT_EQ(navigator->Current(), news);
}

TEST_F(NavigatorTest, AChildCountAboveTheItemsKeepsThePageClosed) {
    StartSession();
    CMenuItem* news = Find("TOP.NEWS");
    navigator->Activate(news);
    host.log.clear();
    // <ML> says 3, five items follow: opened. <ML> says 6, five follow: the page stays closed.
    std::string five;
    for (int i = 0; i < 5; ++i) {
        five += Item("L", std::to_string(i), "t");
    }
    Letter('E', "<HD>TOP.NEWS|N|TOP.NEWS.|\r\n<ML>3|a|b|\r\n" + five + "<END>\r\n");
    EXPECT_EQ(host.log, (Log{"waitlock 0", "create 0 TOP.NEWS", "release 11"}));

    CMenuItem* game = Find("TOP.GAME");
    navigator->Activate(game);
    host.log.clear();
    // Six children are announced and five arrive, so the page counts as incomplete: no "create"
    // and no "release 11". More items than announced, as with 3 and 5 above, do not hold the page
    // back.
    Letter('E', "<HD>TOP.GAME|G|TOP.GAME.|\r\n<ML>6|a|b|\r\n" + five + "<END>\r\n");
    EXPECT_EQ(host.log, (Log{"waitlock 0"}));
    EXPECT_TRUE(host.heldSlots.count(11)) << "the slot stays until the host halts";
}

TEST_F(NavigatorTest, AReloadKeepsTheNodesButRebuildsTheirItemsInTheNewOrder) {
    StartSession();
    CMenuItem* news = Find("TOP.NEWS");
    CMenuItem* board = Find("TOP.BBS");
    Letter('E', Page("TOP", "TOP.", {Item("L", "BBS", "Board 2", "BBS.LST"), Item("M", "NEWS", "News 2")}));
    // The addresses must survive a reload, since callers hold nodes by pointer. Titles and order
    // are taken from the new text.
    EXPECT_EQ(Find("TOP.NEWS"), news);
    EXPECT_EQ(Find("TOP.BBS"), board);
    // Nodes the new text does not name are kept and come first. Those it names move behind them in
    // the text's order, here BBS before NEWS.
    EXPECT_EQ(Dump(), "M TOP.GAME Games\nD TOP.NOTICE Notice\nL TOP.BBS Board 2\nM TOP.NEWS News 2\n");
    EXPECT_TRUE(view.Logged("replace TOP.BBS"));
    EXPECT_TRUE(view.Logged("replace TOP.NEWS"));
}

TEST_F(NavigatorTest, AnSHeaderForAKnownPageActivatesItAndDropsWhatIsPending) {
    StartSession();
    host.heldSlots.insert(11);
    // The page is found by the second field, not by the X in the first. As TOP.BBS is already in
    // the tree it opens at once, and the item, the end line and the text after it are discarded
    // unread.
    Letter('S', "<HD>X|TOP.BBS|TOP.|BBS.LST|Board|\r\nM|Z|z||0|0|||\r\n<END>\r\nmore\r\n");
    EXPECT_EQ(host.log, (Log{"create 1 TOP.BBS", "release 11"}));
    EXPECT_TRUE(host.ring.empty());
    EXPECT_EQ(Find("TOP.Z"), nullptr);
    EXPECT_TRUE(view.Logged("expand TOP.BBS"));
    // The list service just requested is still starting. Its start letter ends that state; without
    // it the next open would have to wait first.
    navigator->OnHostEvent('7', 0);

    // An unknown page becomes a top-level node that the text fills and that opens at its end.
    host.log.clear();
    Letter('S', "<HD>TOP.NEW|TOP.NEW|TOP.NEW.|NEW.ZVS|Fresh|\r\n<ML>1|0|1|\r\n" + Item("L", "A", "a") +
                    "<END>\r\n");
    CMenuItem* fresh = Find("TOP.NEW");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetParent(), navigator->GetTopMenu());
    EXPECT_EQ(fresh->GetCount(), 1);
    EXPECT_TRUE(fresh->IsOpened());
    EXPECT_TRUE(view.Logged("select TOP.NEW"));
    EXPECT_EQ(host.Requests(), (Log{"create 0 TOP.NEW"}));

    // A short header only marks the page as not to be opened.
    host.log.clear();
    Letter('S', "<HD>TOP|x\r\n<END>\r\n");
    EXPECT_EQ(host.Requests(), Log{});
}

TEST_F(NavigatorTest, AnSHeaderOfATerminalEntryOpensItAtOnce) {
    StartSession();
    // The P in the sixth field makes the difference: the node is created and handed to
    // SetExeMenuItem, with no service request. The item after the header is dropped, which the
    // child count of 0 confirms.
    Letter('S', "<HD>TOP.TERM|TOP.TERM|TOP.|TERM.ZVS|Terminal|P|\r\nL|A|a||0|0|||\r\n<END>\r\n");
    EXPECT_EQ(host.Requests(), (Log{"exe TOP.TERM"}));
    EXPECT_TRUE(host.ring.empty());
    EXPECT_EQ(Find("TOP.TERM")->GetCount(), 0);
}

TEST_F(NavigatorTest, MenuLettersDuringTheReaderAreReadByItOrAfterIt) {
    StartSession();
    navigator->Activate(Find("TOP.NEWS"));
    host.log.clear();
    // While the first text is read, a second one arrives with its letter.
    bool sent = false;
    // The flag limits this to one pass, since the hook runs on each pump and would otherwise add
    // the page again and again. The second text lands behind the first in the ring.
    host.onPump = [&] {
        if (!sent) {
            sent = true;
            host.ring += Page("TOP.GAME", "TOP.GAME.", {Item("L", "RANK", "Rank")});
            navigator->OnHostEvent('E', 0);
            navigator->OnHostEvent('I', 0);
        }
    };
    Letter('E', kNews);
    EXPECT_EQ(Find("TOP.GAME.RANK"), nullptr) << "the reader stops at the first end";
    // A letter that comes in while the reader runs does not start a second reader; it is handed
    // back to the host for later. The fake only records it, so the test sends 'E' again below.
    EXPECT_EQ(host.posted, (std::vector<char>{'E', 'I'}));
    host.onPump = nullptr;
    Letter('E');
    CMenuItem* rank = Find("TOP.GAME.RANK");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->GetParent(), Find("TOP.NEWS")) << "the next text fills the node that asked";
}

TEST_F(NavigatorTest, LinesThatNeverEndAreDroppedWhenTheRingIsFull) {
    int passes = 0;
    host.onPump = [&] {
        if (++passes == 3) {
            // This run of bytes has no line end, so waiting for one would never finish. The reader
            // has to give the bytes up to make room for more text.
            host.ring += std::string(navigator::kLongestPendingLine, 'x');
        } else if (passes == 5) {
            // The leading CR LF ends whatever is left of the long line, so that the header of the
            // real page starts a line of its own.
            host.ring += "\r\n" + kTop;
        }
    };
    Letter('E', "<HD>TOP|TOP|TOP.|\r\n");
    EXPECT_EQ(Dump(), "M TOP.NEWS News\nL TOP.BBS Board\nM TOP.GAME Games\nD TOP.NOTICE Notice\n");
    EXPECT_TRUE(host.ring.empty());
}

TEST_F(NavigatorTest, TheControlGoingDuringTheReaderEndsItWithoutAWord) {
    // The hook must not run twice, since the fixture's pointer is null after the first pass. The
    // test therefore also relies on the reader leaving at once after Detach.
    host.onPump = [&] {
        navigator->Detach();
        navigator.reset(); // the control let go; the running reader keeps the navigator alive
    };
    std::weak_ptr<navigator::Navigator> watch = navigator;
    host.ring = kTop;
    // This second reference keeps the object alive for the call, because the hook drops the
    // fixture's own. After it is released, the weak pointer shows that the reader kept no
    // reference behind.
    std::shared_ptr<navigator::Navigator> held = navigator;
    held->OnHostEvent('E', 0);
    EXPECT_TRUE(host.log.empty());
    // The reader pumps before it consumes the first line, so a control that goes on that first
    // pass leaves the ring untouched.
    EXPECT_EQ(host.ring, kTop);
    held.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(NavigatorTest, ClearingLettersEmptyTheTreeAndTheNavigationState) {
    StartSession();
    navigator->Activate(Find("TOP.BBS"));
    ASSERT_NE(navigator->Current(), nullptr);
    Letter(':');
    // The root itself stays and can still be dumped; only its children are gone.
    EXPECT_EQ(Dump(), "");
    EXPECT_TRUE(view.Logged("clear"));
    EXPECT_EQ(navigator->Current(), nullptr);

    // '>' consumes what is pending and clears the host's waiting lock.
    host.log.clear();
    Letter('>', "anything\0more"s);
    EXPECT_TRUE(host.ring.empty());
    EXPECT_EQ(host.log, (Log{"waitlock 0"}));
}

TEST_F(NavigatorTest, AFullMenuResetsTheActivatorAndHaltsThePath) {
    StartSession();
    navigator->Activate(Find("TOP.BBS"));
    // A go path waits for a requested hop when the full menu arrives.
    Letter('I', "TOP|TOP.GAME|Games|EXEC|TOP.GAME.X|X|EXEC|\0"s);
    ASSERT_TRUE(navigator->Walker().Running());
    host.log.clear();
    Letter('F', std::string("<CAT>KIDS\r\n") + kTop);
    EXPECT_FALSE(navigator->Walker().Running());
    EXPECT_FALSE(navigator->Activator().WaitingForStart());
    EXPECT_EQ(navigator->Current(), navigator->GetTopMenu());
    // The start of TOP.BBS was still awaited, yet there is no "move TOP" here: the full menu drops
    // that wait where a normal activation would go through it. The category comes first in the
    // text but is reported after the open.
    EXPECT_EQ(host.Requests(), (Log{"create 0 TOP", "category KIDS"}));
    EXPECT_TRUE(view.Logged("clear"));
    EXPECT_TRUE(view.Logged("collapse all"));
    EXPECT_FALSE(host.heldSlots.count(11));
}

TEST_F(NavigatorTest, AGoPathThroughTheTreeOpensItsTargetWithoutARequest) {
    StartSession();
    navigator->Toggle(Find("TOP.NEWS"));
    Letter('E', kNews);
    host.log.clear();
    host.heldSlots.insert(11); // the frame takes it with its Go
    // The record is a start page followed by groups of page, title and kind, closed by a NUL.
    // TOP.NEWS is already loaded, so the walk finds both hops in the tree and only the target is
    // opened.
    Letter('I', "TOP|TOP.NEWS|News|MENU|TOP.NEWS.TODAY|Today|EXEC|\0"s);
    EXPECT_EQ(host.Requests(), (Log{"create 1 TOP.NEWS.TODAY"}));
    EXPECT_FALSE(host.heldSlots.count(11));
    EXPECT_TRUE(host.ring.empty());
    EXPECT_TRUE(view.Logged("select TOP.NEWS"));
}

TEST_F(NavigatorTest, AGoPathThatMustAskContinuesWhenTheMenuArrives) {
    StartSession();
    host.heldSlots.insert(11);
    Letter('I', "TOP|TOP.GAME|Games|MENU|TOP.GAME.RANK|Rank|EXEC|\0"s);
    // TOP.GAME has no children yet, so the walk stops at this hop and stays running. The page's
    // end resumes it, and the target opens without a "create 0" for the menu passed on the way.
    EXPECT_EQ(host.Requests(), (Log{"put TOP.GAME", "cmd C"}));
    EXPECT_TRUE(navigator->Walker().Running());
    host.log.clear();
    Letter('E', Page("TOP.GAME", "TOP.GAME.", {Item("L", "RANK", "Rank")}));
    EXPECT_EQ(host.Requests(), (Log{"create 1 TOP.GAME.RANK"}));
    EXPECT_FALSE(navigator->Walker().Running());
    EXPECT_FALSE(host.heldSlots.count(11));
}

TEST_F(NavigatorTest, IrregularGoPathsEndWithTheSlotFree) {
    StartSession();
    // The records cover a cut-off start page, missing and empty fields, a lone NUL and a page the
    // tree does not know. Each must still free slot 11, or the lock would outlast the failed walk.
    const std::string records[] = {"TO\0"s, "TOP|TOP|\0"s, "TOP\0"s, "TOP||||||\0"s, "\0"s, "TOP|TOP.Q||\0"s};
    for (const std::string& record : records) {
        host.heldSlots.insert(11);
        host.log.clear();
        Letter('I', record);
        EXPECT_FALSE(host.heldSlots.count(11)) << record;
        EXPECT_TRUE(host.ring.empty()) << record;
        EXPECT_FALSE(navigator->Walker().Running()) << record;
    }
    // Nothing pending at all.
    host.heldSlots.insert(11);
    Letter('I');
    EXPECT_FALSE(host.heldSlots.count(11));
}

TEST_F(NavigatorTest, TheWaitEndsOnTheStartLetter) {
    StartSession();
    navigator->Activate(Find("TOP.BBS"));
    EXPECT_TRUE(navigator->Activator().WaitingForStart());
    int passes = 0;
    host.onPump = [&] {
        // The order inside the hook matters: on the third pass the start letter comes first, and
        // ':' follows while the wait is still unwinding. It must be deferred there too.
        if (++passes == 3) {
            navigator->OnHostEvent('7', 0);
        }
        // Letters that would change the tree wait until the wait is over.
        navigator->OnHostEvent(':', 0);
    };
    host.log.clear();
    navigator->Activate(navigator->GetTopMenu());
    // The move is sent before the wait and the service request after it, so an abandoned wait
    // leaves "move TOP" alone in the log.
    EXPECT_EQ(host.Requests(), (Log{"move TOP", "create 0 TOP"}));
    EXPECT_EQ(passes, 3);
    // The hook sends ':' on all three passes, but it is posted once: a deferred letter is kept a
    // single time.
    EXPECT_EQ(host.posted, (std::vector<char>{':'}));
    EXPECT_NE(Dump(), "");
}

TEST_F(NavigatorTest, TheWaitEndsAtItsTimeLimitAndAbandonsTheOpen) {
    platform::TestClock clock;
    StartSession();
    navigator->Activate(Find("TOP.BBS"));
    host.startLimitMs = 30000;
    // Time moves only through this hook. Each wait adds 10000 ms, so the third one reaches the
    // limit of 30000 ms, which is why exactly 3 waits are expected.
    host.onPump = [&] { clock.Advance(10000); };
    host.log.clear();
    navigator->Activate(Find("TOP.GAME"));
    EXPECT_EQ(host.Requests(), (Log{"put TOP.GAME", "cmd C"}));
    // The menu was never loaded, so it is fetched first; opening it after its text waits.
    Letter('E', Page("TOP.GAME", "TOP.GAME.", {Item("L", "RANK", "Rank")}));
    EXPECT_EQ(host.waits, 3);
    EXPECT_EQ(host.Requests(), (Log{"put TOP.GAME", "cmd C", "move TOP.GAME"}));
    EXPECT_FALSE(navigator->Activator().WaitingForStart());
}

// Records the messages it gets and does nothing else, so a WM_CLOSE can be counted without a
// window going away.
class CloseTarget : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        received.push_back(msg);
        return 0;
    }
    std::vector<UINT> received;
};

TEST_F(NavigatorTest, AClosePostedDuringTheWaitAbandonsTheOpenAndGoesOnAfterIt) {
    StartSession();
    navigator->Activate(Find("TOP.BBS"));
    CloseTarget frame;
    // Posting and then processing events would normally deliver the message right here. The wait
    // notices the close and holds it back, so the frame has received nothing when Activate
    // returns.
    host.onPump = [&] {
        frame.PostMessage(WM_CLOSE);
        QCoreApplication::processEvents();
    };
    host.log.clear();
    navigator->Activate(navigator->GetTopMenu());
    EXPECT_EQ(host.Requests(), (Log{"move TOP"}));
    EXPECT_FALSE(navigator->Activator().WaitingForStart());
    EXPECT_TRUE(frame.received.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.received, (std::vector<UINT>{WM_CLOSE}));
}

TEST_F(NavigatorTest, TheControlGoingDuringTheWaitEndsIt) {
    StartSession();
    navigator->Activate(Find("TOP.BBS"));
    // Only Detach is called and the fixture keeps its reference, so the navigator's state can
    // still be checked after the wait has ended.
    host.onPump = [&] { navigator->Detach(); };
    host.log.clear();
    navigator->Activate(navigator->GetTopMenu());
    EXPECT_EQ(host.Requests(), (Log{"move TOP"}));
    EXPECT_FALSE(navigator->Activator().WaitingForStart());
}

TEST_F(NavigatorTest, HaltingAPathGoesBackToTheParentAndFreesTheSlot) {
    StartSession();
    // With no node opened yet, a halt only resets the state.
    host.heldSlots.insert(11);
    navigator->HaltGoProcess();
    EXPECT_EQ(host.Requests(), Log{});
    EXPECT_FALSE(host.heldSlots.count(11));

    // The member opened a menu: a halt goes back to the menu above it, once.
    navigator->Toggle(Find("TOP.NEWS"));
    Letter('E', kNews);
    // The branch is already loaded, so this opens it without a request. That makes TOP.NEWS the
    // node whose parent the halt returns to.
    navigator->Activate(Find("TOP.NEWS"));
    host.log.clear();
    navigator->HaltGoProcess();
    EXPECT_EQ(host.log, (Log{"create 0 TOP", "release 11"}));
    navigator->HaltGoProcess();
    // The log is not cleared between the two halts, so the last entry is all the second one did:
    // it frees the slot again but does not open another parent.
    EXPECT_EQ(host.log, (Log{"create 0 TOP", "release 11", "release 11"}));
}

TEST_F(NavigatorTest, DispatchMembersUseOnlyNodesOfTheTree) {
    StartSession();
    CMenuItem stranger;
    // With type L this node would lead to a service request if it were accepted, so the empty log
    // shows that membership in the tree is checked.
    stranger.m_strType = "L";
    navigator->MenuDoAction(&stranger, true);
    navigator->UpdateNavi(&stranger, true);
    navigator->SetActiveMenuItem(&stranger);
    navigator->MenuDoAction(nullptr, true);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(navigator->Current(), nullptr);

    // The root closed collapses everything and starts nothing.
    navigator->MenuDoAction(navigator->GetTopMenu(), false);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(view.log, (Log{"collapse all"}));

    CMenuItem* board = Find("TOP.BBS");
    navigator->SetActiveMenuItem(board);
    EXPECT_EQ(navigator->Current(), board);
    // Setting the active node changes only what Current returns. It starts no service, unlike
    // MenuDoAction below.
    EXPECT_TRUE(host.log.empty());
    navigator->SetActiveMenuItem(nullptr);
    EXPECT_EQ(navigator->Current(), nullptr);

    navigator->MenuDoAction(board, true);
    EXPECT_EQ(host.Requests(), (Log{"create 1 TOP.BBS"}));
}

TEST_F(NavigatorTest, UpdateNaviFollowsANodeChosenElsewhere) {
    StartSession();
    navigator->Toggle(Find("TOP.NEWS"));
    Letter('E', kNews);
    view.log.clear();
    host.log.clear();
    CMenuItem* today = Find("TOP.NEWS.TODAY");
    navigator->UpdateNavi(today, true);
    EXPECT_EQ(host.Requests(), (Log{"create 1 TOP.NEWS.TODAY"}));
    EXPECT_TRUE(view.Logged("visible TOP.NEWS"));
    // Reports the service as started. Otherwise the next open would find a start pending and log a
    // move before its request.
    navigator->OnHostEvent('7', 0);

    host.log.clear();
    // Closing a service node opens the menu above it, so the parent becomes current and gets the
    // "create 0".
    navigator->UpdateNavi(today, false);
    EXPECT_EQ(host.Requests(), (Log{"create 0 TOP.NEWS"}));
    EXPECT_EQ(navigator->Current(), Find("TOP.NEWS"));

    // A menu closed elsewhere: back to its parent, branch collapsed.
    host.log.clear();
    view.log.clear();
    navigator->UpdateNavi(Find("TOP.NEWS"), false);
    EXPECT_EQ(host.Requests(), (Log{"create 0 TOP"}));
    EXPECT_TRUE(view.Logged("collapse TOP.NEWS"));

    // A collapsed menu without children is fetched and becomes the node to open.
    host.log.clear();
    navigator->UpdateNavi(Find("TOP.GAME"), true);
    EXPECT_EQ(host.Requests(), (Log{"put TOP.GAME", "cmd C"}));
    EXPECT_EQ(navigator->Activator().NodeToOpen(), Find("TOP.GAME"));
}

TEST_F(NavigatorTest, BadInputNeitherCrashesNorHangs) {
    // In the first text only B has eight fields and a one-byte type: A has seven, N has nine and
    // MM is two bytes long. The other texts bring odd advertisement values, empty bodies and stray
    // high bytes, and must add no node.
    const std::string texts[] = {
        "\r\n\r\r\n\n\0\0<HD>TOP|TOP|TOP.|\r\0\nM|A|a||0|0||\r\nL|N|n||0|0|||x|\r\nMM|C|c||0|0|||\r\n"
        "M|B|b||0|0|||\r\n<END>\r\n"s,
        "<HD>TOP|TOP|TOP.|\r\n<BK>a|b|\r\n<AD>R|9|1|a|b|c|\r\n<AD>R|-4|1|\r\n<AD>r|\r\n<AD>0|\r\n<END>\r\n"s,
        "<HD>\r\n<ML>\r\n<BK>\r\n<ZVS>\r\n<IT>\r\n<CT>\r\n<GP>\r\n<TTSAD>\r\n<CAT>\r\n<END>\r\n"s,
        "<HD>TOP|TOP|TOP.|\r\n\xB0|\xB0\xA1|\xFF|\r\n<END>"s + "\r\n",
    };
    for (const std::string& text : texts) {
        Letter('E', text);
        EXPECT_TRUE(host.ring.empty()) << text;
        EXPECT_FALSE(navigator->Parsing());
    }
    // Headers with too few fields must neither add a node nor leave text pending, which the dump
    // below confirms for all of them.
    for (const char* header : {"<HD>\r\n<END>\r\n", "<HD>a|b\r\n<END>\r\n", "<HD>a|b|c|d\r\n<END>\r\n"}) {
        Letter('S', header);
        EXPECT_TRUE(host.ring.empty()) << header;
    }
    // Only the items of exactly eight fields with a one-byte type were taken.
    EXPECT_EQ(Dump(), "M TOP.B b\n");
    EXPECT_GT(host.boxes.size(), 0u);
}

} // namespace
