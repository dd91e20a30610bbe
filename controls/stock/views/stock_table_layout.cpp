// stock_table_layout.cpp: view B's per-screen tables. They are written in UTF-8 for reading and
// turned into CP949 once, on first use.
#include "controls/stock/views/stock_table_layout.h"

#include "controls/stock/views/stock_quote_layout.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <map>

namespace {

// Supplies the column set and header text of each table screen, looked up by screen number. Two
// hand-written tables, in which one row may serve several screens, are spread by CpTables into
// maps with one entry per screen, with the texts converted on the way. The lookup functions read
// those maps after TableScreenOf has turned a stored number into a table number, and they answer
// an unknown screen with an empty value. FormatTableHeader joins a screen's format with the texts
// of a record or with the placeholders. The maps don't change once built.
struct ColumnsRow {
    // Each screen listed gets its own copy of the row, as 26, 27 and 28 do. If a number stood in
    // two rows, the later row would win.
    std::vector<int> screens;
    std::vector<const char*> titles;
    // One weight per title, in the same order. CpTables copies both lists without comparing their
    // lengths, so a title added alone would shift out of step.
    std::vector<int> weights;
    int weightedWidth;
    int lines;
    // May be negative, as the -5 of screen 47 shows.
    int correction;
    bool autoScroll;
};

// The rows are filled by position, and three plain ints stand side by side, so swapped numbers
// would still compile. For screen 22, 460 is weightedWidth, 3 is lines and 2 is correction.
const std::vector<ColumnsRow>& ColumnRows() {
    static const std::vector<ColumnsRow> rows = {
        {{22},
         {"변동시간", "체결가", "대비", "매도호가", "매수호가", "거래량"},
         {3, 3, 2, 3, 3, 3},
         460,
         3,
         2,
         true},
        {{26, 27, 28},
         {"종목명", "현재가", "대비", "시가", "고가", "저가", "거래량"},
         {10, 6, 6, 6, 6, 6, 7},
         520,
         3,
         2,
         true},
        {{32},
         {"항목", "10:00", "11:00", "전 장", "14:00", "15:00", "현 재"},
         {12, 7, 7, 7, 7, 7, 7},
         590,
         3,
         0,
         false},
        {{46},
         {"종목명", "구분", "발행가", "배정일", "배정율", "청약기간", "납입일", "발행주식수"},
         {13, 5, 6, 8, 6, 9, 8, 10},
         610,
         3,
         0,
         true},
        {{47},
         {"종목명", "전일수익률", "전일가격", "금일수익율", "금일가격"},
         {2, 1, 1, 1, 1},
         510,
         6,
         -5,
         true},
        {{48},
         {"종목명", "수익률", "현재가", "시가", "고가", "저가", "종가", "거래량"},
         {13, 5, 5, 5, 5, 5, 5, 6},
         610,
         3,
         2,
         true},
        {{49},
         {"종류", "종류명", "수익률산정기준", "전일", "당일", "전일비"},
         {5, 7, 9, 3, 3, 3},
         600,
         3,
         0,
         false},
        {{50},
         {"종목코드", "종목명", "결제", "현재가", "대비", "거래량(십만)", "전환가"},
         {10, 15, 4, 6, 6, 8, 6},
         660,
         3,
         0,
         true},
        {{52},
         {"변동시간", "체결가", "대비", "매도호가", "매도잔량", "매수호가", "매수잔량", "거래량"},
         {8, 6, 5, 7, 8, 7, 8, 8},
         592,
         3,
         2,
         true},
        {{54, 55},
         {"종목명", "현재가", "대비", "매도호가", "매도잔량", "매수호가", "매수잔량", "거래량"},
         {11, 6, 5, 7, 8, 7, 8, 8},
         625,
         3,
         2,
         true},
        {{59, 60},
         {"종목명", "현재가", "전일비", "시가", "고가", "저가", "매도호가", "매수호가", "거래량"},
         {11, 6, 6, 6, 6, 6, 7, 7, 8},
         652,
         3,
         0,
         true},
        {{63},
         {"항목", "10:00", "11:00", "13:00", "14:00", "15:00", "현 재"},
         {12, 7, 7, 7, 7, 7, 7},
         590,
         3,
         0,
         false},
        {{64},
         {"종목명", "현재가", "전일비", "매도호가", "매수호가", "거래량", "시가", "고가", "저가"},
         {13, 6, 6, 8, 8, 8, 6, 6, 6},
         680,
         3,
         0,
         true},
        {{65}, {"항목", "선물종목", "선물종목", "선물종목", "선물종목"}, {10, 7, 7, 7, 7}, 500, 3, 2, false},
        {{66},
         {"종목명", "현재가", "전일비", "매도", "매수", "시가", "고가", "저가", "약정수량", "미결약정"},
         {15, 6, 6, 5, 5, 5, 5, 5, 8, 8},
         700,
         5,
         0,
         true},
        {{67}, {"거래원명", "매수량", "매도량", "순매수량"}, {5, 5, 5, 4}, 440, 3, 2, true},
        {{68},
         {"일자", "융자신규", "융자상환", "잔고주수", "대주신규", "대주상환", "잔고주수"},
         {5, 9, 9, 9, 9, 9, 9},
         766,
         3,
         2,
         true},
        {{69},
         {"일자", "현재가", "전일비", "거래량", "소진주수", "대비", "잔고주수"},
         {8, 9, 9, 10, 20, 17, 20},
         740,
         5,
         0,
         true},
        {{70},
         {"종목명", "순매수", "일자", "순매수", "일자", "매수대비", "현재가", "전일비", "거래량"},
         {11, 8, 6, 8, 6, 8, 7, 6, 8},
         690,
         3,
         0,
         true},
        {{71},
         {"종목명", "순매도", "일자", "순매도", "일자", "매수대비", "현재가", "전일비", "거래량"},
         {11, 8, 6, 8, 6, 8, 7, 6, 8},
         690,
         3,
         0,
         true},
        {{72},
         {"일자", "고객예탁금", "전일대비", "KOSPI", "대비", "융자잔고", "대주잔고"},
         {5, 8, 8, 5, 5, 9, 9},
         640,
         3,
         2,
         true},
    };
    return rows;
}

struct HeaderRow {
    std::vector<int> screens;
    // Takes its texts in order, one for each %s form; %% stands for a single percent sign and
    // takes none.
    const char* format;
    // Needs as many entries as the format has %s forms. Screen 65 has six, and its "00:00" is
    // third because the time is the third text in the format.
    std::vector<const char*> placeholders;
};

// Lists the same screens as ColumnRows. A screen added to just one of the tables would have
// columns with an empty header, or a header format while IsTableScreen still says no.
const std::vector<HeaderRow>& HeaderRows() {
    static const std::vector<HeaderRow> rows = {
        {{22}, " 기업체 코드 : %-43s     %s\n\n 현재시각 : %-51s종목 : %-10s", {"", "", "", ""}},
        {{26}, " 가격대 코드 : %s\n\n 현재시각 : %-43s[  %4s  ]  -  %s", {"", "", "", "없음"}},
        {{27}, " 업종 코드 : %s\n\n 현재시각 : %-43s[  %4s  ]  -  %s", {"", "", "", "없음"}},
        {{28}, " 그룹 코드 : %s\n\n 현재시각 : %-43s[  %4s  ]  -  %s", {"", "", "", "없음"}},
        {{32, 63}, "\n 현재시각 : %-43s[  %4s  ]", {"", ""}},
        {{46, 50, 59, 60, 64, 70, 71}, "\n 현재시각 : %-43s[  %4s  ]  -  %s", {"", "", "없음"}},
        {{47},
         " 현재시각 : %-41s[  %4s  ]  -  %s\n\n %8s  기준                                      [단위 : %%, "
         "원]\n\n"
         " * 지역개발공채는 14개 각 시도가 발행한 지역개발공채증권임\n"
         " * 첨가소화국공채매입자는 시장조성수익률에 의한 가격으로 증권시장에서 매매가능",
         {"", "", "없음", "00/00/00"}},
        {{48},
         " 현재시각 : %-43s[  %4s  ]  -  %s\n\n                                          [단위 : %%, 원, "
         "십만원(거래량)]",
         {"", "", "없음"}},
        {{49}, "\n 현재시각 : %-39s[  %4s  ]     일 자 : %s", {"", "", "00/00"}},
        {{52, 68}, " 기업체 코드 : %s\n\n 현재시각 : %-43s[  %4s  ]  -  %s", {"", "", "", "없음"}},
        {{54}, " 현재시각 : %-43s[  %4s  ]  -  %s\n\n 상한가 종목수 :  %-4s     종목", {"", "", "없음", "0"}},
        {{55}, " 현재시각 : %-43s[  %4s  ]  -  %s\n\n 하한가 종목수 :  %-4s     종목", {"", "", "없음", "0"}},
        {{65},
         " 현재시각 : %-33s[  %4s  ]   시 간 - %s\n\n KOSPI200 지수 : %-18s 대비 : %-15s거래량(천주) : %s",
         {"", "", "00:00", "", "", ""}},
        {{66},
         " 현재시각 : %-41s[  %4s  ]  -  %s\n\n KOSPI200 지수 : %-14s 대비 : %-14s거래량(천주) : %s\n\n"
         " [ 조회가능월 : %-18s ]                 시  간 - %s",
         {"", "", "없음", "", "", "", "", "00:00"}},
        {{67},
         " 기업체 코드 : %-45s 일 자 : %s\n\n 현재시각 : %-43s[  %4s  ]  -  %s",
         {"", "00/00", "", "", "없음"}},
        {{69},
         " 기업체 코드 : %s\n\n 발행주수 : %-38s 한도수량 : %s\n\n 현재시각 : %-39s[  %4s  ]  -  %s",
         {"", "", "", "", "", "없음"}},
        {{72}, " 현재시각 : %-43s[  %4s  ]  -  %s\n\n [ 단위 : 원(백만), 주(만) ]", {"", "", "없음"}},
    };
    return rows;
}

// All three maps are keyed by the number that TableScreenOf returns, so 81 and 82 have no entries
// of their own.
struct Tables {
    std::map<int, StockTableColumns> columns;
    std::map<int, std::string> formats;
    std::map<int, std::vector<std::string>> placeholders;
};

// The local static is built by the first call, and C++ makes other threads wait for it to finish.
// It then lives until the program ends, so references and pointers into it stay valid for callers.
const Tables& CpTables() {
    static const Tables tables = [] {
        Tables t;
        for (const ColumnsRow& row : ColumnRows()) {
            StockTableColumns columns;
            for (const char* title : row.titles) {
                columns.titles.push_back(platform::Utf8ToCp949(title));
            }
            // Adds an empty title after the named ones, so there is one more title than there are
            // weights: screen 22 ends up with seven titles and six weights.
            columns.titles.emplace_back();
            columns.weights = row.weights;
            columns.weightedWidth = row.weightedWidth;
            columns.headerLines = row.lines;
            columns.headerCorrection = row.correction;
            columns.autoScroll = row.autoScroll;
            for (int screen : row.screens) {
                // Set inside the loop because it depends on the screen and not on the row: 49 gets
                // 2, the others 1. The rest of columns is shared by all the row's screens.
                columns.drawMode = screen == 49 ? 2 : 1;
                t.columns[screen] = columns;
            }
        }
        for (const HeaderRow& row : HeaderRows()) {
            std::vector<std::string> placeholders;
            for (const char* text : row.placeholders) {
                placeholders.push_back(platform::Utf8ToCp949(text));
            }
            for (int screen : row.screens) {
                // Converted as a whole, fixed words and %s forms together, so the texts put into
                // it later must be CP949 too.
                t.formats[screen] = platform::Utf8ToCp949(row.format);
                t.placeholders[screen] = placeholders;
            }
        }
        return t;
    }();
    return tables;
}

// An upper limit on the texts handed to the formatter. The longest format here, that of screen 66,
// takes eight.
constexpr std::size_t kMaxHeaderTexts = 20;

} // namespace

