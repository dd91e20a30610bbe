// stock_disclosure_screen.cpp: the disclosure screens' record rules and text lines.
#include "controls/stock/views/stock_disclosure_screen.h"

#include "controls/stock/screens/stock_table_screens.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <climits>

namespace {

// Splits a disclosure record into header texts and either title rows or text pieces, and lays out
// the printed and saved lines. Both kinds of page come as a table of '|' sub-fields, so the caller
// has to say through titlesDue which one it is. For output, DisclosureLineCount gives the number
// of lines and FormatDisclosureLine builds one by its index, fetching cells and pane lines through
// callbacks. These two functions rest on the same layout and have to be changed together.
constexpr int kFieldBound = 2000;
constexpr int kPieceBound = 256;
constexpr char kEndOfTitles[] = "0000";
constexpr char kBreak[] = "\r\n";
constexpr char kLine[] = "\xA6\xA1";   // ─
constexpr char kDouble[] = "\xA1\xEB"; // 〓

// Takes the texts in the order in which ParseDisclosureRecord fills the header: company line,
// stamp, text. DisclosureHeaderCount has to match the number of texts in each format.
constexpr char kHeader73[] =
    " \xB1\xE2\xBE\xF7\xC3\xBC \xC4\xDA\xB5\xE5 : %-43s\n\n"                         // 기업체 코드
    " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-36s\xC1\xBE\xB8\xF1 : %-10s";             // 현재시각, 종목
constexpr char kHeader74[] = "\n \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-43s[  %4s  ]"; // 현재시각

// A piece as its 256-byte buffer holds it.
std::string Piece(const std::string& text) {
    return platform::TruncateDbcs(text, kPieceBound - 1);
}

} // namespace

bool IsDisclosureScreen(int screen) {
    return screen == 73 || screen == 74;
}

StockDisclosureRecord ParseDisclosureRecord(int screen, std::string_view record, bool titlesDue,
                                            bool firstText, const std::string& companyLine) {
    StockDisclosureRecord r;
    const auto [more, body] = CStockUtil::ReadRecord(record);
    r.more = more;
    const StockRecordFields f = ReadRecordFields(body, kFieldBound);
    r.header = screen == 73 ? std::vector<std::string>{companyLine, f.stamp, f.text}
                            : std::vector<std::string>{f.stamp, f.text};
    r.present = f.present;
    // The header is filled by now, so a record without a table still delivers its header texts.
    if (!r.present) {
        return r;
    }
    const std::string& table = f.table;
    const auto sub = [&table](int n) { return BoundedField(table, n, '|', kPieceBound); };
    // A count past the sub-fields the table holds reads only those.
    const int bars = static_cast<int>(std::count(table.begin(), table.end(), '|'));
    // A closing '|' starts no further sub-field: "2|a|b" and "2|a|b|" both give 3, and an empty
    // table gives 0.
    const int present = bars + (table.empty() || table.back() == '|' ? 0 : 1);
    if (titlesDue) {
        // Sub-field 0 is the announced count itself, hence the - 1. An empty table makes the limit
        // -1 and the loop does not run.
        const int count = std::min(DecimalCount(sub(0), INT_MAX / 2), present - 1);
        for (int i = 1; i <= count; ++i) {
            const std::string row = sub(i);
            std::string number = CStockUtil::StripNewlines(BoundedField(row, 0, '_', kPieceBound));
            // The end mark overrides the count: rows after it are not read.
            if (number == kEndOfTitles) {
                break;
            }
            r.titles.push_back({std::move(number), BoundedField(row, 1, '_', kPieceBound),
                                BoundedField(row, 2, '_', kPieceBound)});
        }
        return r;
    }
    if (firstText) {
        // "날 짜 : " and "제 목 : " with two empty lines after the title.
        r.pieces.push_back(Piece("\xB3\xAF \xC2\xA5 : " + CStockUtil::StripNewlines(sub(0)) + kBreak));
        r.pieces.push_back(
            Piece("\xC1\xA6 \xB8\xF1 : " + CStockUtil::StripNewlines(sub(1)) + kBreak + kBreak + kBreak));
    }
    // Date, title and count take sub-fields 0 to 2, so the lines start at 3. The table "d|t|5|x|y"
    // has 5 sub-fields, and 2 lines are read instead of the announced 5.
    const int lines = std::min(DecimalCount(sub(2), INT_MAX / 2), present - 3);
    for (int k = 0; k < lines; ++k) {
        r.pieces.push_back(Piece(CStockUtil::StripNewlines(sub(k + 3)) + kBreak));
    }
    return r;
}

std::string FormatDisclosureHeader(int screen, const std::vector<std::string>& texts) {
    return screen == 73   ? FormatTexts(kHeader73, texts)
           : screen == 74 ? FormatTexts(kHeader74, texts)
                          : std::string();
}

int DisclosureHeaderCount(int screen) {
    return screen == 73 ? 3 : screen == 74 ? 2 : 0;
}

// Screen 74 has 7 fixed lines: title, blank, rule, captions and double rule above the rows, then a
// rule and a blank below them. Screen 73 adds its header line. With 3 rows and 2 pane lines,
// screen 74 has 12 lines.
int DisclosureLineCount(int screen, int rows, int paneLines) {
    return screen == 73 ? rows + paneLines + 8 : screen == 74 ? rows + paneLines + 7 : 0;
}

std::string FormatDisclosureLine(int screen, int i, const StockDisclosureLineSource& view) {
    const int count = DisclosureLineCount(screen, view.rows, view.paneLines);
    // Other screens have a count of 0, so they leave here with an empty text whatever i is.
    if (i < 0 || i >= count) {
        return {};
    }
    // Screen 73 has its header line and a rule before the column captions.
    const int at = screen == 73 ? i - 1 : i;
    if (i == 0) {
        return screen == 73
                   ? "[\xC1\xBE\xB8\xF1\xBA\xB0 \xB0\xF8\xBD\xC3 \xC1\xBE\xC7\xD5]" // [종목별 공시 종합]
                   : "[\xC0\xCF\xBA\xB0 \xB0\xF8\xBD\xC3 \xC1\xBE\xC7\xD5]";        // [일별 공시 종합]
    }
    if (i == 1) {
        return " ";
    }
    if (screen == 73 && i == 2) {
        return view.headerLine0();
    }
    if (at == 2) {
        return RepeatText(kLine, 48);
    }
    if (at == 3) {
        // "번호    날짜     제목" filled with blanks to 96 bytes.
        std::string captions = "\xB9\xF8\xC8\xA3    \xB3\xAF\xC2\xA5     \xC1\xA6\xB8\xF1";
        captions.resize(96, ' ');
        return captions;
    }
    if (at == 4) {
        return RepeatText(kDouble, 48);
    }
    const int row = at - 5;
    if (row < view.rows) {
        // The widths 4 + 11 + 1 + 80 make 96 bytes, the same as the captions and as a rule of 48
        // two-byte characters.
        return FormatTexts("%4s%11s %-80s", {view.cell(row, 0), view.cell(row, 1), view.cell(row, 2)});
    }
    if (row == view.rows) {
        return RepeatText(kLine, 48);
    }
    if (row == view.rows + 1) {
        return " ";
    }
    return view.paneLine(row - view.rows - 2);
}
