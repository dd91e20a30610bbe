// stock_quote_parse.cpp: list view A's record rules. Every parse begins alike: the more-pages flag
// into the paging state, the mark, fields 1 and 2 (field 2 a 14-digit stamp), then the screen's
// table in field 3, used only when its separator lies within the screen's field bound.
#include "controls/stock/views/stock_quote_parse.h"

#include "controls/stock/screens/stock_quote_screens.h"
#include "controls/stock/stock_strings.h"
#include "controls/stock/stock_util.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Takes a record apart level by level and puts the pieces into the sink as header texts and list
// rows. ParseQuoteScreen sets the paging state and picks the parser by screen; each parser gets
// its fields from ReadRecordFields, then splits the table by "|", "_" and, for the minute series,
// "$", all through BoundedField. Single-page screens are reset first, while paged ones add to what
// is shown or, through BalanceRows, deal out a row store that the caller keeps between pages. No
// state is held here between calls.
constexpr char kFieldSeparator = '\x0B';

// Buffer sizes in bytes for the three levels of splitting, handed to BoundedField as its bound. A
// longer piece does not fit and is cut or, for the table itself, not used.
struct Bounds {
    int field;
    int sub;
    int cell;
};
constexpr Bounds kLimitBounds{1500, 100, 50};
// The cell size is 0 because screens 51 and 79 never split a sub-field further.
constexpr Bounds kQuoteBounds{1024, 100, 0};
constexpr Bounds kBrokerBounds{1500, 256, 100};
constexpr Bounds kMinuteBounds{1500, 1024, 256};
constexpr int kMinuteCellBound = 100;
// Sub-field holding the number of broker rows; the rows themselves start at the next one, 8.
constexpr int kBrokerCountAt = 7;

constexpr char kTwoBlanks[] = "  ";
constexpr char kMonth[] = "\xBF\xF9"; // 월

// More entries than a field can hold read as the ones present.
constexpr int kMaxEntries = 1500;

// Pads on the left to 11 bytes, so "12,300" gets five blanks; longer texts are passed through
// uncut.
std::string Right11(const std::string& text) {
    return text.size() < 11 ? std::string(11 - text.size(), ' ') + text : text;
}

// Folds only a to z and so does not depend on the locale. The sizes are compared first, which also
// keeps std::equal from reading past the end of b.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}

// The entries present after the count of a "_" split text (each ended by "_" or by the text's end).
int EntriesPresent(const std::string& text, int bound) {
    int present = 0;
    while (present < kMaxEntries) {
        bool ended = false;
        const std::string entry = BoundedField(text, present + 1, '_', bound, &ended);
        if (!ended && entry.empty()) {
            break;
        }
        ++present;
    }
    return present;
}

// Rows of n: the first half (rounded up) to the left list, the rest to the right.
void SplitRows(CStockScreenSink& sink, const std::vector<StockRow>& rows) {
    const int left = LeftShare(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        sink.AddRow(i < left ? kStockLeftList : kStockRightList, rows[static_cast<std::size_t>(i)]);
    }
    for (int list : {kStockLeftList, kStockRightList}) {
        sink.EnsureRowsVisible(list);
        sink.SelectCurrentRow(list);
        sink.HideHorizontalScrollBar(list);
    }
}

// All rows so far and the new ones, dealt again over both lists.
void BalanceRows(CStockScreenSink& sink, std::vector<StockRow>& balanced, const std::vector<StockRow>& rows) {
    balanced.insert(balanced.end(), rows.begin(), rows.end());
    sink.ResetList(kStockLeftList);
    sink.ResetList(kStockRightList);
    const int left = LeftShare(static_cast<int>(balanced.size()));
    for (int i = 0; i < static_cast<int>(balanced.size()); ++i) {
        sink.AddRow(i < left ? kStockLeftList : kStockRightList, balanced[static_cast<std::size_t>(i)]);
    }
    for (int list : {kStockLeftList, kStockRightList}) {
        sink.SelectCurrentRow(list);
        sink.HideHorizontalScrollBar(list);
    }
}

