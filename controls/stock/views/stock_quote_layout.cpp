// stock_quote_layout.cpp: list view A's screen tables and header formatting.
#include "controls/stock/views/stock_quote_layout.h"

#include <algorithm>

namespace {

// Titles and header formats in CP949.
constexpr char kItem[] = "\xC7\xD7\xB8\xF1";                           // 항목
// A hex escape swallows every hex digit that follows it, so a text with a digit or a letter from A
// to F right after a Hangul byte must be split into two literals.
constexpr char kResult[] = "\xB0\xE1\xB0\xFA";                         // 결과
constexpr char kNote[] = "\xBA\xF1\xB0\xED";                           // 비고
constexpr char kInfo[] = "\xB1\xE2\xBE\xF7\xC1\xA4\xBA\xB8";           // 기업정보
constexpr char kTime[] = "\xBD\xC3\xB0\xA3";                           // 시간
constexpr char kIndex[] = "\xC1\xF6\xBC\xF6";                          // 지수
constexpr char kPrev[] = "\xC0\xFC\xC0\xCF\xBA\xF1";                   // 전일비
constexpr char kVol[] = "\xB0\xC5\xB7\xA1\xB7\xAE(\xC3\xB5)";          // 거래량(천)
constexpr char kSector[] = "\xBE\xF7\xC1\xBE\xB8\xED";                 // 업종명
constexpr char kStock[] = "\xC1\xBE\xB8\xF1";                          // 종목
constexpr char kUp[] = "\xBB\xF3\xBD\xC2";                             // 상승
constexpr char kUpper[] = "\xBB\xF3\xC7\xD1";                          // 상한
constexpr char kDown[] = "\xC7\xCF\xB6\xF4";                           // 하락
constexpr char kLower[] = "\xC7\xCF\xC7\xD1";                          // 하한
constexpr char kName[] = "\xC1\xBE\xB8\xF1\xB8\xED";                   // 종목명
constexpr char kPrice[] = "\xC7\xF6\xC0\xE7\xB0\xA1";                  // 현재가
constexpr char kVolume[] = "\xB0\xC5\xB7\xA1\xB7\xAE";                 // 거래량
constexpr char kSellq[] = "\xB8\xC5\xB5\xB5\xC0\xDC\xB7\xAE";          // 매도잔량
constexpr char kQuote[] = "\xC8\xA3\xB0\xA1";                          // 호가
constexpr char kBuyq[] = "\xB8\xC5\xBC\xF6\xC0\xDC\xB7\xAE";           // 매수잔량
constexpr char kSeller[] = "\xB8\xC5\xB5\xB5\xB0\xC5\xB7\xA1\xBF\xF8"; // 매도거래원
constexpr char kSellv[] = "\xB8\xC5\xB5\xB5\xB7\xAE";                  // 매도량
constexpr char kBuyer[] = "\xB8\xC5\xBC\xF6\xB0\xC5\xB7\xA1\xBF\xF8";  // 매수거래원
constexpr char kBuyv[] = "\xB8\xC5\xBC\xF6\xB7\xAE";                   // 매수량
constexpr char kNone[] = "\xBE\xF8\xC0\xBD";                           // 없음
// The blank lines are part of the layout: this format is five lines high, the number its screens
// have in FindPaneRow. Its six conversions match the six texts of QuoteResetTexts; a new
// conversion must be added there and by whoever supplies the texts.
constexpr char kF21[] =
    " \xB1\xE2\xBE\xF7\xC3\xBC \xC4\xDA\xB5\xE5 : %s\n\n \xBC\xD2\xBC\xD3 : %-20s\xBE\xF7\xC1\xBE : "
    "%-20s\xB1\xB8\xBA\xD0 : %-10s\n\n \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-43s\xC1\xBE\xB8\xF1 : %-10s";
constexpr char kF29[] = " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-45s\xB4\xEB\xC7\xFC\xC1\xD6 : %-9s%-7s\n\n "
                        "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED : %-9s( %5s )   1\xBA\xCE : %-9s%-7s  "
                        "\xC1\xDF\xC7\xFC\xC1\xD6 : %-9s%-7s\n\n \xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA : %-9s( "
                        "%5s )   2\xBA\xCE : %-9s%-7s  \xBC\xD2\xC7\xFC\xC1\xD6 : %-9s%-7s";
constexpr char kF33[] =
    " \xBE\xF7\xC1\xBE\xC4\xDA\xB5\xE5 : %s\n\n \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-43s[  %4s  ]  -  %s\n\n "
    "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED : %-9s( %5s )     \xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA : %-9s( %5s )";
// Starts with a line break, so the text stands on the second of the three lines reserved for it.
constexpr char kF35[] = "\n \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-45s[  %4s  ]";
constexpr char kF37[] = "\n \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-45s[  %4s  ]  -  %s";
constexpr char kF44[] = " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-45s[  %4s  ]  -  %s\n\n "
                        "\xB0\xFC\xB8\xAE\xC1\xBE\xB8\xF1\xBC\xF6 :  %-4s     \xC1\xBE\xB8\xF1";
constexpr char kF45[] = " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-45s[  %4s  ]  -  %s\n\n "
                        "\xB0\xA8\xB8\xAE\xC1\xBE\xB8\xF1\xBC\xF6 :  %-4s     \xC1\xBE\xB8\xF1";
// The longest format, with 17 conversions; the texts are taken strictly by position, so moving a
// label means moving its text as well.
constexpr char kF56[] =
    " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-24s[  %4s  ]  -  %-10s   \xB4\xEB\xC7\xFC\xC1\xD6 : %-9s%-7s\n\n "
    "\xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED : %-9s( %5s )      1\xBA\xCE : %-9s%-7s      \xC1\xDF\xC7\xFC\xC1\xD6 "
    ": %-9s%-7s\n\n \xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA : %-9s( %5s )      2\xBA\xCE : %-9s%-7s      "
    "\xBC\xD2\xC7\xFC\xC1\xD6 : %-9s%-7s";
constexpr char kF58[] =
    " \xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-43s[  %4s  ]  -  %s\n\n \xBF\xAC\xC1\xDF\xC3\xD6\xB0\xED : %-9s( "
    "%5s )     \xBF\xAC\xC1\xDF\xC3\xD6\xC0\xFA : %-9s( %5s )";
constexpr char kF75[] = " \xB1\xE2\xBE\xF7\xC3\xBC \xC4\xDA\xB5\xE5 : %s\n\n "
                        "\xC7\xF6\xC0\xE7\xBD\xC3\xB0\xA2 : %-43s\xC1\xBE\xB8\xF1 : %-10s";

// Above the 17 conversions of the longest format, so the cut in FormatQuoteHeader drops no text
// that a format would use.
constexpr std::size_t kMaxHeaderTexts = 21;

// Measures of a screen with two lists side by side. Each weight vector has one entry per titled
// column in QuoteColumnsOf, without the empty filler; in every row threshold is 30 or 40 pixels
// more than both bases together.
struct PaneRow {
    int lines;
    int extra; // pixels added to the header height
    int leftBase;
    int rightBase;
    int threshold;
    std::vector<int> left;
    std::vector<int> right;
};

// The rows are built on the first call and live until the program ends, so the pointer can be
// kept. The screens handled here are the same as in QuoteColumnsOf, QuoteHeaderFormat and
// QuoteResetTexts; a new screen needs an entry in all four.
const PaneRow* FindPaneRow(int screen) {
    static const PaneRow k21{5, 0, 260, 300, 590, {1, 1, 1}, {10, 9, 9}};
    static const PaneRow k80{3, 2, 260, 220, 520, {11, 9, 8}, {7, 5}};
    static const PaneRow k29{5, 0, 275, 275, 580, {2, 2, 2, 3}, {2, 2, 2, 3}};
    static const PaneRow k33{5, 0, 266, 266, 562, {2, 2, 2, 3}, {2, 2, 2, 3}};
    static const PaneRow k35{3, 0, 360, 360, 750, {21, 9, 9, 9, 9, 9}, {21, 9, 9, 9, 9, 9}};
    static const PaneRow k36{3, 0, 305, 305, 640, {10, 5, 5, 7}, {10, 5, 5, 7}};
    static const PaneRow k44{3, 2, 305, 305, 640, {10, 5, 5, 7}, {10, 5, 5, 7}};
    static const PaneRow k51{5, 0, 260, 290, 580, {11, 9, 8}, {13, 9, 11}};
    static const PaneRow k56{5, 0, 275, 275, 580, {2, 2, 2, 3}, {2, 2, 2, 3}};
    static const PaneRow k58{3, 2, 275, 275, 580, {2, 2, 2, 3}, {2, 2, 2, 3}};
    static const PaneRow k75{3, 2, 200, 430, 660, {11, 9}, {10, 8, 10, 8}};
    static const PaneRow k79{3, 2, 290, 220, 550, {13, 9, 9}, {7, 5}};
    switch (screen) {
    case 21:
        return &k21;
    case 80:
        return &k80;
    case 29:
        return &k29;
    case 33:
        return &k33;
    case 35:
        return &k35;
    case 44:
    case 45:
        return &k44;
    case 51:
        return &k51;
    case 56:
    case 57:
    case 62:
        return &k56;
    case 58:
        return &k58;
    case 75:
        return &k75;
    case 79:
        return &k79;
    default:
        // Screens 36 to 43 share one row, while 44 and 45 differ from it only by two extra pixels
        // of header height.
        return screen >= 36 && screen <= 43 ? &k36 : nullptr;
    }
}

} // namespace

