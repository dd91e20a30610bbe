// stock_table_lines.cpp: the printed and saved lines of view B's screens. Each screen's layout is a
// run of pieces before the rows (title, blank, header lines, rules, captions), the rows (the list's,
// or a fixed number), and one closing piece. Written in UTF-8, turned into CP949 on first use.
#include "controls/stock/screens/stock_table_lines.h"

#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_table_layout.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <map>

namespace {

// Pieces of a layout; kHeader + k is header line k.
enum Piece { kTitle, kBlank, kRule, kDouble, kCaption0, kCaption1, kHeader };

// One entry of the print table. Texts are UTF-8 here; LayoutOf converts them to CP949 once and the
// rest of the code works on its Layout copies.
struct PrintRow {
    std::vector<int> screens;
    std::vector<int> head;
    // The Piece printed as the closing line, after the last row.
    int tail;
    int fixedRows; // -1: the list's rows
    int linesPerRow;
    // Screen 68 uses 46 where the other list screens use 45. Its eight lines before the rows leave
    // 38 row lines on the first page and 46 on later ones, both even, so the two lines of a row
    // stay on one page.
    int perPage; // 0: all lines on one page
    const char* title;
    const char* captions[2];
    // Counts rule characters, not bytes. The rule characters take two bytes each in CP949, so 37
    // on screen 26 gives 74 bytes, the same as its row format: 16+11+8+9+9+9+12.
    int ruleLength;
    // The second format is used when linesPerRow is 2; otherwise it is null.
    const char* formats[2];
};

const std::vector<int> kE8{kTitle, kBlank, kHeader + 0, kHeader + 2, kRule, kCaption0, kDouble};
const std::vector<int> kE6{kTitle, kBlank, kRule, kCaption0, kDouble};
const std::vector<int> kE9{kTitle, kBlank, kHeader + 0, kHeader + 2, kBlank, kRule, kCaption0, kDouble};

std::vector<int> E7(int line) {
    return {kTitle, kBlank, kHeader + line, kRule, kCaption0, kDouble};
}

const char kCaption26[] = " 종  목  명          현재가  전일비    시 가    고 가    저 가     거래량 ";
// Widths count bytes, and a Hangul syllable takes two in CP949. The caption above is one fixed
// string, so changing a width means respacing the caption and adjusting the rule length too.
const char kRow26[] = "%-16s%11s%8s%9s%9s%9s%12s";
const char kCaption54[] =
    "  종목명         현재가  전일비   매도가    매도잔량    매수가   매수잔량   거래량(주)";
const char kRow54[] = "%-14s%9s%8s%9s%12s%10s%11s%13s";
const char kCaption59[] =
    "  종목명         현재가  전일비      시가      고가      저가  매도호가  매수호가     거래량";
const char kRow59[] = "%-14s%9s%8s%10s%10s%10s%10s%10s%11s";
const char kRow70[] = "%-14s%12s%5s%12s%5s%11s%10s%8s%11s";

// Built on the first call and kept. It copies the kE vectors above, so that call must not come
// before this file's own constants have been initialised, for instance from another file's static
// initialiser.
const std::vector<PrintRow>& PrintRows() {
    static const std::vector<PrintRow> rows = {
        {{22},
         kE8,
         kRule,
         -1,
         1,
         45,
         "[체결가/호가 변동내역]",
         {"변동시간    체결가     대비    매도     매수       거래량(주) ", nullptr},
         31,
         {"%-8s%10s%9s%10s%10s%14s", nullptr}},
        {{26}, kE8, kRule, -1, 1, 45, "[가격대별 시세]", {kCaption26, nullptr}, 37, {kRow26, nullptr}},
        {{27}, kE8, kRule, -1, 1, 45, "[업종별 시세]", {kCaption26, nullptr}, 37, {kRow26, nullptr}},
        {{28}, kE8, kRule, -1, 1, 45, "[주요 그룹별 시세]", {kCaption26, nullptr}, 37, {kRow26, nullptr}},
        {{32},
         {kTitle, kBlank, kCaption0, kDouble},
         kDouble,
         11,
         1,
         0,
         "[등락종목수]",
         {"                    [10:00]   [11:00]   [전 장]   [14:00]   [15:00]   [현 재]  ", nullptr},
         39,
         {"%-16s:%10s%10s%10s%10s%10s%11s", nullptr}},
        {{46},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[유무상 증자 안내]",
         {"종  목  명           구분    발행가    배정일  배정율  청약기간    납입일   발행주식수", nullptr},
         43,
         {"%-21s%4s%10s%10s%8s%10s%10s%13s", nullptr}},
        {{47},
         E7(2),
         kRule,
         -1,
         1,
         45,
         "[소액채권 시장 조성 수익율]",
         {" 종  목  명             전일수익률  전일가격  금일수익률  금일가격", nullptr},
         33,
         {"%-24s%10s%10s%12s%10s", nullptr}},
        {{48},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[소액채권 시세현황]",
         {" 종  목  명               수익률  현재가    시가    고가    저가    종가    거래량", nullptr},
         41,
         {"%-24s%8s%8s%8s%8s%8s%8s%10s", nullptr}},
        {{49},
         E7(1),
         kRule,
         -1,
         1,
         45,
         "[최종호가 수익율]",
         {" 종류                 종류명            수익률산정기준    전일    당일    대비", nullptr},
         39,
         {"%-12s%16s%26s%8s%8s%8s", nullptr}},
        {{50},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[CB 종합 매매 현황]",
         {" 종목코드     종목명                    결제    현재가     대비   거래량(십만)    전환가",
          nullptr},
         44,
         {"%-14s%23s%5s%10s%9s%15s%10s", nullptr}},
        {{52},
         kE8,
         kRule,
         -1,
         1,
         45,
         "[체결가/호가 변동내역]",
         {" 변동시간    체결가     대비      매도   매도잔량      매수   매수잔량      거래량  ", nullptr},
         42,
         {"%-8s%10s%9s%10s%11s%10s%11s%15s", nullptr}},
        {{54}, E7(2), kRule, -1, 1, 45, "[상한가]", {kCaption54, nullptr}, 43, {kRow54, nullptr}},
        {{55}, E7(2), kRule, -1, 1, 45, "[하한가]", {kCaption54, nullptr}, 43, {kRow54, nullptr}},
        {{59}, kE6, kRule, -1, 1, 45, "[단순주가 상위60]", {kCaption59, nullptr}, 46, {kRow59, nullptr}},
        {{60}, kE6, kRule, -1, 1, 45, "[단순주가 하위60]", {kCaption59, nullptr}, 46, {kRow59, nullptr}},
        {{63},
         {kTitle, kBlank, kCaption0, kDouble},
         kDouble,
         12,
         1,
         0,
         "[KOSDAQ(장외) 등락상황]",
         {"                     [10:00]   [11:00]   [13:00]   [14:00]   [15:00]   [현 재]", nullptr},
         39,
         {"%-17s:%10s%10s%10s%10s%10s%10s", nullptr}},
        {{64},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[KOSDAQ(장외) 거래량 상위60]",
         {"  종목명              현재가   대비 매도호가 매수호가      거래량     시가     고가     저가",
          nullptr},
         46,
         {"%-18s%10s%7s%9s%9s%12s%9s%9s%9s", nullptr}},
        {{65},
         {kTitle, kBlank, kHeader + 0, kHeader + 2, kBlank, kDouble},
         kDouble,
         11,
         1,
         0,
         "[선물종목 시세표]",
         {nullptr, nullptr},
         39,
         {" %-17s:%12s%12s%12s%12s", nullptr}},
        {{66},
         {kTitle, kBlank, kHeader + 0, kHeader + 2, kHeader + 4, kBlank, kRule, kCaption0, kDouble},
         kRule,
         -1,
         1,
         45,
         "[옵션 시세표]",
         {" 종목명           현재가    대비    매도    매수    시가    고가    저가  약정수량  미결약정",
          nullptr},
         46,
         {"%-16s%7s%8s%8s%8s%8s%8s%8s%10s%10s", nullptr}},
        {{67},
         kE9,
         kRule,
         -1,
         1,
         45,
         "[종목별 거래 동향]",
         {"   거래원명            매수량         매도량       순매수량", nullptr},
         37,
         {" %-15s%13s%15s%15s", nullptr}},
        {{68},
         {kTitle, kBlank, kHeader + 0, kBlank, kRule, kCaption0, kCaption1, kDouble},
         kRule,
         -1,
         2,
         46,
         "[4주간 종목별 신용거래 추이]",
         {" 일자           융자신규          융자상환          잔고주수",
          "                대주신규          대주상환          잔고주수"},
         30,
         {"%-6s%18s%18s%18s", "%24s%18s%18s"}},
        {{69},
         kE9,
         kRule,
         -1,
         1,
         45,
         "[4주간 종목별 외국인한도 소진율 추이]",
         {" 일자     현재가   전일비     거래량          소진주수          대비          잔고주수", nullptr},
         43,
         {"%-6s%10s%9s%11s%18s%14s%18s", nullptr}},
        {{70},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[외국인 순매수 상위60]",
         {"  종목명            순매수 (일자)      순매수 (일자)   매수대비    현재가  전일비     거래량",
          nullptr},
         46,
         {kRow70, nullptr}},
        {{71},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[외국인 순매도 상위60]",
         {"  종목명            순매도 (일자)      순매도 (일자)   매수대비    현재가  전일비     거래량",
          nullptr},
         46,
         {kRow70, nullptr}},
        {{72},
         kE6,
         kRule,
         -1,
         1,
         45,
         "[4주간 고객예탁금 추이]",
         {" 일자        고객예탁금        전일비    KOSPI    대비        융자잔고        잔고주수", nullptr},
         43,
         {"%-6s%17s%14s%9s%8s%16s%16s", nullptr}},
    };
    return rows;
}

// A screen's layout in CP949.
struct Layout {
    std::vector<int> head;
    int tail = kRule;
    int fixedRows = -1;
    int linesPerRow = 1;
    int perPage = 45;
    std::string title;
    std::string captions[2];
    std::string rule;
    std::string doubleRule;
    std::string formats[2];
    int columns = 0; // titled columns
};

// Joins count copies of unit, which may itself be several bytes long; a count of zero or less
// gives an empty string.
std::string Repeat(const std::string& unit, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += unit;
    }
    return out;
}