// Screens 36 to 45: 36, 42 and 43 deal all rows so far again over both lists; 37 to 41, 44 and 45
// add each page's rows after those shown.
void ParseLimit(const StockScreenInput& input, const StockRecordParts& r, CStockScreenSink& sink,
                std::vector<StockRow>& balanced) {
    const int screen = input.screen;
    // Sorting is turned on with the last page only; it is never turned off here.
    if (!r.more) {
        sink.SetSortable(true);
    }
    const Bounds b = kLimitBounds;
    const StockRecordFields f = ReadRecordFields(r.body, b.field);
    std::vector<std::string> header{f.stamp, f.text};
    if (screen != 36) {
        header.push_back(MorePagesMark(r.more));
    }
    if (screen == 44 || screen == 45) {
        header.push_back("0");
    }
    // Set before the table is checked, so the stamp and text show even when no rows follow.
    sink.SetHeader(header);
    const std::string& table = f.table;
    if (!f.present) {
        return;
    }
    const int count = BoundedCount(BoundedField(table, 0, '|', b.sub), kMaxEntries);
    std::vector<StockRow> rows;
    for (int row = 1; row <= count; ++row) {
        const std::string line = BoundedField(table, row, '|', b.sub);
        std::string name = CStockUtil::StripNewlines(BoundedField(line, 0, '_', b.cell));
        // An empty name ends the table even if the count promises more rows.
        if (name.empty()) {
            break;
        }
        StockRow cells{std::move(name)};
        for (int cell = 1; cell <= 3; ++cell) {
            cells.push_back(CStockUtil::ZeroIfEmpty(BoundedField(line, cell, '_', b.cell)));
        }
        rows.push_back(std::move(cells));
    }
    if (screen == 36 || screen == 42 || screen == 43) {
        BalanceRows(sink, balanced, rows);
        return;
    }
    SplitRows(sink, rows);
    // Leaves 44 and 45, the two screens whose header carries a count.
    if (screen < 44) {
        return;
    }
    // Counts the rows in both lists rather than those of this page, so the number grows as pages
    // are added.
    sink.ReplaceHeaderLine(
        2, LimitCountLine(screen, sink.RowCount(kStockLeftList) + sink.RowCount(kStockRightList)));
}

