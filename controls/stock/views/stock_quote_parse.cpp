// stock_quote_parse.cpp: list view A's record rules.
#include "controls/stock/views/stock_quote_parse.h"

#include "controls/stock/stock_util.h"
#include "platform/text/cp949.h"

#include <vector>

namespace {

constexpr char kFieldSeparator = '\x0B';
constexpr int kLimitFieldBound = 1500;
constexpr int kLimitSubBound = 100;
constexpr int kLimitCellBound = 50;
// More rows than a 1,500-byte table can carry read as the rows present.
constexpr int kMaxRows = kLimitFieldBound;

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
