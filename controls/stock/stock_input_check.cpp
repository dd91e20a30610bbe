// stock_input_check.cpp: the checks of Enter in the input edit.
#include "controls/stock/stock_input_check.h"

#include "controls/stock/stock_texts.h"
#include "controls/stock/stock_util.h"
#include "platform/prompt/prompt.h"

#include <algorithm>
#include <optional>

namespace {

using R = StockInputResult;

// Fills in only the kind, message and type; line, companies and text stay empty, so a refused
// input carries nothing to store.
R Msg(const char* text, UINT type) {
    R result;
    result.kind = R::Message;
    result.message = text;
    result.type = type;
    return result;
}

R Wrong() {
    R result;
    result.kind = R::WrongCode;
    return result;
}

// The result is built on the first call and shared after that; callers return it by value and so
// hand out a copy.
const R& WrongTime() {
    static const R result = Msg(stock_text::kWrongTime, platform::MB_ICONQUESTION | platform::MB_OK);
    return result;
}

// A company by code or name: digits are tried as "A" and the digits first, on each line.
std::optional<std::string> FindCompany(std::string_view text, const std::vector<std::string>& lines) {
    const bool digits = CStockUtil::IsDigits(text) != 0;
    const std::string prefixed = "A" + std::string(text);
    for (const std::string& line : lines) {
        // Both forms are tried on one line before the next is looked at. For "005930" a line
        // matching the bare digits therefore wins over a later line matching "A005930".
        if ((digits && CStockUtil::MatchToken(line, prefixed, 1)) || CStockUtil::MatchToken(line, text, 1)) {
            return line;
        }
    }
    return std::nullopt;
}

// A line that matches the text but is not selectable for the kind is passed over and the search
// goes on. No hit gives nullopt, which the callers turn into the wrong-code question.
std::optional<std::string> FindLine(int kind, std::string_view text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (CStockUtil::IsSelectableSector(line, kind) && CStockUtil::MatchToken(line, text, kind)) {
            return line;
        }
    }
    return std::nullopt;
}

// The parts are views into text, so they hold only as long as its buffer does. Runs of blanks,
// also at either end, make no empty parts: " 005930  000660 " gives two. Only the blank separates;
// a comma or tab stays inside its part.
std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') {
            ++i;
        }
        if (i > start) {
            parts.push_back(text.substr(start, i - start));
        }
    }
    return parts;
}

// The length is tested first, so "930" fails at once and "0930" goes on to IsValidTime.
bool IsTime(std::string_view text) {
    return text.size() == 4 && CStockUtil::IsValidTime(text);
}

} // namespace

// The result starts as Nothing and becomes Complete only at the shared exit after the switch. A
// case must therefore fill its fields and break, or return its own result earlier. A kind without
// a case returns Nothing.
StockInputResult CheckStockInput(int kind, int timeStep, std::string_view text,
                                 const std::vector<std::string>& lines, bool endOfData) {
    R result;
    if (text.empty()) {
        // The && binds tighter than the ?:, so NextPage needs both more data and time step 0. An
        // empty Enter at time step 9 does nothing even when data follows.
        result.kind = !endOfData && timeStep == 0 ? R::NextPage : R::Nothing;
        return result;
    }
    const R zero = Msg(stock_text::kZeroCode, platform::MB_ICONWARNING);
    // This runs before the kind is looked at, so "00000" gets the zero-code message for kinds 6
    // and 7 too, not their time or month message.
    if (text == "00000") {
        return zero;
    }
    switch (kind) {
    case 1:
    case 8:
    case 10: {
        const auto line = FindCompany(text, lines);
        if (!line) {
            return Wrong();
        }
        result.line = *line;
        break;
    }
    case 2:
    case 3:
    case 4: {
        const auto line = FindLine(kind, text, lines);
        if (!line) {
            return Wrong();
        }
        result.line = *line;
        break;
    }
    case 5: {
        const std::vector<std::string_view> parts = SplitBlanks(text);
        // The count is tested before any lookup, so five parts give this message even when one of
        // them is no company.
        if (parts.size() > 4) {
            return Msg(stock_text::kOverFourCompanies, platform::MB_ICONWARNING);
        }
        if (parts.empty()) {
            return result; // blanks only choose no company
        }
        for (const std::string_view part : parts) {
            // The test above saw only the whole text; "005930 00000" is caught here.
            if (part == "00000") {
                return zero;
            }
            const auto line = FindCompany(part, lines);
            if (!line) {
                return Wrong();
            }
            result.companies.push_back(*line);
        }
        // A copy is sorted to bring equal lines together, while result.companies keeps the typed
        // order. Matched lines are compared, not typed parts, so one company given by code and
        // again by name counts as the same.
        std::vector<std::string> sorted = result.companies;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
            R same;
            same.kind = R::SameCode;
            return same;
        }
        break;
    }
    case 6:
        if (!IsTime(text)) {
            return WrongTime();
        }
        result.text = std::string(text);
        break;
    case 7:
        if (text.size() != 2 || !CStockUtil::IsValidMonth(text)) {
            return Msg(stock_text::kWrongMonth, platform::MB_ICONQUESTION | platform::MB_OK);
        }
        result.text = std::string(text);
        break;
    case 9:
        // At this step the text is the time alone, and result.line stays empty.
        if (timeStep == 9) {
            if (!IsTime(text)) {
                return WrongTime();
            }
            result.text = std::string(text);
            break;
        } else {
            // The sector ends at the first blank or comma; without one, substr takes the whole
            // text. Exactly one separator is skipped: "12,0930" leaves "0930", but "12, 0930"
            // leaves " 0930", which has five bytes and is refused as a time.
            const std::size_t cut = text.find_first_of(" ,");
            const std::string_view sector = text.substr(0, cut);
            // Kind 9 looks its sector up under the rules of kind 3.
            const auto line = FindLine(3, sector, lines);
            if (!line) {
                return Wrong();
            }
            result.line = *line;
            if (cut == std::string_view::npos) {
                result.kind = R::AskTime;
                return result;
            }
            const std::string_view time = text.substr(cut + 1);
            if (!IsTime(time)) {
                return WrongTime();
            }
            result.text = std::string(time);
        }
        break;
    default:
        return result;
    }
    result.kind = R::Complete;
    return result;
}
