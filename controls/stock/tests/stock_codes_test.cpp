// stock_codes_test.cpp: code files and their lookups, the selections and dates of the module's
// profile, the date record, arrived files, and the request frames.
#include "controls/stock/stock_requests.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/tests/stock_test_support.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <thread>

namespace {

using stocktest::Cp;
using stocktest::MapProfile;
using stocktest::Record;

TEST(StockCodeFiles, LinesAreTrimmedPiecesOfNinetyNineBytes) {
    const std::string longLine(500, 'x');
    const std::vector<std::string> lines =
        CStockUtil::ParseCodeLines("  a b  \r\n\r\n   \n" + longLine + std::string("\nc\0hidden\nd\n", 12));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "a b");
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], std::string(99, 'x'));
    }
    EXPECT_EQ(lines[6], std::string(5, 'x'));
    EXPECT_EQ(lines[7], "c"); // a NUL ends the piece's text
    EXPECT_EQ(lines[8], "d");
    EXPECT_TRUE(CStockUtil::ParseCodeLines("").empty());
}

TEST(StockCodeFiles, LineTokensNamesAndDisplayLines) {
    const std::string company = Cp("A005930 1 005930 거래소 삼성전자");
    EXPECT_EQ(CStockUtil::GetLineCode(company), "A005930");
    EXPECT_EQ(CStockUtil::GetLineName(company, 1), Cp("삼성전자"));
    EXPECT_EQ(CStockUtil::GetLineName(company, 10), Cp("삼성전자"));
    EXPECT_EQ(CStockUtil::FormatCodeLine(company, 1, false), Cp("A005930  005930  거래소 "));
    EXPECT_EQ(CStockUtil::FormatCodeLine(company, 1, true), Cp("A005930  005930  거래소   삼성전자"));
    const std::string kosdaq = Cp("A045390 045390 코스닥 대아티아이");
    EXPECT_EQ(CStockUtil::GetLineName(kosdaq, 8), Cp("대아티아이"));
    EXPECT_EQ(CStockUtil::FormatCodeLine(kosdaq, 8, true), Cp("A045390  코스닥  대아티아이"));
    EXPECT_EQ(CStockUtil::GetLineName("30", 3), "");
    EXPECT_EQ(CStockUtil::FormatCodeLine("", 2, true), "    ");
}

TEST(StockCodeFiles, TokenMatchingAndSectors) {
    struct Case {
        const char* line;
        const char* text;
        int kind;
        int match;
    } cases[] = {{"A005930 1 005930", "a005930", 1, 1}, {"A005930 1 005930", "005930", 1, 1},
                 {"A005930 1 005930", "00593", 1, 0},   {"1 cheap 1", "1 CHEAP 1", 4, 1},
                 {"1 cheap low", "low", 4, 0},          {"1 cheap low", "1", 4, 1},
                 {"1 cheap low", "low", 2, 1},          {"", "", 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CStockUtil::MatchToken(c.line, c.text, c.kind), c.match) << c.line << "/" << c.text;
    }
    for (const char* line : {"01 a", "x 02", "1041", "05", "06x", "41"}) {
        EXPECT_EQ(CStockUtil::IsSelectableSector(line, 3), 0) << line;
        EXPECT_EQ(CStockUtil::IsSelectableSector(line, 2), 1) << line;
    }
    EXPECT_EQ(CStockUtil::IsSelectableSector("30 food 30", 3), 1);
}

TEST(StockCodeFiles, TimesMonthsAndDigits) {
    for (const char* good : {"0000", "2359", "1310"}) {
        EXPECT_EQ(CStockUtil::IsValidTime(good), 1) << good;
    }
    for (const char* bad : {"2400", "1260", "13a0", "130", ""}) {
        EXPECT_EQ(CStockUtil::IsValidTime(bad), 0) << bad;
    }
    for (const char* good : {"01", "12", "1"}) {
        EXPECT_EQ(CStockUtil::IsValidMonth(good), 1) << good;
    }
    for (const char* bad : {"00", "13", "", "99", "1a", "123"}) {
        EXPECT_EQ(CStockUtil::IsValidMonth(bad), 0) << bad;
    }
    EXPECT_EQ(CStockUtil::IsDigits(""), 1);
    EXPECT_EQ(CStockUtil::IsDigits("12a"), 0);
}

class StockCodeFolder : public testing::Test {
protected:
    void SetUp() override { util.SetProgramFolder(folder.path()); }
    TempFolder folder;
    CStockUtil util;
    MapProfile profile;
};

