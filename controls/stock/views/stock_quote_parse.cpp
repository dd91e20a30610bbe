// stock_quote_parse.cpp: list view A's record rules.
#include "controls/stock/views/stock_quote_parse.h"

#include "controls/stock/stock_util.h"
#include "platform/text/cp949.h"

#include <utility>
#include <vector>

namespace {

constexpr char kFieldSeparator = '\x0B';
constexpr int kLimitFieldBound = 1500;
constexpr int kLimitSubBound = 100;
constexpr int kLimitCellBound = 50;
// More rows than a 1,500-byte table can carry read as the rows present.
constexpr int kMaxRows = kLimitFieldBound;

constexpr int kBrokerFieldBound = 1500;
constexpr int kBrokerSubBound = 256;
constexpr int kBrokerCellBound = 100;
constexpr int kBrokerCountAt = 7;

// The trade summary's captions with the sub-field each value comes from.
struct SummaryRow {
    const char* caption;
    int subField;
};
constexpr SummaryRow kTradeSummary[] = {
    {"\xC7\xF6 \xC0\xE7 \xB0\xA1", 0},       {"\xC0\xFC\xC0\xCF\xB4\xEB\xBA\xF1", 1},
    {"\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1", 2}, {"\xB8\xC5\xB5\xB5\xC8\xA3\xB0\xA1\xC0\xDC\xB7\xAE", 4},
    {"\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1", 3}, {"\xB8\xC5\xBC\xF6\xC8\xA3\xB0\xA1\xC0\xDC\xB7\xAE", 5},
    {"\xB0\xC5 \xB7\xA1 \xB7\xAE", 6},
};

// Screen fields 1 and 2 of a record: field 1 and the formatted stamp.
std::pair<std::string, std::string> NameAndStamp(std::string_view body, int bound) {
    return {BoundedField(body, 1, kFieldSeparator, bound),
            CStockUtil::FormatDateTime(BoundedField(body, 2, kFieldSeparator, bound))};
}

} // namespace

std::string BoundedField(std::string_view text, int n, char separator, int bound, bool* ended) {
    const std::string source(text.substr(0, std::min(text.size(), text.find('\0'))));
    std::vector<char> buffer(static_cast<std::size_t>(std::max(bound, 1)));
    const int found = CStockUtil::GetField(source.c_str(), n, separator, buffer.data(), bound);
    if (ended != nullptr) {
        *ended = found != 0;
    }
    std::string field(buffer.data());
    // A cut may leave the lead byte of a character without its trail byte.
    std::size_t whole = 0;
    while (whole < field.size()) {
        const std::size_t step = platform::IsLeadByte(static_cast<unsigned char>(field[whole])) ? 2 : 1;
        if (whole + step > field.size()) {
            break;
        }
        whole += step;
    }
    field.resize(whole);
    return field;
}

int BoundedCount(std::string_view text, int limit) {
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

std::string MorePagesMark(bool more) {
    return more ? "\xB0\xE8\xBC\xD3" : "\xB3\xA1";
}

StockScreenUpdate ParseLimitScreen(int screen, std::string_view record) {
    StockScreenUpdate update;
    update.morePages = record.size() > 15 && record[15] == '1';
    const std::string_view body = record.size() > 15 ? record.substr(15) : std::string_view();
    const std::string name = BoundedField(body, 1, kFieldSeparator, kLimitFieldBound);
    const std::string stamp =
        CStockUtil::FormatDateTime(BoundedField(body, 2, kFieldSeparator, kLimitFieldBound));
    std::vector<std::string> header{stamp, name, MorePagesMark(update.morePages)};
    if (screen == 44 || screen == 45) {
        header.push_back("0");
    }
    update.header = header;

    bool ended = false;
    const std::string table = BoundedField(body, 3, kFieldSeparator, kLimitFieldBound, &ended);
    if (!ended) {
        return update;
    }
    update.tableFound = true;
    const int count = BoundedCount(BoundedField(table, 0, '|', kLimitSubBound), kMaxRows);
    for (int row = 1; row <= count; ++row) {
        bool present = false;
        const std::string line = BoundedField(table, row, '|', kLimitSubBound, &present);
        const std::string cellName = CStockUtil::StripNewlines(BoundedField(line, 0, '_', kLimitCellBound));
        if (cellName.empty()) {
            break;
        }
        std::vector<std::string> cells{cellName};
        for (int cell = 1; cell <= 3; ++cell) {
            cells.push_back(CStockUtil::ZeroIfEmpty(BoundedField(line, cell, '_', kLimitCellBound)));
        }
        update.rows.push_back(std::move(cells));
    }
    return update;
}

std::string LimitCountLine(int screen, int count) {
    std::string number = CStockUtil::FormatInt(count);
    if (number.size() < 4) {
        number.append(4 - number.size(), ' ');
    }
    // " 관리종목수 :  %-4s     종목" or " 감리종목수 :  %-4s     종목".
    const std::string lead = screen == 45 ? " \xB0\xA8\xB8\xAE" : " \xB0\xFC\xB8\xAE";
    return lead + "\xC1\xBE\xB8\xF1\xBC\xF6 :  " + number + "     \xC1\xBE\xB8\xF1";
}

StockBrokerUpdate ParseBrokerScreen(std::string_view record, const std::string& companyCode) {
    StockBrokerUpdate update;
    update.morePages = record.size() > 15 && record[15] == '1';
    const std::string_view body = record.size() > 15 ? record.substr(15) : std::string_view();
    const auto [name, stamp] = NameAndStamp(body, kBrokerFieldBound);
    update.header = std::vector<std::string>{companyCode, stamp, name};
    bool ended = false;
    const std::string table = BoundedField(body, 3, kFieldSeparator, kBrokerFieldBound, &ended);
    if (!ended) {
        return update;
    }
    update.tableFound = true;
    for (const SummaryRow& row : kTradeSummary) {
        update.summary.push_back(
            {row.caption, CStockUtil::ZeroIfEmpty(BoundedField(table, row.subField, '|', kBrokerSubBound))});
    }
    int present = 0;
    while (present < kBrokerFieldBound) {
        bool more = false;
        BoundedField(table, kBrokerCountAt + 1 + present, '|', kBrokerSubBound, &more);
        if (!more) {
            break;
        }
        ++present;
    }
    const std::string countText = BoundedField(table, kBrokerCountAt, '|', kBrokerSubBound);
    int count = BoundedCount(countText, kBrokerFieldBound);
    if (count >= kBrokerFieldBound) {
        count = present;
    }
    for (int row = 0; row < count; ++row) {
        const std::string line = BoundedField(table, kBrokerCountAt + 1 + row, '|', kBrokerSubBound);
        const auto cell = [&line](int n) { return BoundedField(line, n, '_', kBrokerCellBound); };
        update.rows.push_back({CStockUtil::StripNewlines(cell(0)), CStockUtil::ZeroIfEmpty(cell(1)),
                               CStockUtil::StripNewlines(cell(2)), CStockUtil::ZeroIfEmpty(cell(3))});
    }
    return update;
}
