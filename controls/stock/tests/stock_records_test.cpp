// stock_records_test.cpp: the stock record stream without windows: the screen and record-code
// tables, field extraction, cutting records out of blocks at every split point, the last block's
// remainder, packet errors, and notices.
#include "controls/stock/stock_screens.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/tests/stock_test_support.h"

#include <gmock/gmock.h>

namespace {

using stocktest::Record;
using stocktest::ScreenBody;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Records as the views and the date check receive them: "A:<record>" and so on.
struct RecordingSink : CStockRecordSink {
    void OnDateRecord(std::string_view record, long bodyLength) override {
        got.push_back("SCD:" + std::string(record) + ":" + std::to_string(bodyLength));
    }
    // Relies on StockView::A having the value 1, so that A to F log as 'A' to 'F'. The record
    // arrives as a C string, so the logged text stops at its first NUL.
    void OnScreenRecord(StockView view, const char* record, long bodyLength) override {
        got.push_back(std::string(1, static_cast<char>('A' + static_cast<int>(view) - 1)) + ":" + record +
                      ":" + std::to_string(bodyLength));
    }
    // Keeps growing over successive CutRecords calls, so a record handed on twice or out of order
    // breaks the comparison.
    std::vector<std::string> got;
};

// sentAs can differ from the number looked up: 23 is sent as 80, which is itself an entry with the
// same caption, view and input kind. 46 and 47 share view B and input kind 0 but differ in
// sortability, so that cannot be derived from the view.
TEST(StockScreens, TableKeepsAliasesViewsAndInputKinds) {
    struct Case {
        int number, sentAs, caption;
        StockView view;
        int kind;
        bool sortable;
    } cases[] = {{21, 21, 4011, StockView::A, 1, false},  {23, 80, 4013, StockView::A, 1, false},
                 {46, 82, 4036, StockView::B, 0, true},   {47, 81, 4037, StockView::B, 0, false},
                 {61, 79, 4049, StockView::A, 8, false},  {25, 25, 4015, StockView::D, 5, false},
                 {73, 73, 4063, StockView::F, 10, false}, {74, 74, 4064, StockView::F, 11, false},
                 {80, 80, 4013, StockView::A, 1, false},  {57, 57, 4045, StockView::A, 9, false}};
    for (const Case& c : cases) {
        const StockScreen* screen = FindStockScreen(c.number);
        ASSERT_NE(screen, nullptr) << c.number;
        EXPECT_EQ(screen->sentAs, c.sentAs) << c.number;
        EXPECT_EQ(screen->captionId, c.caption) << c.number;
        EXPECT_EQ(screen->view, c.view) << c.number;
        EXPECT_EQ(screen->inputKind, c.kind) << c.number;
        EXPECT_EQ(CStockUtil::IsSortableScreen(c.number) != 0, c.sortable) << c.number;
    }
    for (const int none : {0, 20, 76, 77, 78, 83, -1}) {
        EXPECT_EQ(FindStockScreen(none), nullptr) << none;
    }
}

// For the known S-T codes here the index is the two-digit number less 19: S-T21 gives 2 and S-T75
// gives 56. Index 1 is S-SCD and 0 means unknown; both have no view, so the index, not the view,
// tells a date record from a bad code.
TEST(StockScreens, RecordCodesAndTheirViews) {
    struct Case {
        const char* record;
        int index;
        StockView view;
    } cases[] = {{"S-SCD0000000000", 1, StockView::None},
                 {"S-T21", 2, StockView::A},
                 {"S-T75", 56, StockView::A},
                 {"S-T23", 4, StockView::A},
                 {"S-T22", 3, StockView::B},
                 {"S-T31", 12, StockView::C},
                 {"S-T53", 34, StockView::D},
                 {"S-T30", 11, StockView::E},
                 {"S-T74", 55, StockView::F},
                 {"S-T20", 0, StockView::None},
                 {"S-T76", 0, StockView::None},
                 {"S-T2", 0, StockView::None},
                 {"s-t21", 0, StockView::None},
                 {"S-TA1", 0, StockView::None},
                 {"", 0, StockView::None}};
    for (const Case& c : cases) {
        EXPECT_EQ(CStockUtil::LookupRecordCode(c.record), c.index) << c.record;
        EXPECT_EQ(ViewOfRecordCode(c.index), c.view) << c.record;
    }
}

// The result tells whether a separator ended the field and it fitted whole, not whether text was
// copied. Field 2 of "a|b|c" is copied as "c" but returns 0, because the string ends there. The
// empty field in "a||c" returns 1, which tells it from a field past the end. The size counts the
// NUL: with 6, "01234" fits and returns 1, while "0123456789" is cut to "01234" and returns 0.
TEST(StockRecords, GetFieldCopiesBoundedFields) {
    struct Case {
        const char* text;
        int n;
        int size;
        const char* field;
        int result;
    } cases[] = {
        {"a|b|c", 1, 16, "b", 1},
        {"a|b|c", 2, 16, "c", 0},
        {"a|b|c", 3, 16, "", 0},
        {"0123456789|x", 0, 6, "01234", 0},
        {"01234|x", 0, 6, "01234", 1},
        {"a||c", 1, 16, "", 1},
        {"", 0, 16, "", 0},
        {"a|b|", 2, 16, "", 0},
        {"abc", 0, 1, "", 0},
    };
    for (const Case& c : cases) {
        char buffer[16];
        // Filling with X first makes a missing NUL or an untouched buffer show up, above all where
        // an empty field is expected.
        std::fill(std::begin(buffer), std::end(buffer), 'X');
        EXPECT_EQ(CStockUtil::GetField(c.text, c.n, '|', buffer, c.size), c.result) << c.text << " " << c.n;
        EXPECT_STREQ(buffer, c.field) << c.text << " " << c.n;
        // Field takes no buffer size, so the expected text of the small-buffer cases, which is cut
        // to fit, does not apply to it.
        if (c.size >= 16) {
            EXPECT_EQ(CStockUtil::Field(c.text, c.n, '|'), c.field);
        }
    }
}

TEST(StockRecords, LengthFieldAndMoreFlag) {
    // The code takes five characters and the length the next ten: after S-T21, 0000000042 reads as
    // 42 and the x is already body.
    EXPECT_EQ(CStockUtil::GetRecordLength("S-T210000000042x"), 42);
    EXPECT_EQ(CStockUtil::GetRecordLength("S-T2100000a0042x"), 0); // letters end the number
    EXPECT_EQ(CStockUtil::GetRecordLength("S-T219999999999x"), 9999999999L);
    EXPECT_EQ(CStockUtil::GetRecordLength("S-T21"), 0);
    CStockPaging paging;
    EXPECT_EQ(CStockUtil::CheckMoreData(paging, Record("S-T21", ScreenBody('1', "h", ""))), 1);
    EXPECT_FALSE(paging.endOfData);
    EXPECT_EQ(CStockUtil::CheckMoreData(paging, Record("S-T21", ScreenBody('0', "h", ""))), 0);
    EXPECT_TRUE(paging.endOfData);
    EXPECT_EQ(CStockUtil::CheckMoreList(paging, "S-T73"), 0); // too short for a flag: the end
    EXPECT_TRUE(paging.endOfText);
    // The body starts at the flag; a record too short for one has none.
    const std::string record = Record("S-T21", ScreenBody('1', "h", ""));
    EXPECT_EQ(CStockUtil::ReadRecord(record).body, std::string_view(record).substr(15));
    EXPECT_TRUE(CStockUtil::ReadRecord("S-T21").body.empty());
}

// A stream of records of several views, with a date record among them.
std::vector<std::string> Stream() {
    return {Record("S-SCD", "1\x0B"
                            "JONGCODE.DAT|19990101000000|\x0B"),
            Record("S-T21", ScreenBody('1', "a", "0|1|x_y|")), Record("S-T22", ScreenBody('0', "b", "")),
            Record("S-T73", ScreenBody('1', "", "2|r1|r2|")), Record("S-T31", "")};
}

// Takes codes and lengths from CStockUtil itself, so the comparison checks cutting and order, not
// the lookup tables. Character 2 is 'S' in S-SCD and 'T' in the other codes, which picks out the
// date record.
std::vector<std::string> Expected() {
    std::vector<std::string> out;
    for (const std::string& record : Stream()) {
        const char view =
            record[2] == 'S'
                ? 0
                : "?ABCDEF"[static_cast<int>(ViewOfRecordCode(CStockUtil::LookupRecordCode(record)))];
        out.push_back((view == 0 ? std::string("SCD") : std::string(1, view)) + ":" + record + ":" +
                      std::to_string(CStockUtil::GetRecordLength(record)));
    }
    return out;
}

TEST(StockRecords, EverySplitPointGivesTheSameRecordsInOrder) {
    std::string all;
    for (const std::string& record : Stream()) {
        all += record;
    }
    // Cuts the stream into three blocks, at split and at second. The step of 7 limits the work,
    // while split still takes each offset in turn. Blocks may be empty: at split 0 the first
    // CutRecords call sees an empty buffer and must not report an error.
    for (std::size_t split = 0; split <= all.size(); ++split) {
        for (std::size_t second = split; second <= all.size(); second += 7) {
            CStockUtil util;
            RecordingSink sink;
            util.AppendData(all.data(), split);
            EXPECT_NE(util.CutRecords(false, sink), CStockUtil::CutResult::PacketError);
            util.AppendData(all.data() + split, second - split);
            EXPECT_NE(util.CutRecords(false, sink), CStockUtil::CutResult::PacketError);
            util.AppendData(all.data() + second, all.size() - second);
            ASSERT_EQ(util.CutRecords(true, sink), CStockUtil::CutResult::Done);
            ASSERT_EQ(sink.got, Expected()) << split << " " << second;
            EXPECT_EQ(util.DataSize(), 0u);
        }
    }
}

TEST(StockRecords, PartialRecordWaitsAndIsHandedOnOnce) {
    const std::string record = Record("S-T21", ScreenBody('0', "a", ""));
    CStockUtil util;
    RecordingSink sink;
    // Ten bytes end inside the length field, after S-T21 and five of its ten digits. They must
    // stay buffered without reaching the sink, or the record would be delivered twice.
    util.AppendData(record.data(), 10);
    EXPECT_EQ(util.CutRecords(false, sink), CStockUtil::CutResult::Waiting);
    EXPECT_TRUE(sink.got.empty());
    EXPECT_EQ(util.DataSize(), 10u);
    util.AppendData(record.data() + 10, record.size() - 10);
    EXPECT_EQ(util.CutRecords(false, sink), CStockUtil::CutResult::Done);
    EXPECT_EQ(sink.got.size(), 1u);
}

// S-T22 is well formed but follows the bad piece, and the error empties the buffer, so it is lost.
// S-T21 comes before it and is still delivered.
TEST(StockRecords, UnknownCodeDropsTheRestAfterTheRecordsBeforeIt) {
    for (const std::string& bad :
         {Record("S-T20", "x"), Record("S-T76", "x"), std::string("S-T2\r"), std::string("\r")}) {
        CStockUtil util;
        RecordingSink sink;
        const std::string block = Record("S-T21", "a") + bad + Record("S-T22", "b");
        util.AppendData(block.data(), block.size());
        EXPECT_EQ(util.CutRecords(false, sink), CStockUtil::CutResult::PacketError);
        EXPECT_THAT(sink.got, ElementsAre("A:" + Record("S-T21", "a") + ":1"));
        EXPECT_EQ(util.DataSize(), 0u);
    }
}

// The remainder has no closing CR, so the stated length decides. With length 3, "abcdef" is cut to
// "abc" and a CR is added. With length 9 but three bytes present, nothing is delivered, yet the
// result is Done. A length with a letter in it reads as 0, so that record is delivered with an
// empty body.
TEST(StockRecords, LastBlockRemainderIsARecordOnlyWhenItsBodyIsWhole) {
    struct Case {
        std::string remainder;
        std::vector<std::string> got;
        CStockUtil::CutResult result;
    } cases[] = {
        {"S-T210000000003abc", {"A:S-T210000000003abc\r:3"}, CStockUtil::CutResult::Done},
        {"S-T210000000003abcdef", {"A:S-T210000000003abc\r:3"}, CStockUtil::CutResult::Done},
        {"S-T210000000009abc", {}, CStockUtil::CutResult::Done},
        {"S-T21000000x003abc", {"A:S-T21000000x003\r:0"}, CStockUtil::CutResult::Done},
        {"S-T219999999999", {}, CStockUtil::CutResult::Done},
        {"S-T2", {}, CStockUtil::CutResult::PacketError},
        {"garbage", {}, CStockUtil::CutResult::PacketError},
    };
    for (const Case& c : cases) {
        CStockUtil util;
        RecordingSink sink;
        util.AppendData(c.remainder.data(), c.remainder.size());
        EXPECT_EQ(util.CutRecords(true, sink), c.result) << c.remainder;
        EXPECT_EQ(sink.got, c.got) << c.remainder;
        EXPECT_EQ(util.DataSize(), 0u);
    }
}

// The length counts the NUL but nothing after it: "plain text" gives 11 of 15 buffered bytes. With
// separators the text is field 3, counted from 0, so "B|x|" gives an empty text. Without a NUL
// there is no value while more can come, and an empty notice of length 0 on the last block.
TEST(StockRecords, NoticesAreCutAtTheirNul) {
    struct Case {
        std::string buffer;
        bool last;
        bool complete;
        std::string text;
        std::size_t length;
    } cases[] = {
        {std::string("A|x|y|hello|\0", 13), false, true, "hello", 13},
        {std::string("plain text\0rest", 15), false, true, "plain text", 11},
        {std::string("B|x|\0", 5), true, true, "", 5},
        {"A|x|y|unfinished", false, false, "", 0},
        {"A|x|y|unfinished", true, true, "", 0},
    };
    for (const Case& c : cases) {
        CStockUtil util;
        util.AppendData(c.buffer.data(), c.buffer.size());
        const auto notice = util.TakeNotice(c.last);
        ASSERT_EQ(notice.has_value(), c.complete) << c.buffer;
        if (notice) {
            EXPECT_EQ(notice->first, c.text);
            EXPECT_EQ(notice->second, c.length);
        }
    }
}

// Mode 0 turns each CR and LF into its own blank, so CR LF gives two. Mode 1 takes CR LF or LF CR
// as one break, while two LFs stay two breaks.
TEST(StockRecords, NewlinesBecomeBlanksOrCrLf) {
    EXPECT_EQ(CStockUtil::NormalizeNewlines("a\rb\nc\r\nd", 0), "a b c  d");
    EXPECT_EQ(CStockUtil::NormalizeNewlines("a\rb\nc\r\nd\n\re\n\nf", 1), "a\r\nb\r\nc\r\nd\r\ne\r\n\r\nf");
    EXPECT_EQ(CStockUtil::NormalizeNewlines("", 1), "");
}

} // namespace
