// notice_core_test.cpp: the start page's widget-free part: the scrolling lines' "[[...]]"
// settings, the notice record's fields (categories, counts, tabs, annual events) with the bounds
// of a short or lying record, the tip records, bare names, and the animated text's steps.
#include "controls/boardkit/notice/notice_record.h"
#include "controls/boardkit/notice/text_motion.h"

#include <gtest/gtest.h>

namespace {

using notice::MotionRect;
using notice::Rgb;

// The settings are seven values parted by slashes: interval, direction, blink flag, blink
// interval, text colour, back colour and Go name. Values that cannot be read leave the defaults:
// interval 0, direction 1, no blinking and no colours.
TEST(ScrollLine, SettingsBeforeTheTextAreReadStrictly) {
    const notice::ScrollLine full = notice::ParseScrollLine("[[100/2/T/500/255,0,0/0,0,300/GO.NAME]]Hello");
    EXPECT_EQ(full.text, "Hello");
    EXPECT_EQ(full.moveInterval, 100);
    EXPECT_EQ(full.direction, 2);
    EXPECT_TRUE(full.blink);
    EXPECT_EQ(full.blinkInterval, 500);
    EXPECT_EQ(full.textColour, (Rgb{255, 0, 0}));
    EXPECT_EQ(full.backColour, (Rgb{0, 0, 255}));
    EXPECT_EQ(full.goName, "GO.NAME");

    // One row holds the raw field and what must be read from it; "colours" says whether a text
    // colour was found.
    struct Case {
        const char* field;
        const char* text;
        int interval;
        int direction;
        bool blink;
        bool colours;
        const char* goName;
    } cases[] = {
        {"plain text", "plain text", 0, 1, false, false, ""},
        {"no [[ close", "no [[ close", 0, 1, false, false, ""},
        {"abc]]text", "text", 0, 1, false, false, ""},
        {"[[]]text", "text", 0, 1, false, false, ""},
        {"[[12x/9/F/-5/1,2/a,b,c/]]t", "t", 0, 1, false, false, ""},
        {"[[50/5]]bounce", "bounce", 50, 5, false, false, ""},
        {"x[[20/3/T/10/1,2,3/4,5,6/G]]]]y", "]]y", 20, 3, true, true, "G"},
    };
    // The first "]]" ends the settings, so the last row keeps "]]y" as its text and loses the "x"
    // in front. Without a "]]" the whole field is text, and in "abc]]text" the part before it is
    // dropped and sets nothing. In the row with 12x, that is no whole number, 9 is no direction
    // and 1,2 is one part short of a colour, so the defaults stand.
    for (const Case& c : cases) {
        const notice::ScrollLine line = notice::ParseScrollLine(c.field);
        EXPECT_EQ(line.text, c.text) << c.field;
        EXPECT_EQ(line.moveInterval, c.interval) << c.field;
        EXPECT_EQ(line.direction, c.direction) << c.field;
        EXPECT_EQ(line.blink, c.blink) << c.field;
        EXPECT_EQ(line.textColour.has_value(), c.colours) << c.field;
        EXPECT_EQ(line.goName, c.goName) << c.field;
    }
}

// A record with the given fields from index 0.
std::vector<std::string> Record(std::vector<std::string> fields) {
    return fields;
}

// The places are fixed up to the tab count at 14: welcome 1, schedule 2, categories 3, counts 5
// and 7, exit Go name 8, texts 11 and 12. Tabs follow from 15 as pairs of label and Go name. The
// tab count counts fields, not pairs.
TEST(NoticeRecord, FieldsFillThePage) {
    const auto record = notice::ParseNoticeRecord(Record({"D",        "[[30/1/////WELCOME.GO]]hi",
                                                          "sched",    "a,b\nc",
                                                          "",         "3",
                                                          "",         "0",
                                                          "EXIT.GO",  "1",
                                                          "",         "mail text",
                                                          "net text", "MOVE",
                                                          "5",        "tab1",
                                                          "T1.GO",    "tab2",
                                                          "T2.GO",    "odd",
                                                          "ann=3",    "0101",
                                                          "a.wav",    "a.gif",
                                                          "one",      "0202",
                                                          "b.wav",    "b.gif",
                                                          "two",      "0303",
                                                          "c.wav",    "c.gif",
                                                          "three"}));
    ASSERT_TRUE(record.welcome && record.schedule);
    EXPECT_EQ(record.welcome->goName, "WELCOME.GO");
    EXPECT_EQ(record.schedule->text, "sched");
    // Commas part the categories; a line break inside one becomes a space.
    EXPECT_EQ(record.categories, (std::vector<std::string>{"a", "b c"}));
    EXPECT_EQ(record.mailCount, 3);
    EXPECT_EQ(record.internetCount, 0);
    EXPECT_EQ(record.exitGoName, "EXIT.GO");
    EXPECT_EQ(record.mailText, "mail text");
    EXPECT_EQ(record.internetText, "net text");
    // A tab count of 5 gives two tabs; the annual count sits at 15 + 5.
    ASSERT_EQ(record.tabs.size(), 2u);
    EXPECT_EQ(record.tabs[1].goName, "T2.GO");
    ASSERT_TRUE(record.annualEvent);
    // "ann=3" at 20 announces three groups of date, sound, picture and message. The last group is
    // the one used, and it starts at 21 + 2 * 4 = 29.
    EXPECT_EQ(record.annualEvent->date, "0303");
    EXPECT_EQ(record.annualEvent->message, "three");
}

TEST(NoticeRecord, ShortOrLyingRecordsStayInsideTheirFields) {
    // Five fields end just before the mail count at 5, which must then still show as a number.
    const auto five = notice::ParseNoticeRecord(Record({"D", "w", "", "", ""}));
    EXPECT_TRUE(five.welcome);
    EXPECT_FALSE(five.schedule);
    EXPECT_TRUE(five.tabs.empty());
    EXPECT_FALSE(five.annualEvent);
    EXPECT_EQ(notice::CountText(five.mailCount), "0");

    std::vector<std::string> fields(15, "");
    fields[14] = "1000";
    fields.insert(fields.end(), {"l1", "g1", "l2", "g2"});
    // The record has 19 fields but claims 1000 for its tabs, so only the two pairs that exist are
    // taken. The annual count would sit at 15 + 1000, far past the end, so there is no event.
    const auto many = notice::ParseNoticeRecord(fields);
    EXPECT_EQ(many.tabs.size(), 2u);
    EXPECT_FALSE(many.annualEvent);

    // "=99" with two groups: the last group there is.
    std::vector<std::string> annual(15, "");
    annual[14] = "0";
    annual.insert(annual.end(), {"=99", "d1", "s1", "p1", "m1", "d2", "s2", "p2", "m2", "d3"});
    // A tab count of 0 puts the annual count at 15. Nine fields follow it: whole groups start at
    // 16 and 20, and the lone "d3" at 24 makes no group.
    const auto lying = notice::ParseNoticeRecord(annual);
    ASSERT_TRUE(lying.annualEvent);
    EXPECT_EQ(lying.annualEvent->date, "d2");

    annual[15] = "count=x";
    EXPECT_FALSE(notice::ParseNoticeRecord(annual).annualEvent);
    // A negative count and one too large for 32 bits both read as 0; they are neither wrapped nor
    // cut to a limit.
    EXPECT_EQ(notice::ParseNoticeRecord(Record({"D", "", "", "", "", "-4"})).mailCount, 0);
    EXPECT_EQ(notice::ParseNoticeRecord(Record({"D", "", "", "", "", "99999999999"})).mailCount, 0);
}

TEST(NoticeRecord, TipRecords) {
    // With three fields, "TIPDATA" leads a flag and the text. The flag is taken in lower case here
    // as well.
    const auto first = notice::ParseTipRecord({"TIPDATA", "y", "text of the tip"});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->tipData);
    EXPECT_TRUE(first->hasNext);
    EXPECT_EQ(first->text, "text of the tip");
    EXPECT_FALSE(notice::ParseTipRecord({"TIPDATA", "N", "last"})->hasNext);
    // Two fields are a continuation piece even when the first says "TIPDATA": there is no flag,
    // only more text.
    const auto piece = notice::ParseTipRecord({"TIPDATA", "more"});
    EXPECT_FALSE(piece->tipData);
    EXPECT_EQ(piece->text, "more");
    // Under another leading name the fields after it are joined into one text.
    EXPECT_EQ(notice::ParseTipRecord({"X", "a", "b"})->text, "ab");
    EXPECT_FALSE(notice::ParseTipRecord({"GOLIST", "a"}));
    EXPECT_FALSE(notice::ParseTipRecord({}));
}

