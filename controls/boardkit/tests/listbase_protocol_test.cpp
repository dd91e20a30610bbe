// listbase_protocol_test.cpp: the list protocol of the list base against the recording service
// host: opening, header and rows (whole and in pieces), paging, searches, deletion answers and
// bad host records.
#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/prompt/prompt.h"

#include <QLineEdit>
#include <filesystem>
#include <gmock/gmock.h>

namespace listtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// The -1 stands until Get writes a number, so a value that Get leaves alone cannot pass for the 0
// a test expects.
long Number(const Variant& value) {
    long number = -1;
    value.Get(&number);
    return number;
}

// Creates the control by hand, because the lock has to be seen before any host data arrives. The
// first '6' must bring one header request and be passed on to target 2; the second must do
// neither.
TEST_F(ListBaseTest, OpeningAsksForTheHeaderOnceAndHandsTheLetterBack) {
    ASSERT_EQ(host_->Create(boardkit::ClassOf(boardkit::ListClass::Bbs).clsid, QRect(0, 0, 640, 400)), S_OK);
    // Created busy: the list's lock slot is held until the host's first data.
    EXPECT_TRUE(host_->LockHeld(7));
    EXPECT_EQ(Number(host_->Call(4)), 0);
    host_->Call(ListMethod::CmdLineMsg, LONG(5));
    Deliver('6', "");
    EXPECT_THAT(TakeRequests(), ElementsAre("L:H|1|1|"));
    ASSERT_FALSE(host_->sent.empty());
    const lumo::test::SentMessage handedBack = host_->sent.back();
    EXPECT_EQ(handedBack.target, 2);
    EXPECT_EQ(handedBack.msg, long(WM_HOSTEVENT));
    EXPECT_EQ(handedBack.wParam, WPARAM('6'));
    // A second opening letter is swallowed: no request, nothing handed back.
    const std::size_t sent = host_->sent.size();
    Deliver('6', "");
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_EQ(host_->sent.size(), sent);
}

TEST_F(ListBaseTest, HeaderThenAPageOfRows) {
    Open();
    TakeRequests();
    Deliver('L', Header("5|30|8|", kTitles, 3, "-1"));
    // The header's answer sets off the first page request by itself. The third field is the query
    // mode followed by the search word, here mode 1 with an empty word; then come the key to start
    // from, 0 for the first page, and the 30 rows wanted.
    EXPECT_THAT(TakeRequests(), ElementsAre("L:L|1|1 |0|30|"));
    EXPECT_EQ(Ctrl()->UserLevel(), 3);
    EXPECT_TRUE(Ctrl()->MailingList());
    Deliver('L', RowRecords(30, 1));
    // RowRecords(30, 1) runs downwards from key 30 to key 1, so row r holds key 30 - r: row 0 is
    // key 30 and row 29 is key 1.
    EXPECT_EQ(RowCount(), 30);
    EXPECT_EQ(Cell(0, 0), "30");
    EXPECT_EQ(Cell(29, 2), "lumo1");
    EXPECT_EQ(Ctrl()->ReportList()->GetColumnCount(), 3);
    EXPECT_FALSE(Ctrl()->IsBusy());
    EXPECT_FALSE(host_->AnyLockHeld());
    EXPECT_TRUE(host_->serviceRing.Bytes().empty());
}

TEST_F(ListBaseTest, RowsInPiecesKeepTheFrameBusyAndMarkReadRowsAtTheLast) {
    // Names keys 29 and 2. With key 30 in row 0 they stand in rows 1 and 28, the rows that must
    // end with image 0.
    temp_.Write("_TOP.BBS2_1.IDX", "2\n29\n2\n");
    Open();
    TakeRequests();
    Deliver('L', Header());
    TakeRequests();
    std::string rows = RowRecords(30, 1);
    // Cuts between two records. The search finds the zero that ends record 16, and the + 1 keeps
    // that zero in the first piece, which then holds keys 30 to 16, 15 rows. The zero needs the
    // counted string constructor, since a plain literal would end at it.
    const std::size_t half = rows.find(std::string("\0", 1) + "15|") + 1;
    // 'E' marks a piece with more to follow and 'G' the last one. The lock and the read marks both
    // hang on that difference.
    Deliver('L', rows.substr(0, half), 'E');
    EXPECT_EQ(RowCount(), 15);
    EXPECT_TRUE(host_->LockHeld(7)) << "busy between pieces";
    EXPECT_NE(Ctrl()->ReportList()->GetItemImage(1), 0) << "read marks wait for the last piece";
    Deliver('L', rows.substr(half), 'G');
    EXPECT_EQ(RowCount(), 30);
    EXPECT_FALSE(host_->AnyLockHeld());
    EXPECT_EQ(Ctrl()->ReportList()->GetItemImage(1), 0);  // key 29
    EXPECT_EQ(Ctrl()->ReportList()->GetItemImage(28), 0); // key 2
    EXPECT_NE(Ctrl()->ReportList()->GetItemImage(0), 0);
}

