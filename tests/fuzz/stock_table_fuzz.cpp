// stock_table_fuzz.cpp: the record rules and text lines of table view B's twenty-five screens, the
// industry-index view (screen 31) and the multi-company view (screens 25 and 53): any records in a
// row on one of these screens, through a recording sink. Rows keep their column count, no cell
// outgrows its bound, a record adds at most a field's worth of rows, and every text line can be made.
#include "controls/stock/screens/stock_table_lines.h"
#include "controls/stock/screens/stock_table_screens.h"
#include "controls/stock/tests/recording_screen_sink.h"
#include "controls/stock/views/stock_industry_screen.h"
#include "controls/stock/views/stock_multi_screen.h"
#include "controls/stock/views/stock_table_layout.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kScreens[] = {22, 26, 27, 28, 32, 82, 81, 48, 49, 50, 52, 54, 55, 59,
                            60, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 31, 25, 53};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int screen = kScreens[data[0] % std::size(kScreens)];
    // The second byte picks the page number before the first record and the sink's lists.
    const int companies = data[1] % 5;
    const std::vector<std::string> names(static_cast<std::size_t>(data[1] % 40), "S");
    const std::vector<std::string> lines(static_cast<std::size_t>(companies), "A005930 1 005930");
    RecordingScreenSink sink(screen, FormatTableHeader, TableResetTexts);
    sink.ResetScreen();
    sink.page = 1 + data[1] % 3;
    StockTableInput input;
    input.screen = screen;
    input.companyLine = "A005930 1 005930";
    const std::string stream(reinterpret_cast<const char*>(data) + 2, size - 2);
    for (std::size_t at = 0; at <= stream.size();) {
        const std::size_t end = std::min(stream.find('\r', at), stream.size());
        const std::string_view record = std::string_view(stream).substr(at, end - at);
        std::size_t before = 0;
        for (const auto& list : sink.rows) {
            before += list.size();
        }
        if (screen == 31) {
            ParseIndustryScreen(record, names, sink);
        } else if (IsMultiScreen(screen)) {
            ParseMultiScreen(screen, record, lines, sink);
        } else {
            input.page = sink.page;
            ParseTableScreen(input, record, sink);
        }
        std::size_t after = 0;
        for (const auto& list : sink.rows) {
            after += list.size();
        }
        // A record adds at most a field's worth of rows (screen 68's count beyond its rows included).
        Check(after <= before + 2000);
        at = end + 1;
    }
    const std::size_t columns = TableColumnsOf(screen).titles.size();
    for (const auto& list : sink.rows) {
        for (const auto& row : list) {
            Check(columns == 0 || row.size() + 1 == columns);
            for (const auto& cell : row) {
                Check(cell.size() <= 255);
            }
        }
    }
    Check(sink.headerTexts.size() <= 20);
    if (screen == 31) {
        for (int i = 0; i < IndustryLineCount(sink); ++i) {
            FormatIndustryLine(i, sink);
        }
    } else if (IsMultiScreen(screen)) {
        for (int i = 0; i < MultiSlotCount(screen, companies); ++i) {
            FormatMultiSlot(screen, i, sink);
        }
    } else {
        const int count = TableLineCount(screen, sink);
        Check(count >= 6);
        for (int i = 0; i < count; ++i) {
            FormatTableLine(screen, i, sink);
        }
    }
    return 0;
}