TEST(NoticeRecord, OnlyPlainNamesJoinAFolder) {
    // The group is put straight in front of the file name. A group with a separator or ".." is
    // dropped and the plain name used, but a file name that carries a path gives no result at all.
    EXPECT_EQ(notice::GroupFile("/p", "A", "CLOSE_NW.JPG"), "/p/ACLOSE_NW.JPG");
    for (const char* group : {"../", "a\\b", ".."}) {
        EXPECT_EQ(notice::GroupFile("/p", group, "CLOSE_NW.JPG"), "/p/CLOSE_NW.JPG") << group;
    }
    EXPECT_EQ(notice::GroupFile("/p", "", "go.ini"), "/p/go.ini");
    EXPECT_EQ(notice::GroupFile("/p", "A", "../go.ini"), "");
    // The flag picks between the first part of a dotted name and the name without its last part. A
    // name without a dot stays whole.
    EXPECT_EQ(notice::AnchorOf("A.B.C", true), "A");
    EXPECT_EQ(notice::AnchorOf("A.B.C", false), "A.B");
    EXPECT_EQ(notice::AnchorOf("ABC%", false), "ABC%");
}

// A text 20 wide and 10 high in a 100 by 40 client area.
notice::TextMotion Motion(int direction) {
    notice::TextMotion motion;
    motion.SetClientSize(100, 40);
    motion.SetTextSize(20, 10);
    motion.SetDirection(direction);
    return motion;
}