// The map is built on the first call and not changed afterwards, so the returned pointer stays
// valid and callers need not copy the layout. A screen without an entry gives null, which each
// caller checks.
const Layout* LayoutOf(int screen) {
    static const std::map<int, Layout> layouts = [] {
        std::map<int, Layout> map;
        const std::string rule = platform::Utf8ToCp949("─");
        const std::string doubleRule = platform::Utf8ToCp949("〓");
        // Captions and formats may be null in the table; a std::string cannot be built from null,
        // so those become empty strings.
        const auto cp = [](const char* utf8) { return utf8 ? platform::Utf8ToCp949(utf8) : std::string(); };
        for (const PrintRow& row : PrintRows()) {
            Layout layout;
            layout.head = row.head;
            layout.tail = row.tail;
            layout.fixedRows = row.fixedRows;
            layout.linesPerRow = row.linesPerRow;
            layout.perPage = row.perPage;
            layout.title = cp(row.title);
            layout.captions[0] = cp(row.captions[0]);
            layout.captions[1] = cp(row.captions[1]);
            layout.rule = Repeat(rule, row.ruleLength);
            layout.doubleRule = Repeat(doubleRule, row.ruleLength);
            layout.formats[0] = cp(row.formats[0]);
            layout.formats[1] = cp(row.formats[1]);
            for (int screen : row.screens) {
                // One less than the number of titles. RowLine reads this many cells, so it has to
                // agree with the number of conversions in the screen's formats, for example four
                // plus three on screen 68.
                layout.columns = static_cast<int>(TableColumnsOf(screen).titles.size()) - 1;
                // Each screen gets its own copy, so screens sharing one entry could still differ
                // in their column count.
                map[screen] = layout;
            }
        }
        return map;
    }();
    // The number is mapped by TableScreenOf before the lookup, so the table's entries must carry
    // the mapped numbers (46 and 47), not the stored ones.
    const auto found = layouts.find(TableScreenOf(screen));
    return found == layouts.end() ? nullptr : &found->second;
}

