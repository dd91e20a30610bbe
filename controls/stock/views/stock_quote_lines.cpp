// stock_quote_lines.cpp: list view A's text lines (21 to 35 and 37 to 41 in screens/).
#include "controls/stock/views/stock_quote_lines.h"

#include "controls/stock/screens/stock_quote_screen_lines.h"
#include "controls/stock/views/stock_quote_layout.h"

#include <algorithm>
#include <vector>

namespace {

// FormatQuoteLine maps a line number to text by fixed line ranges: QuoteLineCount gives the total,
// screens accepted by IsValueLineScreen go to their own functions, and the rest take their rows
// from the view through ListRowText or ReadingRow, with FormatTexts filling the formats. The view
// is only read and no lines are kept, so the total follows the rows shown at each call. Only the
// one-minute screens carry state, in the caller's StockMinuteLayout, which ties them to ascending
// calls. QuoteLineCount and the ranges in FormatQuoteLine and MinuteLine describe one layout and
// must change together.
constexpr char kLine[] = "\xA6\xA1";   // ─
constexpr char kDouble[] = "\xA1\xEB"; // 〓

// A hex escape swallows every hex digit that follows it, so a caption where a digit or a letter A
// to F comes right after an escaped byte has to be split into two literals there.
const char* Caption(int screen) {
    switch (screen) {
    case 36:
        return "[\xC1\xD6\xBF\xE4\xC1\xBE\xB8\xF1 \xBD\xC3\xBC\xBC]"; // [주요종목 시세]
    case 42:
        return "[\xBB\xF3\xC7\xD1\xB0\xA1]"; // [상한가]
    case 43:
        return "[\xC7\xCF\xC7\xD1\xB0\xA1]"; // [하한가]
    case 44:
        return "[\xB0\xFC\xB8\xAE\xC1\xBE\xB8\xF1]"; // [관리종목]
    case 45:
        return "[\xB0\xA8\xB8\xAE\xC1\xBE\xB8\xF1]"; // [감리종목]
    case 51:
        return "[\xC7\xF6\xC0\xE7\xB0\xA1]"; // [현재가]
    case 56:
        return "[1\xBA\xD0 \xC1\xBE\xC7\xD5\xC1\xD6\xB0\xA1\xC1\xF6\xBC\xF6]"; // [1분 종합주가지수]
    case 57:
        return "[1\xBA\xD0 \xBE\xF7\xC1\xBE \xBD\xC3\xB0\xA3\xB4\xEB\xBA\xB0 \xC1\xF6\xBC\xF6]"; // [1분 업종
                                                                                                 // 시간대별
                                                                                                 // 지수]
    case 58:
        return "[KOSPI200 1\xBA\xD0 \xC1\xF6\xBC\xF6]"; // [KOSPI200 1분 지수]
    case 62:
        return "[KOSDAQ(\xC0\xE5\xBF\xDC) 1\xBA\xD0 \xC1\xF6\xBC\xF6]"; // [KOSDAQ(장외) 1분 지수]
    case 75:
        return "[\xC1\xBE\xB8\xF1\xBA\xB0 \xB8\xC5\xB5\xB5\xB8\xC5\xBC\xF6 \xBB\xF3\xC0\xA7 "
               "\xB0\xC5\xB7\xA1\xBF\xF8]"; // [종목별 매도매수 상위 거래원]
    case 79:
        return "[KOSDAQ(\xC0\xE5\xBF\xDC) \xC7\xF6\xC0\xE7\xB0\xA1]"; // [KOSDAQ(장외) 현재가]
    default:
        return "";
    }
}

// "  종목명          현재가  전일비  거래량(주)"
constexpr char kLimitColumns[] =
    "  \xC1\xBE\xB8\xF1\xB8\xED          \xC7\xF6\xC0\xE7\xB0\xA1  \xC0\xFC\xC0\xCF"
    "\xBA\xF1  \xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)";
// The widths add up to 14 + 10 + 8 + 12 = 44 bytes, the same as the 22 two-byte signs of the rules
// above and below; change one and the other has to follow.
constexpr char kLimitRow[] = "%-14s%10s%8s%12s";
// "      매도잔량        호가      매수잔량"
constexpr char kBookColumns[] =
    "      \xB8\xC5\xB5\xB5\xC0\xDC\xB7\xAE        \xC8\xA3\xB0\xA1      \xB8\xC5\xBC\xF6"
    "\xC0\xDC\xB7\xAE";
// "매도거래원                 매도량  매수거래원                 매수량"
constexpr char kBrokerColumns[] =
    "\xB8\xC5\xB5\xB5\xB0\xC5\xB7\xA1\xBF\xF8                 \xB8\xC5\xB5\xB5"
    "\xB7\xAE  \xB8\xC5\xBC\xF6\xB0\xC5\xB7\xA1\xBF\xF8                 \xB8\xC5"
    "\xBC\xF6\xB7\xAE";

// The one-minute screens' rules, column line and row format.
struct MinuteTable {
    // Counted in two-byte signs for one half of the line, so 21 covers 42 bytes.
    int rule;
    // Blanks between the left and right halves of a rule, counted in single bytes.
    int gap;
    const char* columns;
    const char* row;
};
// Screens 57 and 58 share the last table, which is also what any other number gets. Its rule is 19
// * 2 + 2 + 19 * 2 = 78 bytes wide, exactly the width of its row format.
const MinuteTable& MinuteTableOf(int screen) {
    // " 시간      지수     전일비    거래량(천)      시간      지수     전일비    거래량(천)  "
    static const MinuteTable k56{
        21, 3,
        " \xBD\xC3\xB0\xA3      \xC1\xF6\xBC\xF6     \xC0\xFC\xC0\xCF\xBA\xF1    \xB0\xC5"
        "\xB7\xA1\xB7\xAE(\xC3\xB5)      \xBD\xC3\xB0\xA3      \xC1\xF6\xBC\xF6     "
        "\xC0\xFC\xC0\xCF\xBA\xF1    \xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)  ",
        "%5s%11s%9s%14s      %5s%11s%9s%14s"};
    // " 시간       지수     전일비   거래량(천)     시간       지수     전일비   거래량(천)  "
    static const MinuteTable k62{
        21, 2,
        " \xBD\xC3\xB0\xA3       \xC1\xF6\xBC\xF6     \xC0\xFC\xC0\xCF\xBA\xF1   \xB0\xC5"
        "\xB7\xA1\xB7\xAE(\xC3\xB5)     \xBD\xC3\xB0\xA3       \xC1\xF6\xBC\xF6     "
        "\xC0\xFC\xC0\xCF\xBA\xF1   \xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)  ",
        "%5s%11s%10s%14s    %5s%11s%10s%14s"};
    // " 시간     지수    전일비  거래량(천)     시간     지수    전일비  거래량(천)  "
    static const MinuteTable k57{
        19, 2,
        " \xBD\xC3\xB0\xA3     \xC1\xF6\xBC\xF6    \xC0\xFC\xC0\xCF\xBA\xF1  \xB0\xC5\xB7"
        "\xA1\xB7\xAE(\xC3\xB5)     \xBD\xC3\xB0\xA3     \xC1\xF6\xBC\xF6    \xC0\xFC"
        "\xC0\xCF\xBA\xF1  \xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)  ",
        "%5s%10s%9s%14s  %5s%10s%9s%14s"};
    return screen == 56 ? k56 : screen == 62 ? k62 : k57;
}

// For screen 56 this gives 42 + 3 + 42 = 87 bytes: one rule over each list with the gap between
// them.
std::string DoubleRule(const MinuteTable& table, const char* sign) {
    return RepeatText(sign, table.rule) + std::string(static_cast<std::size_t>(table.gap), ' ') +
           RepeatText(sign, table.rule);
}

// The two lists are printed side by side, so the longer one decides the number of row lines; the
// shorter one leaves its half empty.
int MinuteRows(const CStockScreenSink& view) {
    return std::max(view.RowCount(kStockLeftList), view.RowCount(kStockRightList));
}

// Relies on layout.nextRule having been advanced by the lines before, hence the ascending calls.
// Asking again for a line that was a rule would find nextRule already moved on and return the row
// before it instead.
std::string MinuteLine(int screen, int i, const CStockScreenSink& view, StockMinuteLayout& layout) {
    const MinuteTable& table = MinuteTableOf(screen);
    const bool five = screen != 58;
    const int first = five ? 9 : 8; // the first row line
    const int count = MinuteRows(view);
    // Rows, one rule per full eleven rows, the header block and the closing rule. Screen 56 with
    // 30 rows has 30 + 2 + 9 + 1 = 42 lines: rows at 9 to 19, 21 to 31 and 33 to 40, rules at 20
    // and 32, the closing rule at 41. QuoteLineCount must give the same total.
    const int total = count + count / 11 + first + 1;
    // Tested before the row lines, so the closing rule leaves the layout state untouched.
    if (i == total - 1) {
        return DoubleRule(table, kLine);
    }
    if (i >= first) {
        const int at = i - first;
        // Rules already given out: nextRule 11 means none, 23 one, 35 two. The step is 12 because
        // each group is eleven rows plus its rule.
        const int rulesBefore = (layout.nextRule - 11) / 12;
        if (at == layout.nextRule) {
            layout.nextRule += 12;
            layout.ruled = true;
            return DoubleRule(table, kLine);
        }
        layout.ruled = false;
        // Takes the rules out of the line position to get the row index: position 12, after one
        // rule, is row 11.
        const int k = at - rulesBefore;
        std::vector<std::string> texts;
        for (int list : {kStockLeftList, kStockRightList}) {
            for (int column = 0; column < 4; ++column) {
                texts.push_back(view.ItemText(list, k, column));
            }
        }
        return FormatTexts(table.row, texts);
    }
    // The header block: caption, blank, the header lines, blank, rule, columns, rule.
    const std::vector<std::string> block =
        five
            ? std::vector<std::string>{Caption(screen),           " ",
                                       view.HeaderLine(0),        view.HeaderLine(2),
                                       view.HeaderLine(4),        " ",
                                       DoubleRule(table, kLine),  table.columns,
                                       DoubleRule(table, kDouble)}
            : std::vector<std::string>{
                  Caption(screen),          " ",           view.HeaderLine(0),        view.HeaderLine(2), " ",
                  DoubleRule(table, kLine), table.columns, DoubleRule(table, kDouble)};
    // Only lines below first get here, and the block has exactly first entries (nine, or eight for
    // screen 58, which has one header line less), so the index stays in range.
    return block[static_cast<std::size_t>(i)];
}

} // namespace