TEST_F(StockCodeFolder, LookupsReadTheProgramFolderOncePerVersion) {
    EXPECT_EQ(util.CountCodes(1), 0); // no file: nothing found
    EXPECT_EQ(util.GetNameByCode("A005930", 1), "");
    stocktest::WriteCodeFiles(folder.path());
    EXPECT_EQ(util.CountCodes(1), 6);
    EXPECT_EQ(util.CountCodes(5), 6);
    EXPECT_EQ(util.CountCodes(6), 0);
    EXPECT_EQ(util.GetNameByCode("A015760", 1), Cp("한국전력"));
    EXPECT_EQ(util.GetNameByCode("A0157", 1), "");
    EXPECT_EQ(util.GetSectorNameAt(1), Cp("음식료품"));
    EXPECT_EQ(util.GetSectorNameAt(9), "");
    const std::vector<std::string>* first = &util.CodeLines(1);
    EXPECT_EQ(&util.CodeLines(1), first); // the same version is not read again
    // A new version of the file (another size) is read anew; a name in other letter case is found.
    std::filesystem::remove(folder.path() / "JONGCODE.DAT");
    stocktest::WriteFile(folder.path() / "JongCode.dat", "A1 1 1 x one\n");
    EXPECT_EQ(util.CountCodes(1), 1);
    EXPECT_EQ(util.GetCodeFilePath(1), folder.path() / "JongCode.dat");
    EXPECT_EQ(util.GetCodeFilePath(0), std::filesystem::path());
}

TEST_F(StockCodeFolder, FirstRunSeedsDatesOfExistingFilesOnly) {
    stocktest::WriteFile(folder.path() / "JONGCODE.DAT", "x\n");
    stocktest::WriteFile(folder.path() / "PRICECODE.DAT", "x\n");
    profile.values[{"Date", "PriceCode"}] = "20000101000000";
    util.InitDateSection(profile);
    EXPECT_THAT(profile.writes, testing::ElementsAre("Date/StockCode=19980828182356"));
}

TEST_F(StockCodeFolder, DateRecordClearsFlagsOfCurrentFilesAndKeepsTheOthersDates) {
    stocktest::WriteFile(folder.path() / "JONGCODE.DAT", "x\n");
    stocktest::WriteFile(folder.path() / "GROUPCODE.DAT", "x\n");
    profile.values[{"Date", "StockCode"}] = "19990101000000";
    profile.values[{"Date", "UpJongCode"}] = "19990101000000"; // file missing
    profile.values[{"Date", "GroupCode"}] = "19980101000000";  // older
    const std::string body = "5\x0B"
                             "1|19990101000000|\x0B"
                             "2|19990101000000|\x0B"
                             "3|19990101000000|\x0B"
                             "4|19990101000000|\x0B"
                             "5|19990101000000|\x0B";
    std::array<bool, kCodeFileCount> flags{true, true, true, true, true};
    std::array<std::optional<std::string>, kCodeFileCount> pending;
    util.CheckCodeDates(profile, Record("S-SCD", body), static_cast<long>(body.size()), flags, pending);
    EXPECT_THAT(flags, testing::ElementsAre(false, true, true, true, true));
    EXPECT_FALSE(pending[kJongCode]);
    EXPECT_EQ(pending[kGroupCode], "19990101000000");
    EXPECT_EQ(pending[kKosdaqCode], "19990101000000"); // an empty stored date always downloads
    EXPECT_TRUE(profile.writes.empty());               // dates are stored when the files arrive
}

