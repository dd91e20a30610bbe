// stock_requests.cpp: the request frames and the screen request's parts.
#include "controls/stock/stock_requests.h"

#include "controls/stock/stock_util.h"

// Builds the texts of the control's requests from values passed in, keeping no state.
// ScreenParameter and RequestPage yield the parts that ScreenRequestBody joins, and
// BuildStockFrame wraps a finished body, whose bytes it counts without the code or the closing CR.
// A body of 21, VT, VT, 1, VT counts as 6.
std::string BuildStockFrame(std::string_view code, std::string_view body) {
    return std::string(code) + CStockUtil::FormatLength(static_cast<long>(body.size())) + std::string(body) +
           '\r';
}

// A \x escape takes in every hex digit that follows, so a file name beginning with 0 to 9 or A to
// F would need the literal split after \x0B.
std::string CodeDatesBody() {
    return "5\x0BJONGCODE.DAT\x0BUPJONGCODE.DAT\x0BGROUPCODE.DAT\x0BPRICECODE.DAT\x0BKOSDAQCODE.DAT\x0B";
}

// An empty text and nothing differ: kind 0 needs no selection and yields an empty parameter, while
// an unset selection or an unknown kind yields nothing.
std::optional<std::string> ScreenParameter(int kind, const CStockSelections& s) {
    const auto code = [](const CStockChoice& choice) -> std::optional<std::string> {
        if (!choice.set) {
            return std::nullopt;
        }
        return CStockUtil::GetLineCode(choice.text);
    };
    switch (kind) {
    case 0:
        return std::string();
    case 1:
        return code(s.company);
    case 2:
        return code(s.group);
    case 3:
        return code(s.sector);
    case 4:
        return code(s.price);
    case 8:
        return code(s.kosdaq);
    // Four bars are written however many companies are chosen, so each slot keeps its place: two
    // codes A and B give A|B|||.
    case 5: {
        if (!s.companiesSet) {
            return std::nullopt;
        }
        std::string parameter;
        for (int slot = 0; slot < 4; ++slot) {
            if (slot < s.companyCount) {
                parameter += CStockUtil::GetLineCode(s.companies[static_cast<std::size_t>(slot)]);
            }
            parameter += '|';
        }
        return parameter;
    }
    case 6:
        return s.time.set ? std::optional(s.time.text) : std::nullopt;
    case 7:
        return s.month.set ? std::optional(s.month.text) : std::nullopt;
    case 9:
        if (!s.sectorTimeSet) {
            return std::nullopt;
        }
        return CStockUtil::GetLineCode(s.sectorLine) + "|" + s.sectorTime + "|";
    case 10:
        if (!s.disclosure.set) {
            return std::nullopt;
        }
        return CStockUtil::GetLineCode(s.disclosure.text) + "|" + s.listKey + "|";
    // Kind 11 puts 000000 where kind 10 has the company's code, so it needs no selection; the
    // initial list key gives 000000|0000|.
    case 11:
        return "000000|" + s.listKey + "|";
    default:
        return std::nullopt;
    }
}

// With page 3 and textPage 2, kind 10 sends 2 after the next-page command and 3 after the
// next-list command; kind 1 sends 3 after either.
int RequestPage(int kind, const CStockPaging& paging) {
    if ((kind == 10 || kind == 11) && paging.lastPagingCommand == ID_STOCK_NEXTPAGE) {
        return paging.textPage;
    }
    return paging.page;
}

std::string ScreenRequestBody(int screen, std::string_view parameter, int page) {
    return std::to_string(screen) + '\x0B' + std::string(parameter) + '\x0B' + std::to_string(page) + '\x0B';
}