TEST_F(ListBaseTest, PagingDownwardsFromTheLastKey) {
    // The keys run from 60 down to 31, so the next page is asked from 31 - 1 = 30, the fourth
    // field of the request below.
    OpenWithRows(60, 31);
    Ctrl()->PostMessage(WM_NEEDMOREROWS, IDC_REPORT_LIST, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), ElementsAre("L:L|1|1 |30|30|"));
    // While the page is out, another end of list asks nothing.
    Ctrl()->PostMessage(WM_NEEDMOREROWS, IDC_REPORT_LIST, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    // This page is added below the first one, 30 + 30 = 60 rows, and its arrival ends the wait
    // that held back the second request.
    Deliver('L', RowRecords(30, 1));
    EXPECT_EQ(RowCount(), 60);
    // The last key is 1: nothing more to ask.
    Ctrl()->PostMessage(WM_NEEDMOREROWS, IDC_REPORT_LIST, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kNoMoreItems);
}

TEST_F(ListBaseTest, PagingAnEmptyListSaysNoNumber) {
    Open();
    TakeRequests();
    Deliver('L', Header());
    TakeRequests();
    // An answer with its opening record and its end but no row between them. There is no last key
    // to count down from, so the text differs from the one shown when the last key is 1.
    Deliver('L', Rec("L|1|1 |0|30|") + End());
    Ctrl()->PostMessage(WM_NEEDMOREROWS, IDC_REPORT_LIST, 0);
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kNoNextNumber);
}

// Each command opens its dialog, the word is typed and accepted, and the request must carry the
// mode and the word in its third field: title search turns "abc" into "2 abc", keyword search into
// "3 ABC". The read count search differs in its leading letter too, "L" instead of "U".
TEST_F(ListBaseTest, SearchesByModeWithTheWordAsTheHostExpects) {
    struct Case {
        UINT command;
        std::string typed;
        std::string request;
    } cases[] = {
        {32769, "abc", "U:L|1|2 abc|0|30|"}, // title: as typed
        {32773, "abc", "U:L|1|3 ABC|0|30|"}, // keyword: upper-cased
        {32771, "a.txt", "U:L|1|4 A.TXT|0|30|"}, {32776, "lumo01", "U:L|1|5 LUMO01|0|30|"},
        {32821, "kim", "U:L|1|13 KIM|0|30|"},    {32820, "7", "L:L|1|12 7|0|30|"}, // read count, kind 4
    };
    OpenWithRows();
    for (const Case& c : cases) {
        WithModal(
            [&](QWidget* dialog) {
                // Fills whichever of the two edit fields the opened dialog has; findChild gives
                // null for the other.
                for (const char* id : {"204", "210"}) {
                    if (auto* edit = dialog->findChild<QLineEdit*>(id)) {
                        edit->setText(QString::fromStdString(c.typed));
                    }
                }
                static_cast<QDialog*>(dialog)->accept();
            },
            [&] { Ctrl()->OnCommandId(c.command); });
        EXPECT_THAT(TakeRequests(), ElementsAre(c.request)) << c.command;
        EXPECT_EQ(RowCount(), 0) << "the list is cleared for the answer";
        // Brings rows back before the next search, so that its row count of 0 shows a clearing and
        // not a list that was empty already.
        Deliver('L', RowRecords(3, 1));
    }
}

// The bar separates the fields of a record, so "a|b" would reach the host as two fields. The
// refusal has to come before the list is cleared, which is why the 30 rows must still be there.
TEST_F(ListBaseTest, AQueryWordThatWouldBreakTheRecordIsRefused) {
    OpenWithRows();
    WithModal(
        [](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("204")->setText("a|b");
            static_cast<QDialog*>(dialog)->accept();
        },
        [&] { Ctrl()->FindByTitle(); });
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kBadQueryWord);
    EXPECT_EQ(RowCount(), 30);
}

TEST_F(ListBaseTest, SearchAnswersFallBackOrEnd) {
    OpenWithRows();
    // A failed search shows the host's own text when the record brings one, then goes back to mode
    // 1 and asks for the first page again.
    Deliver('L', Rec("SEARCH|FAIL|nothing found|"));
    EXPECT_EQ(prompts_->Texts().back(), "nothing found");
    EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|1 |0|30|"));
    EXPECT_EQ(Ctrl()->QueryMode(), 1);
    Deliver('L', RowRecords(3, 1));
    // Without a text field the control's own wording is shown instead.
    Deliver('L', Rec("SEARCH|FAIL|"));
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kSearchFailed);
    TakeRequests();
    Deliver('L', RowRecords(3, 1));
    // The end of a search is only reported. A page left pending here would hold back later paging
    // requests.
    Deliver('L', Rec("SEARCH|END|"));
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kSearchEnd);
    EXPECT_FALSE(Ctrl()->IsPagePending());
    // A one-field SEARCH is released and does nothing.
    const std::size_t shown = prompts_->Shown().size();
    Deliver('L', Rec("SEARCH|"));
    EXPECT_EQ(prompts_->Shown().size(), shown);
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_TRUE(host_->serviceRing.Bytes().empty());
}

