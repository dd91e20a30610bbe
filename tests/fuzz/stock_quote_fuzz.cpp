// stock_quote_fuzz.cpp: list view A's record rules and text lines: any record on each of the screens
// 21, 23 (80), 29, 33, 35 to 45, 51, 56 to 58, 62, 75 and 79 (a few records in a row, so pages
// append, re-balance and alternate between the lists),
// through a recording sink. Rows always have their cells, no cell outgrows its bound, the header
// has its texts, and every text line of the result can be made.
// (A lone lead byte may come from the record itself, so cuts on whole characters are the unit tests'.)
#include "controls/stock/tests/recording_screen_sink.h"
#include "controls/stock/views/stock_quote_lines.h"
#include "controls/stock/views/stock_quote_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kScreens[] = {42, 43, 44, 45, 51, 56, 57, 58, 62, 75, 79,
                            21, 80, 29, 33, 35, 36, 37, 38, 39, 40, 41};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int screen = kScreens[data[0] % std::size(kScreens)];
    StockScreenInput input;
    input.screen = screen;
    input.companyCode = "A005930";
    input.sectorName = [](std::string_view code) { return std::string(code); };
    input.companyLine = "A005930 1 005930";
    input.sectorNames = std::vector<std::string>(25, "S");
    RecordingScreenSink sink(screen);
    // As the control does when the screen starts.
    sink.ResetScreen();
    std::vector<StockRow> balanced;
    // Records separated by CR, as the control cuts them.
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t at = 0; at <= stream.size();) {
        const std::size_t end = std::min(stream.find('\r', at), stream.size());
        input.page = sink.page;
        ParseQuoteScreen(input, std::string_view(stream).substr(at, end - at), sink, balanced);
        at = end + 1;
    }
    Check(!sink.headerTexts.empty() && sink.headerTexts.size() <= 21);
    for (const auto& side : sink.rows) {
        for (const auto& row : side) {
            Check(row.size() >= 2 && row.size() <= 6);
            for (const auto& cell : row) {
                Check(cell.size() <= 255);
            }
        }
    }
    StockMinuteLayout layout;
    const int count = QuoteLineCount(screen, sink);
    Check(count >= 6);
    for (int i = 0; i < count; ++i) {
        FormatQuoteLine(screen, i, sink, layout);
    }
    return 0;
}