// With fixedRows at -1 the list is asked anew on each call, so line numbers shift when rows are
// added between calls. A fixed count of rows is printed even if the list holds fewer.
int RowsOf(const Layout& layout, const CStockScreenSink& view) {
    return layout.fixedRows >= 0 ? layout.fixedRows : view.RowCount(kStockLeftList);
}

std::string PieceText(const Layout& layout, int piece, const CStockScreenSink& view) {
    switch (piece) {
    case kTitle:
        return layout.title;
    case kBlank:
        // One space rather than an empty string, which keeps a blank line distinct from the ""
        // that FormatTableLine gives outside the screen's lines.
        return " ";
    case kRule:
        return layout.rule;
    case kDouble:
        return layout.doubleRule;
    case kCaption0:
        return layout.captions[0];
    case kCaption1:
        return layout.captions[1];
    default:
        return view.HeaderLine(piece - kHeader);
    }
}

// Row line k of the rows part: list row k, or on two-line screens half of row k / 2.
std::string RowLine(const Layout& layout, int k, const CStockScreenSink& view) {
    // With two lines a row, k = 5 gives row 2 and, being odd, its second line. With one line a
    // row, k is the row itself.
    const int row = k / layout.linesPerRow;
    const bool second = layout.linesPerRow == 2 && k % 2 == 1;
    // On two-line screens the first line takes cells 0 to 3 and the second the remaining ones.
    // This 4 must match the four conversions of screen 68's first format; its second format opens
    // with %24s to cover the date and first column, 6+18.
    const int split = layout.linesPerRow == 2 ? 4 : layout.columns;
    const int from = second ? split : 0;
    const int to = second ? layout.columns : split;
    std::vector<std::string> texts;
    for (int column = from; column < to; ++column) {
        texts.push_back(view.ItemText(kStockLeftList, row, column));
    }
    return FormatTexts(layout.formats[second ? 1 : 0], texts);
}

} // namespace

