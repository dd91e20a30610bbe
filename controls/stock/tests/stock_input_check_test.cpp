// stock_input_check_test.cpp: Enter in the input edit by input kind, against the fixture's code files.
#include "controls/stock/stock_input_check.h"
#include "controls/stock/stock_texts.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/tests/stock_test_support.h"

#include <gtest/gtest.h>

namespace {

using R = StockInputResult;
using stocktest::Cp;

// Types texts into CheckStockInput for the input kinds and compares the result's kind, its message
// or matched code, and what it hands back for storing. FileOfKind picks the code file for a kind,
// Lines parses the fixture's copy, and the check receives the parsed lines. An empty text is
// tested apart, because its result also depends on the last argument.
std::vector<std::string> Lines(const char* stem) {
    return CStockUtil::ParseCodeLines(stocktest::FixtureCodeFile(stem));
}

// Kinds 3 and 9 share one file, and kinds 1, 5 and 10 fall to the default. nullptr marks the kinds
// checked without a code list, so callers must test for it before they call Lines.
const char* FileOfKind(int kind) {
    switch (kind) {
    case 2:
        return "GROUPCODE";
    case 3:
    case 9:
        return "UPJONGCODE";
    case 4:
        return "PRICECODE";
    case 8:
        return "KOSDAQCODE";
    case 6:
    case 7:
        return nullptr;
    default:
        return "JONGCODE";
    }
}

// Kind 9 depends on the time step: with 0 the text is a code and a time, so "30" alone matches its
// line and answers AskTime, while with 9 the text is the time alone and no line is matched.
TEST(StockInputCheck, EnterByInputKind) {
    struct Case {
        int kind;
        int timeStep;
        std::string text;
        R::Kind result;
        std::string line;   // the matched line's code, or the message's start
        std::string stored; // text stored (times, months) or companies joined
    } cases[] = {
        {1, 0, "005930", R::Complete, "A005930", ""},
        {1, 0, "a005930", R::Complete, "A005930", ""},
        {1, 0, Cp("한국전력"), R::Complete, "A015760", ""},
        {10, 0, "000270", R::Complete, "A000270", ""},
        {8, 0, "045390", R::Complete, "A045390", ""},
        {1, 0, "999999", R::WrongCode, "", ""},
        {1, 0, "00000", R::Message, stock_text::kZeroCode, ""},
        {1, 0, std::string(100, '\xB0'), R::WrongCode, "", ""},
        {2, 0, Cp("현대그룹"), R::Complete, "12", ""},
        {3, 0, "30", R::Complete, "30", ""},
        {3, 0, "01", R::WrongCode, "", ""},
        {3, 0, Cp("종합금융"), R::WrongCode, "", ""},
        {4, 0, "2", R::Complete, "2", ""},
        {4, 0, Cp("중가"), R::WrongCode, "", ""},
        {5, 0, "005930 000660", R::Complete, "", "A005930,A000660,"},
        {5, 0, "005930 000660 " + Cp("삼성전자"), R::SameCode, "", ""},
        {5, 0, "1 2 3 4 5", R::Message, stock_text::kOverFourCompanies, ""},
        {5, 0, "005930 00000", R::Message, stock_text::kZeroCode, ""},
        {5, 0, "005930 123", R::WrongCode, "", ""},
        {5, 0, "   ", R::Nothing, "", ""},
        {6, 0, "0000", R::Complete, "", "0000"},
        {6, 0, "2359", R::Complete, "", "2359"},
        {6, 0, "2400", R::Message, stock_text::kWrongTime, ""},
        {6, 0, "1260", R::Message, stock_text::kWrongTime, ""},
        {6, 0, "130", R::Message, stock_text::kWrongTime, ""},
        {7, 0, "01", R::Complete, "", "01"},
        {7, 0, "12", R::Complete, "", "12"},
        {7, 0, "00", R::Message, stock_text::kWrongMonth, ""},
        {7, 0, "13", R::Message, stock_text::kWrongMonth, ""},
        {7, 0, "1", R::Message, stock_text::kWrongMonth, ""},
        {9, 0, "30,1310", R::Complete, "30", "1310"},
        {9, 0, "30 1310", R::Complete, "30", "1310"},
        {9, 0, "30", R::AskTime, "30", ""},
        {9, 0, "30,", R::Message, stock_text::kWrongTime, ""},
        {9, 0, "01,1310", R::WrongCode, "", ""},
        {9, 9, "1310", R::Complete, "", "1310"},
        {9, 9, "2400", R::Message, stock_text::kWrongTime, ""},
    };
    for (const Case& c : cases) {
        const char* file = FileOfKind(c.kind);
        const std::vector<std::string> lines = file ? Lines(file) : std::vector<std::string>{};
        const R result = CheckStockInput(c.kind, c.timeStep, c.text, lines, true);
        EXPECT_EQ(result.kind, c.result) << c.kind << " " << c.text;
        // The line column has two readings: the whole message for a Message row, otherwise the
        // code of the matched line. Kind 5 leaves that code empty even on success, since its
        // matches are returned in companies.
        if (c.result == R::Message) {
            EXPECT_EQ(result.message, c.line) << c.kind << " " << c.text;
        } else {
            EXPECT_EQ(CStockUtil::GetLineCode(result.line), c.line) << c.kind << " " << c.text;
        }
        // Text and companies are joined so that one column covers both: "005930 000660" gives
        // "A005930,A000660,". Rows that fail expect "", which also proves that a good first
        // company is not handed back when a later one is bad, as in "005930 00000".
        std::string stored = result.text;
        for (const std::string& company : result.companies) {
            stored += CStockUtil::GetLineCode(company) + ",";
        }
        EXPECT_EQ(stored, c.stored) << c.kind << " " << c.text;
    }
}

TEST(StockInputCheck, EmptyEnterAsksForTheNextPageOnlyWhileMoreFollows) {
    EXPECT_EQ(CheckStockInput(1, 0, "", {}, false).kind, R::NextPage);
    EXPECT_EQ(CheckStockInput(1, 0, "", {}, true).kind, R::Nothing);
    // With time step 9, kind 9 gives Nothing even though the last argument is false, the value
    // that makes kind 1 ask for the next page.
    EXPECT_EQ(CheckStockInput(9, 9, "", {}, false).kind, R::Nothing);
    // A missing code file makes every code wrong.
    EXPECT_EQ(CheckStockInput(1, 0, "005930", {}, true).kind, R::WrongCode);
}

} // namespace
