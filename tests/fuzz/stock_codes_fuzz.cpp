// stock_codes_fuzz.cpp: a code file of any bytes (long lines, NULs, broken CP949) read as the stock
// control reads it, its lines looked up and formatted, and a typed text (the input's last line)
// checked by Enter for every input kind; plus the formatting routines on the same text.
#include "controls/stock/stock_input_check.h"
#include "controls/stock/stock_requests.h"
#include "controls/stock/stock_util.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.rfind('\n');
    const std::string file = cut == std::string::npos ? input : input.substr(0, cut);
    const std::string typed = cut == std::string::npos ? std::string() : input.substr(cut + 1, 100);
    const std::vector<std::string> lines = CStockUtil::ParseCodeLines(file);
    for (const std::string& line : lines) {
        if (line.empty() || line.size() > 99) {
            std::abort();
        }
        for (const int kind : {1, 2, 3, 4, 8}) {
            CStockUtil::GetLineName(line, kind);
            CStockUtil::FormatCodeLine(line, kind, true);
            CStockUtil::MatchToken(line, typed, kind);
        }
    }
    for (int kind = 0; kind <= 11; ++kind) {
        for (const int step : {0, 9}) {
            const StockInputResult result = CheckStockInput(kind, step, typed, lines, (size & 1) != 0);
            if (result.companies.size() > 4) {
                std::abort();
            }
            CStockSelections selections;
            selections.company.Set(result.line);
            selections.sectorLine = result.line;
            selections.sectorTime = result.text;
            selections.sectorTimeSet = true;
            if (const auto parameter = ScreenParameter(kind, selections)) {
                BuildStockFrame("S-RST", ScreenRequestBody(21, *parameter, 1));
            }
        }
    }
    CStockUtil::FormatDateTime(typed);
    CStockUtil::FormatThousands(CStockUtil::ParseNumber(typed));
    CStockUtil::FormatShortDate(typed);
    CStockUtil::StripDatePrefix(typed);
    CStockUtil::FormatMonthDay(typed);
    CStockUtil::TrimZeros(typed);
    CStockUtil::PadField(typed);
    return 0;
}