TEST(TextMotion, StepsWrapRoundAndUncoverTheirStrip) {
    // The erase rectangle is the strip a step leaves to be cleared behind the text.
    struct Case {
        int direction;
        MotionRect afterOne;
        MotionRect erase;
    } cases[] = {
        {1, {36, 15, 56, 25}, {56, 15, 64, 25}},
        {2, {44, 15, 64, 25}, {36, 15, 44, 25}},
        {3, {40, 11, 60, 21}, {40, 21, 60, 29}},
        {4, {40, 19, 60, 29}, {40, 11, 60, 19}},
    };
    for (const Case& c : cases) {
        notice::TextMotion motion = Motion(c.direction);
        EXPECT_EQ(motion.TextRect(), (MotionRect{40, 15, 60, 25}));
        // Step() moves the text and returns the strip, so it must run between the two position
        // checks. A step is 4 pixels and the strip is 8: moving left, the right edge goes from 60
        // to 56 and the strip runs from 56 to 64, 4 beyond the old edge.
        EXPECT_EQ(motion.Step(), c.erase) << c.direction;
        EXPECT_EQ(motion.TextRect(), c.afterOne) << c.direction;
    }
    // Left: once the right edge passes 0 the text comes back from the right edge.
    notice::TextMotion left = Motion(1);
    // Fifteen steps of 4 take the left edge from 40 to -20 and the right edge to exactly 0. That
    // does not count as past the edge yet; the sixteenth step wraps.
    for (int i = 0; i < 15; ++i) {
        left.Step();
    }
    EXPECT_EQ(left.TextRect(), (MotionRect{-20, 15, 0, 25}));
    left.Step();
    EXPECT_EQ(left.TextRect(), (MotionRect{100, 15, 120, 25}));
    notice::TextMotion down = Motion(4);
    // Without wrapping, twenty steps would carry the bottom edge from 25 to 105.
    for (int i = 0; i < 20; ++i) {
        down.Step();
    }
    EXPECT_LE(down.TextRect().bottom, 40);
}

TEST(TextMotion, BouncingTurnsAtTheEdgesAndStaysOn) {
    notice::TextMotion motion = Motion(5);
    // The first step only turns direction 5 into 1; the text does not move.
    motion.Step();
    EXPECT_EQ(motion.Direction(), 1);
    EXPECT_TRUE(motion.Bouncing());
    EXPECT_EQ(motion.TextRect(), (MotionRect{40, 15, 60, 25}));
    // Ten steps bring the left edge from 40 to 0. The eleventh would pass the edge, so it leaves
    // the text there and turns it.
    for (int i = 0; i < 11; ++i) {
        motion.Step();
    }
    EXPECT_EQ(motion.TextRect().left, 0);
    EXPECT_EQ(motion.Direction(), 2);
    // Twenty steps cover the 80 pixels to the right edge, and one more turns the text.
    for (int i = 0; i < 21; ++i) {
        motion.Step();
    }
    EXPECT_EQ(motion.TextRect().right, 100);
    EXPECT_EQ(motion.Direction(), 1);

    // An unknown direction is refused and the old one kept. A plain direction set while bouncing
    // is taken, but does not end the bouncing.
    EXPECT_FALSE(motion.SetDirection(7));
    EXPECT_EQ(motion.Direction(), 1);
    EXPECT_TRUE(motion.SetDirection(3));
    EXPECT_TRUE(motion.Bouncing());
    // The top goes 15, 11, 7, 3; the fourth step would reach -1, so it stops at 0 and turns
    // downwards.
    for (int i = 0; i < 4; ++i) {
        motion.Step();
    }
    EXPECT_EQ(motion.TextRect().top, 0);
    EXPECT_EQ(motion.Direction(), 4);
}

} // namespace