// Each title vector ends with an empty title for the filler column, so a list has one column more
// than it has weights. A screen without an entry gets an empty result.
StockQuoteColumns QuoteColumnsOf(int screen) {
    const std::vector<std::string> itemResultNote{kItem, kResult, kNote, ""};
    const std::vector<std::string> timeIndex{kTime, kIndex, kPrev, kVol, ""};
    const std::vector<std::string> names{kName, kPrice, kPrev, kVolume, ""};
    switch (screen) {
    case 21:
        return {itemResultNote, itemResultNote};
    case 80:
        return {itemResultNote, {kInfo, kResult, ""}};
    case 29:
    case 33:
        return {timeIndex, timeIndex};
    case 35: {
        const std::vector<std::string> sectors{kSector, kStock, kUp, kUpper, kDown, kLower, ""};
        return {sectors, sectors};
    }
    case 36:
    case 42:
    case 43:
        return {names, names};
    case 51:
        return {itemResultNote, {kSellq, kQuote, kBuyq, ""}};
    case 56:
    case 57:
    case 58:
    case 62:
        return {timeIndex, timeIndex, true, true};
    case 79:
        return {itemResultNote, {kItem, kResult, ""}};
    case 75:
        return {{kItem, kResult, ""}, {kSeller, kSellv, kBuyer, kBuyv, ""}};
    default:
        // Screens 36, 42 and 43 are served above with the same titles but without the flag set
        // here, so they must keep their own cases.
        if ((screen >= 37 && screen <= 41) || screen == 44 || screen == 45) {
            return {names, names, true};
        }
        return {};
    }
}