// The lines before the rows, the row lines, and one for the closing piece. Screen 68 with 20 rows
// gives 8 + 20*2 + 1 = 49.
int TableLineCount(int screen, const CStockScreenSink& view) {
    const Layout* layout = LayoutOf(screen);
    if (layout == nullptr) {
        return 0;
    }
    return static_cast<int>(layout->head.size()) + RowsOf(*layout, view) * layout->linesPerRow + 1;
}

int TableLinesPerPage(int screen, int count) {
    const Layout* layout = LayoutOf(screen);
    // A layout with perPage 0, or a screen without a layout, gets the whole count as one page. The
    // result is at least 1, so a caller may divide by it even when there are no lines.
    return layout == nullptr || layout->perPage == 0 ? std::max(count, 1) : layout->perPage;
}

std::string FormatTableLine(int screen, int i, const CStockScreenSink& view) {
    const Layout* layout = LayoutOf(screen);
    if (layout == nullptr || i < 0) {
        return {};
    }
    const int head = static_cast<int>(layout->head.size());
    // Read from the list for each line, so a caller walking through all lines should leave the
    // list unchanged until it is done.
    const int rowLines = RowsOf(*layout, view) * layout->linesPerRow;
    if (i < head) {
        return PieceText(*layout, layout->head[static_cast<std::size_t>(i)], view);
    }
    if (i < head + rowLines) {
        return RowLine(*layout, i - head, view);
    }
    return i == head + rowLines ? PieceText(*layout, layout->tail, view) : std::string();
}