// Screen 51: the company's current price with its order book.
void ParseQuote(const StockScreenInput& input, const StockRecordParts& r, CStockScreenSink& sink) {
    const Bounds b = kQuoteBounds;
    const StockRecordFields f = ReadRecordFields(r.body, b.field);
    const std::string& table = f.table;
    // Unlike the other parsers this returns before SetHeader, since most header texts come from
    // the table.
    if (!f.present) {
        return;
    }
    const auto sub = [&table, &b](int n) { return BoundedField(table, n, '|', b.sub); };
    const auto z = [&sub](int n) { return CStockUtil::ZeroIfEmpty(sub(n)); };
    const std::string sectorCode = sub(0);
    // sectorName is an optional callback; without it the sector's place in the header is empty.
    sink.SetHeader({input.companyCode, sub(1),
                    input.sectorName ? input.sectorName(sectorCode) : std::string(), sub(2), f.stamp,
                    f.text});
    // AddQuoteSummaryRow: (type, value); a value of two parts is "a|b".
    const auto add = [&sink](int type, const std::string& value) {
        const auto [a, second] = TwoParts(value);
        if (type <= 8) {
            const std::string caption = LoadStockString(static_cast<UINT>(4151 + type));
            if (type == 1) {
                sink.AddRow(kStockLeftList, {caption, a, second + kTwoBlanks});
            } else if (type == 6 || type == 7) {
                sink.AddRow(kStockLeftList, {caption, a, Bracketed(second)});
            } else {
                sink.AddRow(kStockLeftList, {caption, value, ""});
            }
            return;
        }
        if (type <= 11) {
            // The order book columns are sell quantity, price, buy quantity. Types 9 to 11 fill
            // the first two, with the price as first part of the value, and 12 to 14 the last two.
            sink.AddRow(kStockRightList, {Right11(second), a, ""});
        } else if (type <= 14) {
            sink.AddRow(kStockRightList, {"", a, second});
        } else {
            sink.AddRow(kStockRightList, {Right11(a), LoadStockString(4160), second});
        }
        sink.SetHighlight(kStockRightList);
    };
    // A sub-field cannot contain "|", having been split at it, so TwoParts finds exactly this bar
    // again.
    const auto pair = [](const std::string& a, const std::string& second) { return a + "|" + second; };
    add(0, sub(3));
    add(1, pair(z(4), sub(5)));
    add(2, z(6));
    add(3, z(7));
    add(4, z(8));
    add(5, z(11));
    add(6, pair(z(12), sub(13)));
    add(7, pair(z(14), sub(15)));
    add(8, z(16));
    // The sub-field numbers do not follow the row order: the sell rows read 20/21, 18/19 and 9/17,
    // the buy rows 10/23, 24/25 and 26/27, and the totals 22/28. Each pair is price, then
    // quantity, except the totals, which are sell, then buy.
    add(9, pair(z(20), z(21)));
    add(10, pair(z(18), z(19)));
    add(11, pair(z(9), z(17)));
    add(12, pair(z(10), z(23)));
    add(13, pair(z(24), z(25)));
    add(14, pair(z(26), z(27)));
    add(15, pair(z(22), z(28)));
    sink.SelectCurrentRow(kStockLeftList);
}

// Screen 79 (service 61): the KOSDAQ current price of an issue.
void ParseKosdaq(const StockScreenInput& input, const StockRecordParts& r, CStockScreenSink& sink) {
    const Bounds b = kQuoteBounds;
    const StockRecordFields f = ReadRecordFields(r.body, b.field);
    sink.SetHeader({input.kosdaqCode, f.stamp, f.text});
    const std::string& table = f.table;
    if (!f.present) {
        return;
    }
    const auto sub = [&table, &b](int n) { return BoundedField(table, n, '|', b.sub); };
    const auto z = [&sub](int n) { return CStockUtil::ZeroIfEmpty(sub(n)); };
    // AddKosdaqSummaryRow: (type, a, b).
    const auto add = [&sink](int type, const std::string& a, const std::string& second) {
        const std::string caption = LoadStockString(static_cast<UINT>(4276 + type));
        if (type >= 10) {
            // Type 16 is a month number; the sign for "month" is added even when the value is
            // empty.
            sink.AddRow(kStockRightList, {caption, type == 16 ? a + kMonth : a});
        } else if (type == 5 || type == 6) {
            sink.AddRow(kStockLeftList, {caption, a, second});
        } else if (type == 8 || type == 9) {
            sink.AddRow(kStockLeftList, {caption, a, Bracketed(second)});
        } else {
            sink.AddRow(kStockLeftList, {caption, a, ""});
        }
    };
    for (int type = 0; type <= 4; ++type) {
        add(type, z(type), "");
    }
    add(5, z(5), z(6));
    add(6, z(7), z(8));
    add(7, z(9), "");
    // From here type and sub-field number part: 8 and 9 read 18 to 21, 10 to 17 read their own
    // numbers, and 18 and 19 read 22 and 23.
    add(8, z(18), sub(19));
    add(9, z(20), sub(21));
    for (int type = 10; type <= 17; ++type) {
        // Read without the zero default, so an empty sub-field stays blank instead of showing 0.
        add(type, sub(type), "");
    }
    add(18, z(22), "");
    add(19, z(23), "");
    sink.SelectCurrentRow(kStockLeftList);
    sink.SelectCurrentRow(kStockRightList);
}

