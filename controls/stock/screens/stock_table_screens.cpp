// stock_table_screens.cpp: view B's record rules. Every parse begins alike: the first-row skip read
// from the page number, the more-pages flag into the paging state, fields 1 and 2, the header where
// it needs no table, then the table in field 3, used only when its separator lies within the
// screen's field bound.
#include "controls/stock/screens/stock_table_screens.h"

#include "controls/stock/stock_strings.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"
#include "controls/stock/views/stock_table_layout.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <climits>

namespace {

// The usual bound for a sub-field. Screens 66 and 69 set their own, larger ones.
constexpr int kSubBound = 256;

// CountFirst has the row count in sub-field 0 and rows from 1; LeadValue has a value in sub-field
// 0, the count in 1 and rows from 2. Only the default branch of ParseTableScreen consults this;
// the screens with their own readers do not.
enum class Layout { CountFirst, LeadValue };
// Step4 writes the header before the table is looked at, so it appears even when the table is
// missing. Step6 waits for values taken from the table, so without a table no header is written.
enum class HeaderAt { Step4, Step6 };

// Cell treatments, one letter per column: a as sent, s strip, z zero, d date, r "0.0" when empty,
// p in parentheses, w strip and padded to 25.
struct TableRule {
    int screen;
    int fieldBound;
    int subBound;
    int cellBound;
    Layout layout;
    // Takes effect only when the page number is above 1; the first page keeps its first row.
    bool skipFirst;
    HeaderAt header;
    bool selectOnly; // step 8 only selects the current row
    bool highlight;  // the add-row sets the list's highlight flag
    // When false, the count alone decides how many rows are added, and missing rows come out as
    // empty ones.
    bool ends;       // an empty cell 0 ends the rows
    // The length of this string is also the number of columns ReadRow produces. It is empty on
    // screens 32, 63 and 65, whose readers build their rows without ReadRow.
    const char* treat;
    // When given, it needs an entry for each letter of treat. On screen 52 column 4 shows record
    // cell 6 and column 7 shows cell 5.
    std::vector<int> order; // the record cell of each column; empty: in order
};

// Looked up by the number TableScreenOf returns, so the stored numbers 81 and 82 have no entries
// here. Cell bounds, treatments and orders belong to the record's format, while the matching print
// formats sit in stock_table_lines.cpp; a change in the number of columns touches both.
const TableRule kRules[] = {
    {22, 1024, kSubBound, 256, Layout::LeadValue, true, HeaderAt::Step6, false, false, true, "azzzzz", {}},
    {26, 1500, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, false, false, true, "szzzzzz", {}},
    {27, 1500, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, false, false, true, "szzzzzz", {}},
    {28, 1500, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, false, false, true, "szzzzzz", {}},
    {32, 1024, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, true, true, false, "", {}},
    {46,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     true,
     "sazdradz",
     {}},
    {47, 1500, kSubBound, 100, Layout::LeadValue, false, HeaderAt::Step6, false, true, true, "szzzz", {}},
    {48, 2000, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, false, true, true, "szzzzzzz", {}},
    {49, 1024, kSubBound, 100, Layout::LeadValue, false, HeaderAt::Step6, true, false, true, "ssszzz", {}},
    {50, 1500, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, false, false, true, "awzzzzz", {}},
    {52,
     1024,
     kSubBound,
     256,
     Layout::LeadValue,
     true,
     HeaderAt::Step4,
     false,
     false,
     true,
     "azzzzzzz",
     {0, 1, 2, 3, 6, 4, 7, 5}},
    {54,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     true,
     "szzzzzzz",
     {0, 1, 2, 4, 6, 5, 7, 3}},
    {55,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     true,
     "szzzzzzz",
     {0, 1, 2, 4, 6, 5, 7, 3}},
    {59,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     true,
     "szzzzzzzz",
     {}},
    {60,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     true,
     "szzzzzzzz",
     {}},
    {63, 1024, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, true, true, false, "", {}},
    {64,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     true,
     "szzzzzzzz",
     {0, 1, 2, 3, 4, 8, 5, 6, 7}},
    {65, 1500, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step6, true, false, false, "", {}},
    {66, 2100, 1500, 100, Layout::CountFirst, false, HeaderAt::Step6, false, false, true, "szzzzzzzzz", {}},
    {67, 1500, kSubBound, 100, Layout::LeadValue, false, HeaderAt::Step6, false, false, true, "szzz", {}},
    {68,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     false,
     false,
     "azzzzzz",
     {}},
    {69, 2000, 300, 150, Layout::CountFirst, true, HeaderAt::Step6, false, false, false, "azzzzzz", {}},
    {70,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     true,
     true,
     "szpzpzzzz",
     {}},
    {71,
     2000,
     kSubBound,
     100,
     Layout::CountFirst,
     false,
     HeaderAt::Step4,
     false,
     true,
     true,
     "szpzpzzzz",
     {}},
    {72, 2000, kSubBound, 100, Layout::CountFirst, false, HeaderAt::Step4, false, false, true, "azzzzzz", {}},
};

const TableRule* FindRule(int screen) {
    const auto* found = std::find_if(std::begin(kRules), std::end(kRules),
                                     [screen](const TableRule& rule) { return rule.screen == screen; });
    return found == std::end(kRules) ? nullptr : found;
}

std::string Cp(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

// What every parse has read before the table.
struct Context {
    // Both pointers are borrowed and hold only while ParseTableScreen runs.
    const StockTableInput* input;
    const TableRule* rule;
    std::string mark; // the continuation text
    std::string bracket;
    std::string time;
    // Empty until the default branch of ParseTableScreen fills it, so a header written at Step4
    // cannot show it.
    std::string lead; // the lead value, where the screen shows one
};

std::string Treat(char how, std::string cell) {
    switch (how) {
    case 's':
        return CStockUtil::StripNewlines(cell);
    case 'z':
        return CStockUtil::ZeroIfEmpty(cell);
    case 'd':
        return CStockUtil::FormatShortDate(cell);
    case 'r':
        return cell.empty() ? std::string("0.0") : cell;
    case 'p':
        // An empty cell still gets its parentheses and becomes "()".
        return "(" + cell + ")";
    case 'w': {
        std::string text = CStockUtil::StripNewlines(cell);
        // Counts bytes: a name of five Hangul syllables is 10 bytes and gets 15 spaces. Longer
        // text is left uncut.
        if (text.size() < 25) {
            text.append(25 - text.size(), ' ');
        }
        return text;
    }
    // Covers 'a' and also any letter not listed above.
    default:
        return cell;
    }
}

// "AM" 전장, "PM" 후장 (any letter case); any other text as sent.
std::string TradingPeriod(const std::string& text) {
    // The upper-case copy serves only the comparison. In CP949 the second byte of a character can
    // fall in the range a to z, so the copy may garble Korean text; that is why the original is
    // returned at the end.
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    if (upper == "AM") {
        return Cp("전장");
    }
    if (upper == "PM") {
        return Cp("후장");
    }
    return text;
}

// The order of the values is the order in which the sink's header takes them, so it differs by
// screen. Screens 65, 66 and 69 do not come here, as their readers call SetHeader themselves.
std::vector<std::string> HeaderValues(const Context& c) {
    const StockTableInput& in = *c.input;
    switch (c.rule->screen) {
    case 22:
        // Only a lead value beginning with '1' selects the first text; an empty lead value gives
        // the second.
        return {in.companyLine,
                "[" + Cp(!c.lead.empty() && c.lead[0] == '1' ? "비전산종목" : "전산종목") + "]", c.time,
                c.bracket};
    case 26:
        return {in.priceLine, c.time, c.bracket, c.mark};
    case 27:
        return {in.sectorLine, c.time, c.bracket, c.mark};
    case 28:
        return {in.groupLine, c.time, c.bracket, c.mark};
    case 32:
    case 63:
        return {c.time, c.bracket};
    case 47:
        // The lead value of this screen is a date and goes last, in short form.
        return {c.time, c.bracket, c.mark, CStockUtil::FormatShortDate(c.lead)};
    case 49:
        return {c.time, c.bracket, c.lead};
    case 52:
    case 68:
        return {in.companyLine, c.time, c.bracket, c.mark};
    case 54:
    case 55:
        return {c.time, c.bracket, c.mark, "0"};
    case 67:
        return {in.companyLine, c.lead, c.time, c.bracket, c.mark};
    default:
        return {c.time, c.bracket, c.mark};
    }
}

// Step 8.
void FinishRows(const TableRule& rule, CStockScreenSink& sink) {
    // The two steps skipped by selectOnly lie on either side of the selection, hence two tests of
    // the same flag.
    if (!rule.selectOnly) {
        sink.EnsureRowsVisible(kStockLeftList);
    }
    sink.SelectCurrentRow(kStockLeftList);
    if (!rule.selectOnly) {
        sink.HideHorizontalScrollBar(kStockLeftList);
    }
}

void AddRow(const TableRule& rule, CStockScreenSink& sink, const StockRow& cells) {
    // Set again before each row, ahead of the add it applies to.
    if (rule.highlight) {
        sink.SetHighlight(kStockLeftList);
    }
    sink.AddRow(kStockLeftList, cells);
}

// One row of the screen's columns from a row sub-field whose cells are split at separator; false when
// its cell 0 ends the rows.
bool ReadRow(const TableRule& rule, const std::string& line, char separator, StockRow& cells) {
    const int columns = static_cast<int>(std::char_traits<char>::length(rule.treat));
    // The caller hands in the same row for each call, so the previous row's cells must go first.
    cells.clear();
    for (int column = 0; column < columns; ++column) {
        // Maps the list column to the record cell; the treatment is chosen by the list column, not
        // by the record cell.
        const int at = rule.order.empty() ? column : rule.order[static_cast<std::size_t>(column)];
        cells.push_back(Treat(rule.treat[column], BoundedField(line, at, separator, rule.cellBound)));
    }
    // Tests the cell after its treatment, so column 0 needs one that leaves an empty cell empty;
    // 'z' or 'p' there would keep the rows from ending. The cells are filled even when the result
    // is false, and the caller must drop them. A rule with an empty treat must have ends false,
    // since it has no cell 0.
    return !(rule.ends && cells[0].empty());
}

// The table after its next bar (empty when it has none).
std::string_view AfterBar(std::string_view rest) {
    const std::size_t bar = rest.find('|');
    return bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
}

// Rows first to count - 1 of the table, row i in sub-field base + i. The table is walked once from
// the front: each row is read as sub-field 0 of the rest, cut after its bar.
void ReadRows(const TableRule& rule, const std::string& table, int base, int first, int count,
              CStockScreenSink& sink) {
    // A view into table, moved forward without copying the text.
    std::string_view rest(table);
    // Passes the sub-fields before the first wanted row. On screen 69 a later page has base 3 and
    // first 1, so four are passed and reading starts at sub-field 4, which is row 1.
    for (int skipped = 0; skipped < base + first && !rest.empty(); ++skipped) {
        rest = AfterBar(rest);
    }
    StockRow cells;
    // The count includes the skipped row: a count of 20 with first 1 adds at most 19 rows.
    for (int row = first; row < count; ++row) {
        const std::size_t bar = rest.find('|');
        // The bar is kept so that BoundedField meets the sub-field's separator just as it would in
        // the full table. A last row without a bar is passed as it is.
        const std::string_view line = bar == std::string_view::npos ? rest : rest.substr(0, bar + 1);
        if (!ReadRow(rule, BoundedField(line, 0, '|', rule.subBound), '_', cells)) {
            break;
        }
        AddRow(rule, sink, cells);
        // Once the last bar is passed, rest stays empty. Rules with ends then stop at the next
        // row, while screens 68 and 69 go on to their count.
        rest = AfterBar(rest);
    }
}

// Screens 32 and 63: every time row becomes a column; item k takes record cell item[k] of each.
void ReadSideways(const Context& c, const std::string& table, CStockScreenSink& sink) {
    const TableRule& rule = *c.rule;
    const bool early = rule.screen == 32;
    // Record cell for each list row of screen 32: row 5 shows cell 8 and row 7 shows cell 5. Cell
    // 7 is not shown.
    static const std::vector<int> items32{0, 1, 2, 3, 4, 8, 9, 5, 6, 10, 11};
    // These must equal the fixed row counts of screens 32 and 63 in stock_table_lines.cpp, or the
    // printed lines would miss rows or ask for rows that are not there.
    const int itemCount = early ? 11 : 12;
    const int percentItem = early ? 8 : 6;
    // The row labels are consecutive string ids, 4251 to 4261 for screen 32 and 4296 to 4307 for
    // screen 63, so the order of the strings has to follow the order of the items.
    const UINT firstLabel = early ? 4251 : 4296;
    // Only the first six time rows reach the list.
    const int times = std::clamp(DecimalCount(BoundedField(table, 0, '|', rule.subBound), INT_MAX / 2), 0, 6);
    for (int item = 0; item < itemCount; ++item) {
        StockRow cells{LoadStockString(firstLabel + static_cast<UINT>(item))};
        // Sub-field 0 holds the count, so time row j is sub-field j and also list column j. With
        // four time rows, columns 1 to 4 are filled and 5 and 6 remain empty.
        for (int j = 1; j <= times; ++j) {
            const int at = early ? items32[static_cast<std::size_t>(item)] : item;
            std::string value = CStockUtil::ZeroIfEmpty(
                BoundedField(BoundedField(table, j, '|', rule.subBound), at, '_', rule.cellBound));
            // Added after the empty cell has been replaced, so a missing value still shows a
            // percent sign.
            if (item == percentItem) {
                value += '%';
            }
            cells.push_back(std::move(value));
        }
        // Time columns the record did not fill stay empty.
        cells.resize(7);
        AddRow(rule, sink, cells);
    }
}

// Screens 65 and 66: index, change, volume and trading period from sub-fields 0 to 3.
struct LeadQuote {
    std::string index;
    std::string change;
    std::string volume;
    std::string period;
};

LeadQuote ReadLeadQuote(const TableRule& rule, const std::string& table) {
    const auto sub = [&](int n) { return BoundedField(table, n, '|', rule.subBound); };
    // The index and the change fall back to "0.0", while the volume uses the plain zero of
    // ZeroIfEmpty.
    const auto orZero = [](std::string text) { return text.empty() ? std::string("0.0") : text; };
    return {orZero(sub(0)), orZero(sub(1)), CStockUtil::ZeroIfEmpty(sub(2)), TradingPeriod(sub(3))};
}

void ReadFutures(const Context& c, const std::string& table, CStockScreenSink& sink) {
    const TableRule& rule = *c.rule;
    const LeadQuote lead = ReadLeadQuote(rule, table);
    // Written here because the header needs the lead values; the rule says Step6, so
    // ParseTableScreen has not written one yet.
    sink.SetHeader({c.time, c.bracket, lead.period, lead.index, lead.change, lead.volume});
    // Only the first four contracts reach the list.
    const int contracts =
        std::clamp(DecimalCount(BoundedField(table, 4, '|', rule.subBound), INT_MAX / 2), 0, 4);
    // Eleven list rows, one for each item, matching the fixed row count of screen 65's print
    // layout. Labels are string ids 4311 to 4321.
    for (int r = 0; r <= 10; ++r) {
        StockRow cells{LoadStockString(4311 + static_cast<UINT>(r))};
        for (int k = 0; k < contracts; ++k) {
            // Sub-field 5 + k is contract k, and its cell r goes into list row r, so contracts
            // become columns. With two contracts, columns 3 and 4 are left empty by the resize to
            // five cells.
            cells.push_back(CStockUtil::ZeroIfEmpty(
                BoundedField(BoundedField(table, 5 + k, '|', rule.subBound), r, '_', rule.cellBound)));
        }
        cells.resize(5);
        sink.AddRow(kStockLeftList, cells);
    }
}

void ReadOptions(const Context& c, const std::string& table, CStockScreenSink& sink) {
    const TableRule& rule = *c.rule;
    const LeadQuote lead = ReadLeadQuote(rule, table);
    // Sub-field 4 is a list of its own split by '_': a count, then that many months. "2_A_B"
    // becomes "A B" in the header.
    const std::string monthsField = BoundedField(table, 4, '|', rule.subBound);
    const int months = std::clamp(DecimalCount(BoundedField(monthsField, 0, '_', kSubBound), rule.subBound),
                                  0, rule.subBound);
    std::string monthsText;
    for (int m = 1; m <= months; ++m) {
        monthsText += (m > 1 ? " " : "") + BoundedField(monthsField, m, '_', kSubBound);
    }
    sink.SetHeader(
        {c.time, c.bracket, c.mark, lead.index, lead.change, lead.volume, monthsText, lead.period});
    // All rows sit inside this one sub-field, which is why the screen's sub-field bound is 1500.
    // Within it '_' separates the rows, item 0 is their count, and '$' separates the cells of a
    // row.
    const std::string rows = BoundedField(table, 5, '|', rule.subBound);
    const int count = DecimalCount(BoundedField(rows, 0, '_', kSubBound), rule.subBound);
    StockRow cells;
    // Rows start at 1 because item 0 is the count. A zero or negative count adds nothing, and an
    // empty cell 0 stops the loop before a count that is too high does.
    for (int row = 1; row <= count; ++row) {
        if (!ReadRow(rule, BoundedField(rows, row, '_', kSubBound), '$', cells)) {
            break;
        }
        AddRow(rule, sink, cells);
    }
}

void ReadForeignLimit(const Context& c, const std::string& table, int first, CStockScreenSink& sink) {
    const TableRule& rule = *c.rule;
    // Sub-fields 0 and 1 go into the header, 2 is the row count, and the rows start at 3, the base
    // given to ReadRows.
    const auto sub = [&](int n) { return BoundedField(table, n, '|', rule.subBound); };
    sink.SetHeader({c.input->companyLine, CStockUtil::ZeroIfEmpty(sub(0)), CStockUtil::ZeroIfEmpty(sub(1)),
                    c.time, c.bracket, c.mark});
    // No cell ends these rows: a count beyond the rows adds empty ones, never more than the field holds.
    ReadRows(rule, table, 3, first, std::min(DecimalCount(sub(2), rule.fieldBound), rule.fieldBound), sink);
}

} // namespace

// Does not fail: text without digits gives 0, and reading stops at the first other character, so
// "12a" gives 12. limit must not be negative.
int DecimalCount(std::string_view text, int limit) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Held to the limit after each digit, so a long run of digits cannot overflow. With limit
        // 256, "3000" goes 3, 30, 256, 256.
        value = std::min<long long>(value * 10 + (text[at] - '0'), limit);
    }
    return static_cast<int>(negative ? -value : value);
}