TEST_F(StockCodeFolder, BadDateRecordsChangeNothingOrOnlyWhatTheyHold) {
    stocktest::WriteCodeFiles(folder.path());
    for (int i = 0; i < kCodeFileCount; ++i) {
        profile.values[{"Date", CStockUtil::DateKey(static_cast<StockCodeFile>(i))}] = "19990101000000";
    }
    struct Case {
        std::string body;
        long length;
        std::array<bool, kCodeFileCount> flags;
    } cases[] = {
        {"0\x0B"
         "1|1|\x0B",
         9,
         {true, true, true, true, true}},
        {"/\x0B"
         "1|1|\x0B",
         9,
         {true, true, true, true, true}},
        {"9\x0B"
         "1|19990101000000|\x0B"
         "2|19990101000000|\x0B",
         42,
         {false, true, false, true, true}},
        {"2\x0B"
         "1|19990101000000|\x0B"
         "2|19990101000000|",
         41,
         {false, true, true, true, true}},
        {"1\x0B"
         "1|" +
             std::string(40, '9') + "|\x0B",
         46,
         {true, true, true, true, true}},
        {"1\x0B"
         "1|19990101000000|\x0B",
         99999,
         {false, true, true, true, true}},
        {"1\x0B"
         "1|19990101000000|\x0B",
         -5,
         {true, true, true, true, true}},
        {"1" + std::string(1100, 'x') +
             "\x0B"
             "1|1|\x0B",
         1106,
         {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        std::array<bool, kCodeFileCount> flags{true, true, true, true, true};
        std::array<std::optional<std::string>, kCodeFileCount> pending;
        util.CheckCodeDates(profile, Record("S-SCD", c.body), c.length, flags, pending);
        EXPECT_EQ(flags, c.flags) << c.body.substr(0, 30);
        for (const auto& date : pending) {
            EXPECT_LE(date.value_or("").size(), 19u);
        }
    }
}

TEST(StockProfile, SelectionsLoadAsStoredAndStopAtAMissingCompany) {
    MapProfile profile;
    profile.values = {{{"Code", "comp"}, "A005930 x"}, {{"Code", "mccode"}, "3"},
                      {{"Code", "mccode0"}, "A1"},     {{"Code", "mccode2"}, "A3"},
                      {{"Code", "kosdaq"}, "K1"},      {{"Code", "price"}, "1 p"}};
    CStockSelections s;
    CStockUtil::LoadCodeSettings(profile, s);
    EXPECT_TRUE(s.company.set);
    EXPECT_TRUE(s.price.set);
    EXPECT_FALSE(s.group.set);
    EXPECT_FALSE(s.companiesSet);
    EXPECT_FALSE(s.kosdaq.set); // the missing company ends the reading before "kosdaq"
    EXPECT_FALSE(s.disclosure.set);

    profile.values[{"Code", "mccode"}] = "99"; // more than four: four are read
    profile.values[{"Code", "mccode1"}] = "A2";
    profile.values[{"Code", "mccode3"}] = "A4";
    CStockSelections t;
    CStockUtil::LoadCodeSettings(profile, t);
    EXPECT_TRUE(t.companiesSet);
    EXPECT_EQ(t.companyCount, 4);
    EXPECT_EQ(t.companies[3], "A4");
    EXPECT_TRUE(t.kosdaq.set);
    EXPECT_EQ(t.disclosure.text, "A005930 x");
}

TEST(StockProfile, ArrivedFilesAreKnownByTheirBaseNameOnly) {
    struct Case {
        const char* path;
        std::optional<StockCodeFile> file;
    } cases[] = {{"C:\\VESK\\BIN\\JONGCODE.DAT", kJongCode},
                 {"/root/bin/kosdaqcode.dat", kKosdaqCode},
                 {"GROUPCODE.TMP", kGroupCode},
                 {"../x.DAT", std::nullopt},
                 {"", std::nullopt},
                 {"../../UPJONGCODE", kUpJongCode},
                 {"PRICECODE.DAT/", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(CStockUtil::ArrivedCodeFile(c.path), c.file) << c.path;
    }
}

TEST(StockRequests, FramesAndParametersByKind) {
    EXPECT_EQ(BuildStockFrame("S-RCD", CodeDatesBody()),
              "S-RCD0000000073"
              "5\x0BJONGCODE.DAT\x0BUPJONGCODE.DAT\x0BGROUPCODE.DAT\x0BPRICECODE.DAT\x0B"
              "KOSDAQCODE.DAT\x0B\r");
    CStockSelections s;
    for (const int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        EXPECT_FALSE(ScreenParameter(kind, s)) << kind;
    }
    EXPECT_EQ(ScreenParameter(0, s), "");
    EXPECT_EQ(ScreenParameter(11, s), "000000|0000|");
    s.company.Set("A005930 1 005930");
    s.companies = {"A1 x", "A2 y", "", ""};
    s.companyCount = 2;
    s.companiesSet = true;
    s.sectorLine = "30 food";
    s.sectorTime = "1310";
    s.sectorTimeSet = true;
    s.time.Set("0930");
    s.disclosure.Set("A005930 1");
    s.listKey = "0042";
    EXPECT_EQ(ScreenParameter(1, s), "A005930");
    EXPECT_EQ(ScreenParameter(5, s), "A1|A2|||");
    EXPECT_EQ(ScreenParameter(6, s), "0930");
    EXPECT_EQ(ScreenParameter(9, s), "30|1310|");
    EXPECT_EQ(ScreenParameter(10, s), "A005930|0042|");
    EXPECT_EQ(BuildStockFrame("S-RST", ScreenRequestBody(80, "A005930", 1)), "S-RST0000000013"
                                                                             "80\x0B"
                                                                             "A005930\x0B"
                                                                             "1\x0B\r");
    CStockPaging paging;
    paging.page = 3;
    paging.textPage = 7;
    EXPECT_EQ(RequestPage(10, paging), 3); // next list
    paging.lastPagingCommand = ID_STOCK_NEXTPAGE;
    EXPECT_EQ(RequestPage(10, paging), 7);
    EXPECT_EQ(RequestPage(11, paging), 7);
    EXPECT_EQ(RequestPage(1, paging), 3);
}

} // namespace