// Screen 75: the top brokers selling and buying an issue.
void ParseBroker(const StockScreenInput& input, const StockRecordParts& r, CStockScreenSink& sink) {
    const Bounds b = kBrokerBounds;
    const StockRecordFields f = ReadRecordFields(r.body, b.field);
    sink.SetHeader({input.companyCode, f.stamp, f.text});
    const std::string& table = f.table;
    if (!f.present) {
        return;
    }
    // AddTradeSummaryRow, in the order of the sub-fields 0, 1, 2, 4, 3, 5, 6.
    for (int type : {0, 1, 2, 4, 3, 5, 6}) {
        sink.AddRow(kStockLeftList, {LoadStockString(static_cast<UINT>(4266 + type)),
                                     CStockUtil::ZeroIfEmpty(BoundedField(table, type, '|', b.sub))});
    }
    // Counts only the broker lines closed by a separator; a last line without one is left out.
    int present = 0;
    while (present < kMaxEntries) {
        bool more = false;
        BoundedField(table, kBrokerCountAt + 1 + present, '|', b.sub, &more);
        if (!more) {
            break;
        }
        ++present;
    }
    int count = BoundedCount(BoundedField(table, kBrokerCountAt, '|', b.sub), kMaxEntries);
    // An unreadable count comes back as kMaxEntries. The row loop has no stop at an empty name, so
    // without this it would add 1500 rows.
    if (count >= kMaxEntries) {
        count = present;
    }
    for (int row = 0; row < count; ++row) {
        const std::string line = BoundedField(table, kBrokerCountAt + 1 + row, '|', b.sub);
        const auto cell = [&line, &b](int n) { return BoundedField(line, n, '_', b.cell); };
        // AddBrokerRow.
        sink.AddRow(kStockRightList, {CStockUtil::StripNewlines(cell(0)), CStockUtil::ZeroIfEmpty(cell(1)),
                                      CStockUtil::StripNewlines(cell(2)), CStockUtil::ZeroIfEmpty(cell(3))});
        sink.SetHighlight(kStockRightList);
    }
    sink.SelectCurrentRow(kStockLeftList);
}

// Cell n of entry n of a "_" split sub-field.
std::string EntryCell(const std::string& subField, int entry, int cell) {
    return BoundedField(BoundedField(subField, entry, '_', kMinuteBounds.cell), cell, '$', kMinuteCellBound);
}

// The year's high and low of a sub-field: value and date of entries 1 and 2.
std::array<std::string, 4> HighLow(const std::string& subField) {
    return {CStockUtil::TrimZeros(EntryCell(subField, 1, 0)), EntryCell(subField, 1, 1),
            CStockUtil::TrimZeros(EntryCell(subField, 2, 0)), EntryCell(subField, 2, 1)};
}