// Zero makes FormatQuoteLine return an empty text for every line number, so a new screen needs its
// count here as well as its case there.
int QuoteLineCount(int screen, const CStockScreenSink& view) {
    if (IsValueLineScreen(screen)) {
        return ValueLineCount(screen, view);
    }
    switch (screen) {
    case 36:
    case 42:
    case 43:
        // Five heading lines and the closing rule.
        return AllRows(view) + 6;
    case 44:
    case 45:
        // Seven heading lines and the closing rule; the two extra ones are the header line with
        // the issue count and a blank.
        return AllRows(view) + 8;
    case 51:
    case 79:
        // Fixed whatever the lists hold: rows that are not there print as empty cells, and the
        // frame keeps its shape.
        return 29;
    case 75:
        return 23;
    case 56:
    case 57:
    case 62:
        // The 10 is nine header lines plus the closing rule; screen 58 below needs 9.
        return MinuteRows(view) + MinuteRows(view) / 11 + 10;
    case 58:
        return MinuteRows(view) + MinuteRows(view) / 11 + 9;
    default:
        return 0;
    }
}

int QuoteLinesPerPage(int screen, int count) {
    if (IsValueLineScreen(screen)) {
        return ValueLinesPerPage(screen, count);
    }
    switch (screen) {
    case 42:
    case 43:
    case 57:
    case 58:
        return 45;
    case 36:
    case 44:
    case 45:
    case 56:
    case 62:
        return 46;
    default:
        // Screens of fixed length go on a single page. At least 1 is returned, so a count of zero
        // never yields a page of no lines.
        return std::max(count, 1); // one page
    }
}

