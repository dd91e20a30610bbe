// stock_quote_screen_lines.cpp: the text lines of list view A's screens 21, 23, 29, 33, 35 and 37
// to 41.
#include "controls/stock/screens/stock_quote_screen_lines.h"

#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_lines.h"

#include <algorithm>
#include <vector>

namespace {

// Makes the numbered text lines of the screens from what the view holds, one line per call and
// with no state kept between calls. FormatValueLine checks the index against ValueLineCount and
// passes it to the screen's own function, which maps it to a caption, a header line, a rule or a
// list row. The counts and those mappings depend on each other: a line added to a screen must be
// reflected in both. Texts are CP949 bytes, so a Hangul or rule character takes two bytes in the
// format widths.
constexpr char kLine[] = "\xA6\xA1";   // ─
constexpr char kDouble[] = "\xA1\xEB"; // 〓

std::string Line21(int i, const CStockScreenSink& view) {
    constexpr char kRow[] = "%-10s : %s    %s";
    if (i >= 7 && i <= 13) {
        return ListRowText(kRow, view, kStockLeftList, i - 7, 3);
    }
    if (i >= 14 && i <= 17) {
        return ListRowText(kRow, view, kStockRightList, i - 14, 3);
    }
    switch (i) {
    case 0:
        return "[\xC7\xF6\xC0\xE7\xB0\xA1]"; // [현재가]
    case 2:
        return view.HeaderLine(0);
    case 3:
        return view.HeaderLine(2);
    case 4:
        return view.HeaderLine(4);
    case 6:
    case 18:
        return RepeatText(kLine, 17);
    default: // 1, 5
        return " ";
    }
}

std::string Line23(int i, const CStockScreenSink& view) {
    if (i >= 6 && i <= 15) {
        return ListRowText(" %-16s : %s    %s", view, kStockLeftList, i - 6, 3);
    }
    if (i >= 19 && i <= 28) {
        return ListRowText("%16s : %s", view, kStockRightList, i - 19, 2);
    }
    switch (i) {
    case 0:
        return "[\xB1\xE2\xBE\xF7\xC1\xA4\xBA\xB8\xBF\xCD \xC7\xF6\xC0\xE7\xB0\xA1]"; // [기업정보와 현재가]
    case 2:
        return view.HeaderLine(0);
    case 3:
        return view.HeaderLine(2);
    case 5:
    case 16:
        return RepeatText(kLine, 33);
    case 18:
    case 29:
        return RepeatText(kDouble, 33);
    case 30:
        // "%57s 결산자료" with the settlement year.
        return FormatTexts("%57s \xB0\xE1\xBB\xEA\xC0\xDA\xB7\xE1", {view.ItemText(kStockRightList, 10, 1)});
    default: // 1, 4, 17
        return " ";
    }
}

std::string IndexLine(int screen, int i, int count, const CStockScreenSink& view) {
    const int rule = screen == 29 ? 41 : 36;
    if (i >= 9 && i < count - 1) {
        return ReadingRow(" %5s%12s%11s%17s", view, i - 9, 4);
    }
    switch (i) {
    case 0:
        if (screen == 29) {
            return "[\xC1\xBE\xC7\xD5\xC1\xD6\xB0\xA1\xC1\xF6\xBC\xF6]"; // [종합주가지수]
        }
        return "[\xBE\xF7\xC1\xBE\xBA\xB0 \xBD\xC3\xB0\xA3\xB4\xEB\xBA\xB0\xC1\xF6\xBC\xF6]"; // [업종별
                                                                                              // 시간대별지수]
    case 2:
        return view.HeaderLine(0);
    case 3:
        return view.HeaderLine(2);
    case 4:
        return view.HeaderLine(4);
    case 7:
        // "  시간       지수      전일비      거래량(천)  "
        return "  \xBD\xC3\xB0\xA3       \xC1\xF6\xBC\xF6      \xC0\xFC\xC0\xCF\xBA\xF1      "
               "\xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)  ";
    case 8:
        return RepeatText(kDouble, rule);
    case 1:
    case 5:
        return " ";
    default: // 6 and the last line
        return RepeatText(kLine, rule);
    }
}

std::string Line35(int i, int count, const CStockScreenSink& view) {
    // Five fixed lines come before the rows and the closing rule after them: 25 rows make 31
    // lines, with rows on 5 to 29.
    if (i >= 5 && i < count - 1) {
        // The widths add up to 40 bytes, the same as the 20 two-byte characters of the rules.
        return ReadingRow("%-14s%5s%5s%5s%5s%6s", view, i - 5, 6);
    }
    switch (i) {
    case 0:
        return "[\xBE\xF7\xC1\xBE\xBA\xB0 \xB5\xEE\xB6\xF4\xC1\xBE\xB8\xF1\xBC\xF6]"; // [업종별 등락종목수]
    case 1:
        return " ";
    case 2:
        return RepeatText(kLine, 20);
    case 3:
        // "업종명         종목 상승 상한 하락 하한 "
        return "\xBE\xF7\xC1\xBE\xB8\xED         \xC1\xBE\xB8\xF1 \xBB\xF3\xBD\xC2 \xBB\xF3\xC7\xD1 "
               "\xC7\xCF\xB6\xF4 \xC7\xCF\xC7\xD1 ";
    default: // 4 and the last line
        return RepeatText(kDouble, 20);
    }
}

const char* RankingCaption(int screen) {
    switch (screen) {
    case 37:
        // The literal is split before "60" because a hex escape takes in all hex digits that
        // follow: \xA760 would be read as one escape. The captions below are split for the same
        // reason.
        return "[\xB0\xC5\xB7\xA1\xB7\xAE \xBB\xF3\xC0\xA7"
               "60]"; // [거래량 상위60]
    case 38:
        return "[\xC1\xD6\xB0\xA1 \xBB\xF3\xBD\xC2\xC0\xB2 \xBB\xF3\xC0\xA7"
               "60]"; // [주가 상승율 상위60]
    case 39:
        return "[\xC1\xD6\xB0\xA1 \xBB\xF3\xBD\xC2\xC6\xF8 \xBB\xF3\xC0\xA7"
               "60]"; // [주가 상승폭 상위60]
    case 40:
        return "[\xC1\xD6\xB0\xA1 \xC7\xCF\xB6\xF4\xC0\xB2 \xBB\xF3\xC0\xA7"
               "60]"; // [주가 하락율 상위60]
    // Only 41 gets here, since FormatValueLine lets no line of another screen through to the
    // rankings.
    default:
        return "[\xC1\xD6\xB0\xA1 \xC7\xCF\xB6\xF4\xC6\xF8 \xBB\xF3\xC0\xA7"
               "60]"; // [주가 하락폭 상위60]
    }
}

// Screens 37 to 41: row r of the left list beside row r of the right list, 30 pairs in three blocks.
std::string RankingLine(int screen, int i, const CStockScreenSink& view) {
    const std::string pairRule = RepeatText(kLine, 22) + "  " + RepeatText(kLine, 22);
    switch (i) {
    case 0:
        return RankingCaption(screen);
    case 1:
        return " ";
    case 2:
    case 15:
    case 26:
    case 37:
        return pairRule;
    case 3:
        // "  종목명          현재가  전일비  거래량(주)" twice, four blanks apart.
        return "  \xC1\xBE\xB8\xF1\xB8\xED          \xC7\xF6\xC0\xE7\xB0\xA1  \xC0\xFC\xC0\xCF\xBA\xF1  "
               "\xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)    \xC1\xBE\xB8\xF1\xB8\xED          "
               "\xC7\xF6\xC0\xE7\xB0\xA1  \xC0\xFC\xC0\xCF\xBA\xF1  \xB0\xC5\xB7\xA1\xB7\xAE(\xC1\xD6)";
    case 4:
        return RepeatText(kDouble, 22) + "  " + RepeatText(kDouble, 22);
    default:
        break;
    }
    const int r = i <= 14 ? i - 5 : i <= 25 ? i - 6 : i - 7;
    std::vector<std::string> texts;
    // Left list first, then right, so that the eight texts match the order of the format's fields.
    for (int list : {kStockLeftList, kStockRightList}) {
        for (int column = 0; column < 4; ++column) {
            texts.push_back(view.ItemText(list, r, column));
        }
    }
    // Each half is 14 + 10 + 8 + 12 = 44 bytes wide, as are the 22 two-byte characters of its
    // rule.
    return FormatTexts("%-14s%10s%8s%12s  %-14s%10s%8s%12s", texts);
}

} // namespace