// Screens 56, 57, 58 and 62: one-minute index series.
void ParseMinute(const StockScreenInput& input, const StockRecordParts& r, CStockScreenSink& sink) {
    const int screen = input.screen;
    const Bounds b = kMinuteBounds;
    const StockRecordFields f = ReadRecordFields(r.body, b.field);
    const std::string mark = MorePagesMark(r.more);
    const std::string& table = f.table;
    if (!f.present) {
        return;
    }
    const auto sub = [&table, &b](int n) { return BoundedField(table, n, '|', b.sub); };
    // On these two screens sub-field 1 is the high and low; on 56 and 62 it holds the sections,
    // and the high and low move to sub-field 2.
    if (screen == 57 || screen == 58) {
        const auto [high, highDate, low, lowDate] = HighLow(sub(1));
        std::vector<std::string> header{f.stamp, f.text, mark, high, highDate, low, lowDate};
        if (screen == 57) {
            header.insert(header.begin(), input.sectorCode);
        }
        sink.SetHeader(header);
    } else {
        // The sections in the order 1부, 2부, 대형주, 중형주, 소형주: value and change.
        const std::string sections = sub(1);
        // The limit of 5 keeps the writes inside the array, and the entries present stop an
        // unreadable count (1500) from filling in zeros for sections that were not sent. Sections
        // not reached stay empty texts.
        const int count = std::min({BoundedCount(BoundedField(sections, 0, '_', b.cell), kMaxEntries),
                                    EntriesPresent(sections, b.cell), 5});
        std::array<std::pair<std::string, std::string>, 5> value;
        for (int i = 0; i < count; ++i) {
            value[static_cast<std::size_t>(i)] = {CStockUtil::ZeroIfEmpty(EntryCell(sections, i + 1, 0)),
                                                  CStockUtil::ZeroIfEmpty(EntryCell(sections, i + 1, 1))};
        }
        const auto [high, highDate, low, lowDate] = HighLow(sub(2));
        // Follows the places of the header format rather than the section order: large caps and
        // the high, section 1, mid caps and the low, section 2, small caps.
        sink.SetHeader({f.stamp, f.text, mark, value[2].first, value[2].second, high, highDate,
                        value[0].first, value[0].second, value[3].first, value[3].second, low, lowDate,
                        value[1].first, value[1].second, value[4].first, value[4].second});
    }
    const std::string series = sub(0);
    const int count = BoundedCount(BoundedField(series, 0, '_', b.cell), kMaxEntries);
    std::vector<StockRow> rows;
    for (int row = 1; row <= count; ++row) {
        std::string time = EntryCell(series, row, 0);
        // The first entry without a time ends the series, which also bounds the loop when the
        // count cannot be read.
        if (time.empty()) {
            break;
        }
        time = SessionTimeText(time, screen == 62);
        std::string index = EntryCell(series, row, 1);
        rows.push_back({std::move(time), index.empty() ? std::string("0.0") : std::move(index),
                        CStockUtil::ZeroIfEmpty(EntryCell(series, row, 2)),
                        CStockUtil::ZeroIfEmpty(EntryCell(series, row, 3))});
    }
    // The lists were not reset, so a further page's rows go below those already shown.
    SplitRows(sink, rows);
}

} // namespace

// GetField takes a C string, so the text is copied up to its first NUL. ended tells whether a
// separator closed the field, which is how callers tell a complete field from a cut or final one.
std::string BoundedField(std::string_view text, int n, char separator, int bound, bool* ended) {
    const std::string source(text.substr(0, std::min(text.size(), text.find('\0'))));
    // Zero-filled and never smaller than one byte, so reading it back as a C string is well
    // defined even for a bound of 0.
    std::vector<char> buffer(static_cast<std::size_t>(std::max(bound, 1)));
    const int found = CStockUtil::GetField(source.c_str(), n, separator, buffer.data(), bound);
    if (ended != nullptr) {
        *ended = found != 0;
    }
    std::string field(buffer.data());
    // A cut may leave the lead byte of a character without its trail byte.
    std::size_t whole = 0;
    while (whole < field.size()) {
        // Steps over whole characters from the start, since a trail byte can look like a lead
        // byte. For 41 B0 A1 B0 it stops after three bytes and the lone B0 is dropped.
        const std::size_t step = platform::IsLeadByte(static_cast<unsigned char>(field[whole])) ? 2 : 1;
        if (whole + step > field.size()) {
            break;
        }
        whole += step;
    }
    field.resize(whole);
    return field;
}

// Empty, overlong or non-digit texts, "-1" included, give limit rather than 0, so the rows are
// still read and the caller's own stop decides. Callers without such a stop have to handle limit
// themselves.
int BoundedCount(std::string_view text, int limit) {
    // Nine digits at most, 999999999, fit in an int; a tenth could overflow the sum below.
    if (text.empty() || text.size() > 9) {
        return limit;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return limit;
        }
        value = value * 10 + (c - '0');
    }
    return std::min(value, limit);
}