// Returns false and leaves layout untouched for a screen without a row, so the caller must test
// the result before using it.
bool GetPaneLayout(int screen, int cx, int lineHeight, StockPaneLayout& layout) {
    const PaneRow* row = FindPaneRow(screen);
    if (row == nullptr) {
        return false;
    }
    // With a line height of 16, screen 44 gets 3 * 16 + 2 = 50 pixels and screen 21 gets 5 * 16 =
    // 80.
    layout.headerHeight = row->lines * lineHeight + row->extra;
    layout.leftBase = row->leftBase;
    layout.rightBase = row->rightBase;
    layout.leftWeights = row->left;
    layout.rightWeights = row->right;
    // Below the threshold the left part keeps a fixed width; from there on it grows with the
    // window. Screen 21 splits at 260 + 15 = 275 for cx 589 and at 295 for cx 590; screen 75 gives
    // the left part a third, so cx 660 splits at 220.
    if (cx < row->threshold) {
        layout.split = row->leftBase + 15;
    } else {
        layout.split = screen == 75 ? cx / 3 : cx / 2;
    }
    return true;
}

// Returns a constant that needs no freeing. An unlisted screen gets an empty format rather than
// null, which FormatTexts turns into an empty header.
const char* QuoteHeaderFormat(int screen) {
    switch (screen) {
    case 21:
    case 51:
        return kF21;
    case 29:
        return kF29;
    case 33:
    // Screen 57 takes its header from here although its pane measures are those of 56; both
    // formats are five lines high, so the shared row fits.
    case 57:
        return kF33;
    case 35:
    case 36:
        return kF35;
    case 44:
        return kF44;
    case 45:
        return kF45;
    case 56:
    case 62:
        return kF56;
    case 58:
        return kF58;
    case 75:
    case 79:
    case 80:
        return kF75;
    default:
        return screen >= 37 && screen <= 43 ? kF37 : "";
    }
}