std::string FormatQuoteLine(int screen, int i, const CStockScreenSink& view, StockMinuteLayout& layout) {
    const int count = QuoteLineCount(screen, view);
    // Guards the vector indexing further down, which has no checks of its own.
    if (i < 0 || i >= count) {
        return {};
    }
    if (IsValueLineScreen(screen)) {
        return FormatValueLine(screen, i, view);
    }
    switch (screen) {
    case 36:
    case 42:
    case 43: {
        const std::vector<std::string> head{Caption(screen), " ", RepeatText(kLine, 22), kLimitColumns,
                                            RepeatText(kDouble, 22)};
        if (i < 5) {
            return head[static_cast<std::size_t>(i)];
        }
        // Row lines run from 5 to count - 2, so the index passed on goes from 0 to AllRows - 1.
        return i == count - 1 ? RepeatText(kLine, 22) : ReadingRow(kLimitRow, view, i - 5, 4);
    }
    case 44:
    case 45: {
        // HeaderLine(2) is the line that ParseLimit replaces with the issue count once the rows
        // are in.
        const std::vector<std::string> head{Caption(screen),       " ",           view.HeaderLine(2),     " ",
                                            RepeatText(kLine, 22), kLimitColumns, RepeatText(kDouble, 22)};
        if (i < 7) {
            return head[static_cast<std::size_t>(i)];
        }
        return i == count - 1 ? RepeatText(kLine, 22) : ReadingRow(kLimitRow, view, i - 7, 4);
    }
    case 51: {
        const char* left = " %-16s : %s    %s";
        // Nine rows, one for each of the summary types 0 to 8 that ParseQuote adds to the left
        // list.
        if (i >= 7 && i <= 15) {
            return ListRowText(left, view, kStockLeftList, i - 7, 3);
        }
        // Seven order book rows, types 9 to 15 of ParseQuote: three with the quantity on the left,
        // three with it on the right, then the totals.
        if (i >= 21 && i <= 27) {
            return ListRowText(" %13s %11s %13s", view, kStockRightList, i - 21, 3);
        }
        const std::vector<std::string> fixed{
            Caption(screen),    " ", view.HeaderLine(0),   view.HeaderLine(2),
            view.HeaderLine(4), " ", RepeatText(kLine, 35)};
        if (i < 7) {
            return fixed[static_cast<std::size_t>(i)];
        }
        switch (i) {
        case 16:
        case 28:
            return RepeatText(kLine, 35);
        case 17:
            return " ";
        case 18:
        case 20:
            return RepeatText(kDouble, 35);
        default: // 19
            return kBookColumns;
        }
    }
    case 79: {
        if (i >= 5 && i <= 14) {
            return ListRowText(" %-16s : %s    %s", view, kStockLeftList, i - 5, 3);
        }
        // Ten rows for types 10 to 19 of ParseKosdaq, which have two cells each, unlike the three
        // of the left list.
        if (i >= 18 && i <= 27) {
            return ListRowText(" %16s : %s", view, kStockRightList, i - 18, 2);
        }
        switch (i) {
        case 0:
            return Caption(screen);
        case 1:
        case 3:
        case 16:
            return " ";
        case 2:
            return view.HeaderLine(0);
        case 4:
        case 15:
            return RepeatText(kLine, 28);
        default: // 17, 28
            return RepeatText(kDouble, 28);
        }
    }
    case 75: {
        if (i >= 5 && i <= 11) {
            return ListRowText("%-16s : %s", view, kStockLeftList, i - 5, 2);
        }
        // Room for five broker rows; further rows in the list are not printed. The format is 15 +
        // 18 + 2 + 15 + 18 = 68 bytes wide, matching the rules of 34 two-byte signs.
        if (i >= 17 && i <= 21) {
            return ListRowText("%-15s%18s  %-15s%18s", view, kStockRightList, i - 17, 4);
        }
        switch (i) {
        case 0:
            return Caption(screen);
        case 1:
        case 3:
        case 13:
            return " ";
        case 2:
            return view.HeaderLine(0);
        case 4:
        case 12:
        case 22:
            return RepeatText(kLine, 34);
        case 15:
            return kBrokerColumns;
        default: // 14, 16
            return RepeatText(kDouble, 34);
        }
    }
    default:
        // Only 56, 57, 58 and 62 arrive here, since other screens without a case have a count of 0
        // and returned above.
        return MinuteLine(screen, i, view, layout);
    }
}

std::string ListRowText(const char* format, const CStockScreenSink& view, int list, int row, int cells) {
    std::vector<std::string> texts;
    for (int column = 0; column < cells; ++column) {
        texts.push_back(view.ItemText(list, row, column));
    }
    return FormatTexts(format, texts);
}

int AllRows(const CStockScreenSink& view) {
    return view.RowCount(kStockLeftList) + view.RowCount(kStockRightList);
}

// With three rows on the left, k = 2 is the last left row and k = 3 is row 0 of the right list.
std::string ReadingRow(const char* format, const CStockScreenSink& view, int k, int cells) {
    const int left = view.RowCount(kStockLeftList);
    return k < left ? ListRowText(format, view, kStockLeftList, k, cells)
                    : ListRowText(format, view, kStockRightList, k - left, cells);
}