// Screen 23 is known by the number 80 here and in the functions below; 23 itself gives false.
bool IsValueLineScreen(int screen) {
    return screen == 21 || screen == 80 || screen == 29 || screen == 33 || screen == 35 ||
           (screen >= 37 && screen <= 41);
}

// Screens 29, 33 and 35 grow with the rows in the view, so a count is valid only until the lists
// change. A screen without lines here gives 0.
int ValueLineCount(int screen, const CStockScreenSink& view) {
    switch (screen) {
    case 21:
        return 19;
    case 80:
        return 31;
    case 29:
    case 33:
        return AllRows(view) + 10;
    case 35:
        return AllRows(view) + 6;
    default:
        return screen >= 37 && screen <= 41 ? 38 : 0;
    }
}

int ValueLinesPerPage(int screen, int count) {
    switch (screen) {
    case 29:
    case 33:
        return 45;
    case 35:
        return 47;
    default:
        // The rankings' 38 lines fit on one page of 48. Screens 21 and 80 get a page as long as
        // their count; the minimum of 1 keeps the page size from being zero when there are no
        // lines.
        return screen >= 37 && screen <= 41 ? 48 : std::max(count, 1);
    }
}

std::string FormatValueLine(int screen, int i, const CStockScreenSink& view) {
    const int count = ValueLineCount(screen, view);
    // This also guards the default case below: an unknown screen has count 0, so no index passes
    // and RankingLine sees only 37 to 41.
    if (i < 0 || i >= count) {
        return {};
    }
    switch (screen) {
    case 21:
        return Line21(i, view);
    case 80:
        return Line23(i, view);
    case 29:
    case 33:
        return IndexLine(screen, i, count, view);
    case 35:
        return Line35(i, count, view);
    default:
        return RankingLine(screen, i, view);
    }
}