std::string TableCountLine(int screen, int count) {
    std::string number = std::to_string(count);
    // Padded on the right to four places, so the word after the number stays in the same column up
    // to 9999: 37 is followed by two extra spaces.
    if (number.size() < 4) {
        number.append(4 - number.size(), ' ');
    }
    return Cp(screen == 55 ? " 하한가 종목수 :  " : " 상한가 종목수 :  ") + number + "     " + Cp("종목");
}

// Adds to what the sink already holds: rows are appended and the list is not cleared here, so a
// caller wanting an empty list has to clear it first.
void ParseTableScreen(const StockTableInput& input, std::string_view record, CStockScreenSink& sink) {
    const TableRule* rule = FindRule(TableScreenOf(input.screen));
    if (rule == nullptr) {
        return;
    }
    const int first = rule->skipFirst && input.page > 1 ? 1 : 0;
    const auto [more, body] = CStockUtil::ReadRecord(record);
    // Set before the table is checked, so the paging state follows the record even when no rows
    // come from it.
    sink.SetMorePages(more);

    const StockRecordFields f = ReadRecordFields(body, rule->fieldBound);
    Context c{&input, rule, MorePagesMark(more), f.text, f.stamp, {}};
    if (rule->header == HeaderAt::Step4) {
        sink.SetHeader(HeaderValues(c));
    }
    // Without a usable table the list and its selection stay as they were, and FinishRows is not
    // run.
    if (!f.present) {
        return;
    }
    const std::string& table = f.table;
    switch (rule->screen) {
    case 32:
    case 63:
        ReadSideways(c, table, sink);
        break;
    case 65:
        ReadFutures(c, table, sink);
        break;
    case 66:
        ReadOptions(c, table, sink);
        break;
    case 69:
        ReadForeignLimit(c, table, first, sink);
        break;
    default: {
        const bool lead = rule->layout == Layout::LeadValue;
        // Has to come before the Step6 header, which shows this value on screens 22, 47, 49 and
        // 67.
        c.lead = lead ? BoundedField(table, 0, '|', rule->subBound) : std::string();
        if (rule->header == HeaderAt::Step6) {
            sink.SetHeader(HeaderValues(c));
        }
        // A count beyond the rows adds empty ones on screen 68: never more than the field holds.
        const int count =
            std::min(DecimalCount(BoundedField(table, lead ? 1 : 0, '|', rule->subBound), rule->fieldBound),
                     rule->fieldBound);
        // The base is the sub-field after the count: 2 when a lead value precedes it, otherwise 1.
        ReadRows(*rule, table, lead ? 2 : 1, first, count, sink);
        if (rule->screen == 54 || rule->screen == 55) {
            // Uses the list's own row count, not the record's. Rows cut off by an empty cell 0 are
            // therefore not counted, and rows already in the list from earlier records are.
            sink.ReplaceHeaderLine(2, TableCountLine(rule->screen, sink.RowCount(kStockLeftList)));
        }
    }
    }
    FinishRows(*rule, sink);
}
