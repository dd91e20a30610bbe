// kwd_core_test.cpp: the keyword control's widget-free rules: its host answers (short and odd
// records included), the tool-bar trimming, the fax number text and the area-code file.
#include "controls/boardkit/kwd/kwd_records.h"
#include "tests/support/temp_folder.h"

#include <fstream>
#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each case is a host record already split at its bars, with the record name at index 0. Index 1
// says whether to ask for a word, index 2 whether deletes are allowed, index 3 the limit and index
// 4 the explanation. A record may end after any of them.
TEST(KwdRecords, SubjectAnswersReadByFieldPosition) {
    struct Case {
        std::vector<std::string> fields;
        // deleteFields tells a record that carries the permission at index 2 from one that stops
        // before it: {"SUBJECT", "N", "N", "-3"} gives true with deleteAllowed false, {"SUBJECT",
        // "N"} gives false for both.
        bool deleteFields, deleteAllowed;
        unsigned limit;
        bool ask;
        std::string explanation;
    };
    const Case cases[] = {
        {{"SUBJECT", "Y", "Y", "5", "pick a word"}, true, true, 5, true, "pick a word"},
        {{"SUBJECT", "N"}, false, false, 0, false, ""},
        {{"SUBJECT"}, false, false, 0, false, ""},
        // A missing explanation and limit read as empty and 0; a limit that is no number is 0.
        {{"SUBJECT", "y", "y"}, true, true, 0, true, ""},
        {{"SUBJECT", "N", "yes", "many"}, true, true, 0, false, ""},
        {{"SUBJECT", "N", "N", "-3"}, true, false, 0, false, ""},
        {{"SUBJECT", "N", "Y", "12abc"}, true, true, 12, false, ""},
    };
    for (const Case& c : cases) {
        const kwd::SubjectAnswer a = kwd::ParseSubject(c.fields);
        SCOPED_TRACE(c.fields.size());
        EXPECT_EQ(a.deleteFields, c.deleteFields);
        EXPECT_EQ(a.deleteAllowed, c.deleteAllowed);
        EXPECT_EQ(a.limit, c.limit);
        EXPECT_EQ(a.askSubject, c.ask);
        EXPECT_EQ(a.explanation, c.explanation);
    }
}

TEST(KwdRecords, CanDeleteTakesTheLimitOnlyWhenAllowed) {
    EXPECT_EQ(kwd::ParseCanDelete({"CANDELETE", "Y", "7"}).limit, 7u);
    EXPECT_TRUE(kwd::ParseCanDelete({"CANDELETE", "y"}).allowed);
    EXPECT_EQ(kwd::ParseCanDelete({"CANDELETE", "y"}).limit, 0u);
    EXPECT_FALSE(kwd::ParseCanDelete({"CANDELETE", "N", "7"}).allowed);
    // The 7 must not survive a refusal.
    EXPECT_EQ(kwd::ParseCanDelete({"CANDELETE", "N", "7"}).limit, 0u);
    EXPECT_FALSE(kwd::ParseCanDelete({"CANDELETE"}).allowed);
    // Too large a number sticks at the 32-bit maximum; wrapping would turn 99999999999 into
    // 1215752191.
    EXPECT_EQ(kwd::ParseLimit("99999999999"), 0xFFFFFFFFu);
}

TEST(KwdRecords, EachTypeHidesItsButtons) {
    // ElementsAre compares the order as well as the ids, so reordering the returned list fails
    // here.
    EXPECT_THAT(kwd::HiddenListButtons(23), ElementsAre(157, 156, 155, 153));
    EXPECT_THAT(kwd::HiddenListButtons(24), ElementsAre(152, 153, 154, 155, 156, 157, 158, 159));
    EXPECT_THAT(kwd::HiddenListButtons(28), IsEmpty());
    EXPECT_THAT(kwd::HiddenTextButtons(22, true), ElementsAre(6, 7, 8, 9, 10, 11, 12, 13, 15, 16));
    EXPECT_THAT(kwd::HiddenTextButtons(27, false), ElementsAre(6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 14));
    EXPECT_THAT(kwd::HiddenTextButtons(25, true), ElementsAre(4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18));
    EXPECT_THAT(kwd::HiddenTextButtons(26, false), ElementsAre(6, 7, 8, 9, 10, 11, 12, 13, 14, 16));
    // Of the ids 2 to 19 this leaves 17 and 19, the two buttons the control test for type 28
    // expects to see.
    EXPECT_THAT(kwd::HiddenTextButtons(28, true),
                ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18));
    // The valid types run from 22 to 28, so both neighbours of the range are tried.
    EXPECT_FALSE(kwd::KnownType(21));
    EXPECT_FALSE(kwd::KnownType(29));
}

TEST(KwdRecords, FaxNumberIsTheAreaCodeABracketAndTheNumberWithoutBlanks) {
    // The code is what follows the last blank, so a region name may hold blanks itself; a line
    // without a blank is the code as a whole.
    EXPECT_EQ(kwd::AreaCodeOf("Seoul 02"), "02");
    EXPECT_EQ(kwd::AreaCodeOf("Gyeonggi North 031"), "031");
    EXPECT_EQ(kwd::AreaCodeOf("064"), "064");
    EXPECT_EQ(kwd::DigitsOf("Seoul (02)"), "02");
    EXPECT_EQ(kwd::FaxNumberText("02", "1234-5678"), "02]1234-5678");
    // Blanks go, the hyphen stays.
    EXPECT_EQ(kwd::FaxNumberText("02", " 234-5678 "), "02]234-5678");
    EXPECT_EQ(kwd::FaxRequest("30", "02]1234-5678", "kim", "order"), "FAX|30|02]1234-5678|kim|order|");
    // The row key and the quantity share one field, joined by a colon: key 30, three pieces.
    EXPECT_EQ(kwd::OrderRequest(1, "30", 3), "ORDER|1|1|30:3|");
    EXPECT_EQ(kwd::DeleteRequest(1, 9, "30-29"), "DELETE|1|9|30-29|");
}

TEST(KwdRecords, AreaFileLinesLoseTheirEndsAndStopAtEightyBytesOnACharacter) {
    TempFolder temp;
    const std::string path = (temp.path() / "telarean.txt").string();
    // 79 ASCII bytes then a two-byte character: the character would cross byte 80 and is dropped.
    const std::string longLine = std::string(79, 'a') + "\xB0\xA1" + "tail";
    // Binary mode keeps the CR LF as written, so the three lines end in CR LF, in LF and in
    // nothing. The stream is a temporary, closed at the end of this statement and so before the
    // file is read.
    std::ofstream(path, std::ios::binary) << "\xBC\xAD\xBF\xEF 02\r\n"
                                          << longLine << "\n"
                                          << "Busan 051";
    const auto lines = kwd::ReadAreaFile(path);
    ASSERT_TRUE(lines);
    // The cut line's rest, "tail" included, is dropped and does not turn up as a line of its own.
    EXPECT_THAT(*lines, ElementsAre("\xBC\xAD\xBF\xEF 02", std::string(79, 'a'), "Busan 051"));
    // A missing file gives no value at all, which callers can tell from a file without lines.
    EXPECT_FALSE(kwd::ReadAreaFile((temp.path() / "none.txt").string()));
}

} // namespace
