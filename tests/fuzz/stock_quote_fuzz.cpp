// stock_quote_fuzz.cpp: list view A's record rules: any record on screens 42 to 45 and 75; limit rows
// always have four cells and a name, no cell outgrows its bound, the header has its texts, and the
// broker screen's summary has its seven rows whenever the table was found.
// (A lone lead byte may come from the record itself, so cuts on whole characters are the unit tests'.)
#include "controls/stock/views/stock_quote_parse.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string record(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 5 == 4) {
        const StockBrokerUpdate broker = ParseBrokerScreen(record, "A005930");
        if ((broker.tableFound && broker.summary.size() != 7) || broker.rows.size() > 1500) {
            std::abort();
        }
        for (const auto& row : broker.rows) {
            for (const auto& cell : row) {
                if (cell.size() > 99) {
                    std::abort();
                }
            }
        }
        return 0;
    }
    const int screen = 42 + data[0] % 5;
    const StockScreenUpdate update = ParseLimitScreen(screen, record);
    for (const auto& row : update.rows) {
        if (row.size() != 4 || row[0].empty()) {
            std::abort();
        }
        for (const auto& cell : row) {
            if (cell.size() > 49) {
                std::abort();
            }
        }
    }
    if (!update.header || update.header->size() != (screen >= 44 ? 4u : 3u)) {
        std::abort();
    }
    return 0;
}
