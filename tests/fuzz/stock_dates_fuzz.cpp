// stock_dates_fuzz.cpp: the code-date record ("S-SCD") and the arrived-file answers of the stock
// control: any body and length field, against a program folder without files; dates kept for later
// never exceed their 19 characters, and no name outside the five code files is ever taken.
#include "controls/stock/stock_profile.h"
#include "controls/stock/stock_util.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct MapProfile : CStockProfile {
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const override {
        const auto found = values.find(section + "/" + key);
        return found == values.end() ? defaultValue : found->second;
    }
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override {
        values[section + "/" + key] = value;
        return true;
    }
    std::map<std::string, std::string> values{{"Date/StockCode", "19990101000000"}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CStockUtil util;
    util.SetProgramFolder("/nonexistent-stock-fuzz");
    MapProfile profile;
    std::array<bool, kCodeFileCount> flags{true, true, true, true, true};
    std::array<std::optional<std::string>, kCodeFileCount> pending;
    util.CheckCodeDates(profile, input, CStockUtil::GetRecordLength(input), flags, pending);
    util.CheckCodeDates(profile, "S-SCD0000000000" + input, static_cast<long>(input.size()), flags, pending);
    for (const auto& date : pending) {
        if (date && date->size() > 19) {
            std::abort();
        }
    }
    const std::string path = CStockUtil::Field(input, 1, '|');
    if (const auto file = CStockUtil::ArrivedCodeFile(path)) {
        if (*file >= kCodeFileCount) {
            std::abort();
        }
    }
    return 0;
}