// The case that reloads stands last, because it empties the list and the others need row 0 to
// select. Row 0 is key 30, so one cached file belongs to the selected item and the other, key 12,
// to an item that was not selected.
TEST_F(ListBaseTest, DeletionAnswers) {
    OpenWithRows();
    temp_.Write("TOP.BBS2_1_30.TXT", "cached");
    temp_.Write("TOP.BBS2_1_12.TXT", "cached");
    struct Case {
        std::string record;
        bool handedBack;
        bool reloaded;
    } cases[] = {
        {"D|0|", false, false}, // not done: released, nothing shown
        {"d", false, false},    // under three bytes
        {"X|1|", true, false},  // not a deletion answer: back to the client unread
        {"D|1|", false, true},
    };
    for (const Case& c : cases) {
        Select({0});
        // Starts each case with an empty ring, since a record handed back to the client stays in
        // it unread and would spoil the next check.
        host_->serviceRing = {};
        const std::size_t sent = host_->sent.size();
        Deliver('K', Rec(c.record));
        EXPECT_EQ(host_->sent.size() > sent && host_->sent.back().wParam == 'K', c.handedBack) << c.record;
        EXPECT_EQ(host_->serviceRing.Bytes().empty(), !c.handedBack) << c.record;
        EXPECT_EQ(!TakeRequests().empty(), c.reloaded) << c.record;
    }
    // The deleted item's text and every cached text are gone; the first page is asked for.
    EXPECT_FALSE(fs::exists(temp_.path() / "TOP.BBS2_1_30.TXT"));
    EXPECT_FALSE(fs::exists(temp_.path() / "TOP.BBS2_1_12.TXT"));
    EXPECT_EQ(RowCount(), 0);
}

// Each case sends a damaged header or damaged rows and states how many rows may appear. A row with
// missing or extra fields still counts as one, so keys 9 and 8 give 2 rows, and a missing end byte
// does not cost the row before it.
TEST_F(ListBaseTest, BadHostRecordsChangeNothingAndLeaveTheRingEmpty) {
    const std::string bigCell(100 * 1024, 'x');
    struct Case {
        const char* name;
        std::string header;
        std::string rows;
        int rowsAfter;
    } cases[] = {
        {"header cut short", Rec("H|1|0|0|0|2|0|"), "", 0},
        {"no header record", Rec("12|30|") + Rec("5|30|"), "", 0},
        {"rows missing and extra fields", Header(),
         Rec("L|1|1 |0|30|") + Rec("9|") + Rec("8|a|b|c|d|e|f|") + End(), 2},
        {"a 100 KB cell", Header(), Rec("L|1|1 |0|30|") + Rec("7|" + bigCell + "|x|") + End(), 1},
        {"widths not numbers or huge", Header("x|99999999999|-5|"), Rec("L|1|1 |0|30|") + Rec("7|t|") + End(),
         1},
        {"no end byte", Header(), Rec("L|1|1 |0|30|") + Rec("7|t|w|"), 1},
        {"records without their zero", Header(), "L|1|1 |0|30|7|t|w|", 0},
        {"empty records", Header(), Rec("") + Rec("") + Rec("7|t|w|"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case keeps bytes and rows of the last one out of the next; the
        // request counter starts again with it.
        host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
        host_->profile[{"Path", "TempDir"}] = temp_.path().string();
        requestsSeen_ = 0;
        Open();
        Deliver('L', c.header);
        if (!c.rows.empty()) {
            Deliver('L', c.rows);
        }
        EXPECT_EQ(RowCount(), c.rowsAfter);
        // One more empty record after the damage: it has to be consumed like the rest.
        Deliver('L', Rec(""));
        // A record without its zero waits for the rest; everything else is consumed.
        if (std::string(c.name) != "records without their zero") {
            EXPECT_TRUE(host_->serviceRing.Bytes().empty()) << host_->serviceRing.Bytes().size();
        }
    }
}

TEST_F(ListBaseTest, LettersTheBaseDoesNotServeGoBackUnread) {
    OpenWithRows();
    Deliver('Z', Rec("something"));
    ASSERT_FALSE(host_->sent.empty());
    EXPECT_EQ(host_->sent.back().msg, long(WM_HOSTEVENT));
    EXPECT_EQ(host_->sent.back().wParam, WPARAM('Z'));
    // The control must leave the bytes where they are, because the client that gets the letter
    // back still has to read them.
    EXPECT_EQ(host_->serviceRing.Bytes(), Rec("something"));
}

} // namespace
} // namespace listtest