// Two stored numbers share the tables of other screens: 82 uses those of 46 and 81 those of 47.
// Any other number passes unchanged, so applying this twice does no harm.
int TableScreenOf(int stored) {
    return stored == 82 ? 46 : stored == 81 ? 47 : stored;
}

bool IsTableScreen(int screen) {
    // The column table alone decides; the header formats are not consulted.
    return CpTables().columns.count(TableScreenOf(screen)) != 0;
}

StockTableColumns TableColumnsOf(int screen) {
    const auto& columns = CpTables().columns;
    const auto found = columns.find(TableScreenOf(screen));
    // The caller gets its own copy and may change it without touching the shared table. An unknown
    // screen gives a default-built value with no titles or weights.
    return found == columns.end() ? StockTableColumns{} : found->second;
}

const char* TableHeaderFormat(int screen) {
    const auto& formats = CpTables().formats;
    const auto found = formats.find(TableScreenOf(screen));
    // Never null. The pointer leads into the static map or to a literal, so the caller must not
    // free it, and it stays valid after the call.
    return found == formats.end() ? "" : found->second.c_str();
}

// The texts for a header that has no record yet, in the order the screen's format takes them. For
// screen 54 these are two empty texts, "없음" and "0".
std::vector<std::string> TableResetTexts(int screen) {
    const auto& placeholders = CpTables().placeholders;
    const auto found = placeholders.find(TableScreenOf(screen));
    return found == placeholders.end() ? std::vector<std::string>{} : found->second;
}

std::string FormatTableHeader(int screen, const std::vector<std::string>& texts) {
    // Copies at most the first 20 texts: 25 are cut to 20, while 4 stay 4. Taking the smaller
    // number also keeps the end iterator within a short list.
    const std::vector<std::string> used(
        texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(std::min(texts.size(), kMaxHeaderTexts)));
    // The screen number goes in as stored, since TableHeaderFormat does the mapping. For an
    // unknown screen the format is empty, whatever texts were given.
    return FormatTexts(TableHeaderFormat(screen), used);
}
