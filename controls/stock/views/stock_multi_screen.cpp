// stock_multi_screen.cpp: the multi-company view's record rules and text lines.
#include "controls/stock/views/stock_multi_screen.h"

#include "controls/stock/stock_strings.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/views/stock_quote_layout.h"
#include "controls/stock/views/stock_quote_parse.h"
#include "platform/text/cp949.h"

namespace {

// Turns one record into labelled rows, one list per company, and later builds the text lines by
// reading those rows back from the sink. Parsing and formatting share no other state, so the text
// shows what the lists hold at that moment. The item tables fix which row holds which value, and
// the line numbers in FormatMultiBlockLine rely on that order. Saving and printing use the same
// block lines and differ only in the empty slot between blocks.
constexpr char kFieldSeparator = '\x0B';
constexpr int kFieldBound = 1024;
constexpr int kRowBound = 150;
constexpr int kCellBound = 100;
// An item's value: the company code, record cell k, or cell k through ZeroIfEmpty.
constexpr int kCode = -1;
// Entries from 100 up mean cell number plus 100: kZero + 4 is cell 4 passed through ZeroIfEmpty.
// Plain cell numbers must therefore stay below 100.
constexpr int kZero = 100;

const std::vector<int> kPriceItems{1,         kCode,     0,         kZero + 2, kZero + 3, 10,
                                   kZero + 4, kZero + 5, kZero + 6, kZero + 7, kZero + 8, kZero + 9};
const std::vector<int> kQuoteItems{1,          kCode,     0,          kZero + 2, kZero + 3,  10,
                                   kZero + 4,  kZero + 5, kZero + 6,  kZero + 7, kZero + 11, kZero + 8,
                                   kZero + 12, kZero + 9, kZero + 13, kZero + 14};

std::string Cp(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}

} // namespace

bool IsMultiScreen(int screen) {
    return screen == 25 || screen == 53;
}

// A block is six head lines, the items from row 3 on and a closing rule: 6 + 9 + 1 = 16 for twelve
// items, 6 + 13 + 1 = 20 for sixteen. A longer item table needs a larger block.
int MultiBlockSize(int screen) {
    return screen == 53 ? 20 : 16;
}

// On screen 53, two blocks of 20 lines with an empty slot after each fill the 42 slots exactly.
int MultiSlotsPerPage(int screen) {
    return screen == 53 ? 42 : 48;
}

void ParseMultiScreen(int screen, std::string_view record, const std::vector<std::string>& companyLines,
                      CStockScreenSink& sink) {
    if (!IsMultiScreen(screen)) {
        return;
    }
    const auto [more, body] = CStockUtil::ReadRecord(record);
    sink.SetMorePages(more);
    sink.ResetScreen();
    bool ended = false;
    const std::string table = BoundedField(body, 3, kFieldSeparator, kFieldBound, &ended);
    // Paging is already updated and the lists are already reset here, so a record that fails this
    // test leaves them empty.
    if (!ended) {
        return;
    }
    const std::vector<int>& items = screen == 53 ? kQuoteItems : kPriceItems;
    // Label ids run on in item order, 4211 to 4222 for twelve items and 4231 to 4246 for sixteen,
    // so strings and item table must change together.
    const UINT firstLabel = screen == 53 ? 4231 : 4211;
    const int companies = std::min(static_cast<int>(companyLines.size()), kStockMaxLists);
    for (int i = 0; i < companies; ++i) {
        const std::string row = BoundedField(table, i + 1, '|', kRowBound);
        for (std::size_t item = 0; item < items.size(); ++item) {
            const int source = items[item];
            std::string value;
            if (source == kCode) {
                value = CStockUtil::GetLineCode(companyLines[static_cast<std::size_t>(i)]);
            } else if (source >= kZero) {
                value = CStockUtil::ZeroIfEmpty(BoundedField(row, source - kZero, '_', kCellBound));
            } else {
                value = BoundedField(row, source, '_', kCellBound);
            }
            // Label in column 0, value in column 1; the text lines read both back from these
            // columns.
            sink.AddRow(i, {LoadStockString(firstLabel + static_cast<UINT>(item)), value});
        }
        sink.SetCurrentRow(i, 3);
    }
}

std::string FormatMultiBlockLine(int screen, int j, int company, const CStockScreenSink& view) {
    static const std::string title = Cp("[복수종목 현재가]");
    static const std::string rule = Cp("─────────────────");
    static const std::string doubleRule = Cp("〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓〓");
    static const std::string itemLabel = Cp("종목 : ");
    static const std::string codeLabel = Cp("기업체코드 : ");
    const int block = MultiBlockSize(screen);
    const auto value = [&](int row) { return view.ItemText(company, row, 1); };
    if (j < 0 || j >= block) {
        return {};
    }
    switch (j) {
    case 0:
        // Later companies get an empty line here instead of the title, which keeps all blocks
        // equally long for the division in FormatMultiLine.
        return company == 0 ? title : std::string();
    case 1:
        return " ";
    case 2:
        return rule;
    case 3:
        return itemLabel + value(0);
    case 4:
        return codeLabel + value(1) + "  " + value(2);
    case 5:
        return doubleRule;
    default:
        break;
    }
    if (j == block - 1) {
        return rule;
    }
    return FormatTexts("%-16s : %s", {view.ItemText(company, j - 3, 0), value(j - 3)});
}

int MultiLineCount(int screen, int companies) {
    return companies * MultiBlockSize(screen);
}

std::string FormatMultiLine(int screen, int i, const CStockScreenSink& view) {
    const int block = MultiBlockSize(screen);
    return i < 0 ? std::string() : FormatMultiBlockLine(screen, i % block, i / block, view);
}

// Two companies on screen 25 take 2 * 17 - 1 = 33 slots: slot 16 is the empty one and slot 17
// begins company 1.
int MultiSlotCount(int screen, int companies) {
    return companies <= 0 ? 0 : companies * (MultiBlockSize(screen) + 1) - 1;
}

std::string FormatMultiSlot(int screen, int slot, const CStockScreenSink& view) {
    const int stride = MultiBlockSize(screen) + 1;
    const int line = slot % stride;
    return slot < 0 || line == stride - 1 ? std::string()
                                          : FormatMultiBlockLine(screen, line, slot / stride, view);
}