// The texts of an empty header, one per conversion of the screen's format and in the same order.
// Formatting them keeps the labels in place, because an empty text is still padded to its width.
std::vector<std::string> QuoteResetTexts(int screen) {
    // Makes count empty texts with one filled in; at must be below count, as the index is not
    // checked.
    const auto with = [](std::size_t count, std::size_t at, const char* text) {
        std::vector<std::string> texts(count);
        texts[at] = text;
        return texts;
    };
    switch (screen) {
    case 21:
    case 51:
        return std::vector<std::string>(6);
    case 29:
        return std::vector<std::string>(15);
    case 33:
    case 57:
        // Index 3 is the text after the dash in this format. The other formats with such a text
        // have no code field in front, so there it is index 2.
        return with(8, 3, kNone);
    case 35:
    case 36:
        return std::vector<std::string>(2);
    case 44:
    case 45: {
        std::vector<std::string> texts = with(4, 2, kNone);
        // The fourth text is a count of stocks, so it resets to 0 instead of to blanks.
        texts[3] = "0";
        return texts;
    }
    case 56:
    case 62:
        return with(17, 2, kNone);
    case 58:
        return with(7, 2, kNone);
    case 75:
    case 79:
    case 80:
        return std::vector<std::string>(3);
    default:
        return screen >= 37 && screen <= 43 ? with(3, 2, kNone) : std::vector<std::string>();
    }
}

// A small printf for texts alone, which accepts a minus, a width and one conversion letter. Widths
// count bytes, and a Hangul takes two in CP949: a two-character label in "%-16s" gets 12 blanks. A
// text longer than its width is kept whole and pushes the rest of the line to the right.
std::string FormatTexts(std::string_view format, const std::vector<std::string>& texts) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        std::size_t at = i + 1;
        // A doubled percent sign gives one sign and uses up no text.
        if (at < format.size() && format[at] == '%') {
            out += '%';
            i = at;
            continue;
        }
        const bool left = at < format.size() && format[at] == '-';
        if (left) {
            ++at;
        }
        std::size_t width = 0;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
            width = width * 10 + static_cast<std::size_t>(format[at] - '0');
            ++at;
        }
        // Every conversion of the formats is a text.
        const std::string text = next < texts.size() ? texts[next] : std::string();
        // Counts on even when the texts have run out; such conversions become blanks of their
        // width, and surplus texts are ignored.
        ++next;
        const std::string pad(text.size() < width ? width - text.size() : 0, ' ');
        // "%5s" with "3.2" gives two blanks in front, "%-9s" with "1,024" four blanks behind.
        out += left ? text + pad : pad + text;
        // Stands on the conversion letter, which the loop's own step then skips.
        i = at;
    }
    return out;
}

std::string FormatQuoteHeader(int screen, const std::vector<std::string>& texts) {
    std::vector<std::string> used(
        texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(std::min(texts.size(), kMaxHeaderTexts)));
    return FormatTexts(QuoteHeaderFormat(screen), used);
}

// Repeats whole texts, so a two-byte character is not split; a count of 0 or less gives an empty
// text.
std::string RepeatText(std::string_view text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}