// Session codes match in either case; anything else, such as a clock time, is returned unchanged.
// closing changes only the wording for "PM" and is set for screen 62.
std::string SessionTimeText(const std::string& time, bool closing) {
    if (EqualsNoCase(time, "AM")) {
        return "\xC0\xFC \xC0\xE5"; // 전 장
    }
    if (EqualsNoCase(time, "PM")) {
        return closing ? "\xC0\xE5\xC1\xBE\xB7\xE1" : "\xC8\xC4 \xC0\xE5"; // 장종료, 후 장
    }
    if (EqualsNoCase(time, "YM")) {
        return "\xC0\xFC \xC0\xCF"; // 전 일
    }
    return time;
}

// The words for "continued" and "end".
std::string MorePagesMark(bool more) {
    return more ? "\xB0\xE8\xBC\xD3" : "\xB3\xA1";
}

StockRecordFields ReadRecordFields(std::string_view body, int bound) {
    StockRecordFields f;
    f.text = BoundedField(body, 1, kFieldSeparator, bound);
    f.stamp = CStockUtil::FormatDateTime(BoundedField(body, 2, kFieldSeparator, bound));
    // present is true only when a separator follows the table within bound. A table cut short is
    // therefore dropped whole instead of being shown with a broken last row, while an empty but
    // closed one counts as present.
    f.table = BoundedField(body, 3, kFieldSeparator, bound, &f.present);
    return f;
}

// Splits at the first bar only: "a|b|c" gives "a" and "b|c", and a text without a bar comes back
// whole with an empty second part.
std::pair<std::string, std::string> TwoParts(const std::string& value) {
    const std::size_t bar = value.find('|');
    if (bar == std::string::npos) {
        return {value, std::string()};
    }
    return {value.substr(0, bar), value.substr(bar + 1)};
}

std::string Bracketed(const std::string& text) {
    return CStockUtil::PadField("(" + text + ")");
}

// Must agree with the switch in ParseQuoteScreen, whose default branch sends every admitted number
// above 45 to ParseMinute.
bool IsQuoteParseScreen(int screen) {
    return IsValueScreen(screen) || (screen >= 36 && screen <= 45) || screen == 51 ||
           (screen >= 56 && screen <= 58) || screen == 62 || screen == 75 || screen == 79;
}

void ParseQuoteScreen(const StockScreenInput& input, std::string_view record, CStockScreenSink& sink,
                      std::vector<StockRow>& balanced) {
    if (!IsQuoteParseScreen(input.screen)) {
        return;
    }
    const StockRecordParts r = CStockUtil::ReadRecord(record);
    sink.SetMorePages(r.more);
    if (IsValueScreen(input.screen)) {
        ParseValueScreen(input, r.body, r.more, sink);
        return;
    }
    switch (input.screen) {
    case 51:
        // Screens 51, 75 and 79 replace what is shown. The paged screens in the default branch
        // must not be reset here, or each page would wipe out the earlier ones.
        sink.ResetScreen();
        ParseQuote(input, r, sink);
        return;
    case 75:
        sink.ResetScreen();
        ParseBroker(input, r, sink);
        return;
    case 79:
        sink.ResetScreen();
        ParseKosdaq(input, r, sink);
        return;
    default:
        if (input.screen <= 45) {
            ParseLimit(input, r, sink, balanced);
        } else {
            ParseMinute(input, r, sink);
        }
    }
}

std::string LimitCountLine(int screen, int count) {
    std::string number = CStockUtil::FormatInt(count);
    // Pads on the right to four places, so 37 becomes "37  ". The test also keeps 4 - size, which
    // is unsigned, from wrapping round for longer numbers.
    if (number.size() < 4) {
        number.append(4 - number.size(), ' ');
    }
    // " 관리종목수 :  %-4s     종목" or " 감리종목수 :  %-4s     종목".
    const std::string lead = screen == 45 ? " \xB0\xA8\xB8\xAE" : " \xB0\xFC\xB8\xAE";
    return lead + "\xC1\xBE\xB8\xF1\xBC\xF6 :  " + number + "     \xC1\xBE\xB8\xF1";
}
