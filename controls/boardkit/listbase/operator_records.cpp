// operator_records.cpp: "SYS" requests and answers, and votes with agree lists.
#include "controls/boardkit/listbase/operator_records.h"

#include "listwnd/list_columns.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace listbase {
namespace {

// The leading decimal number of a text, none when it starts with none.
std::optional<int> LeadingInt(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    i = negative ? 1 : 0;
    if (i == text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    long long value = 0;
    // The loop stops once the value reaches 1000000000, so it never exceeds ten digits and cannot
    // overflow a long long. "9999999999" is read whole and then cut to 2147483647, while "12abc"
    // gives 12.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    value = std::min(value, 2147483647LL);
    return static_cast<int>(negative ? -value : value);
}

} // namespace

std::string AreaName(int serviceType) {
    return serviceType >= 1 && serviceType <= 4 ? "PDS" : "BBS";
}

// A bar follows each field, the last one too; without fields the request ends after the board, as
// in "SYS|BBS|SEQ|12|". Fields are inserted unchanged, so a bar inside one would shift those after
// it.
std::string SysRequest(const std::string& area, const std::string& command, int board,
                       const std::vector<std::string>& fields) {
    std::string request = "SYS|" + area + "|" + command + "|" + std::to_string(board) + "|";
    for (const std::string& field : fields) {
        request += field + "|";
    }
    return request;
}

bool SafeOperatorText(std::string_view text) {
    // An empty text passes, so a caller that needs one filled in must test that itself.
    return std::none_of(text.begin(), text.end(), [](char c) {
        return c == '|' || c == '\0' || c == '\x04' || c == '\r' || c == '\n';
    });
}

std::string BackupFileName(const QDate& today) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d.txt", today.year(), today.month(), today.day());
    return name;
}

SysAnswer ParseSysAnswer(const std::vector<std::string>& fields) {
    // A field past the end reads as empty, so a short answer needs no separate length checks.
    auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    const std::string command = platform::AsciiUpper(field(1));
    SysAnswer answer;
    if (command == "SYSOP" || command == "USER") {
        answer.action = SysAnswer::Action::kToggleMode;
    } else if (command == "SEQ" || command == "TR" || command == "CHG" || command == "REG") {
        answer.action = SysAnswer::Action::kReloadFirstPage;
    } else {
        // An unknown command leaves the action at kNone and failed at false.
        return answer;
    }
    // Anything but "SUCCESS" in either case counts as failure, a missing result included. The
    // action stays set on failure, so callers must look at failed before acting on it.
    answer.failed = platform::AsciiUpper(field(2)) != "SUCCESS";
    if (answer.failed) {
        answer.text = field(3);
    }
    return answer;
}

std::vector<AgreeChoice> ParseAgreeList(std::string_view pending) {
    const std::vector<std::string> fields = listwnd::SplitFields(pending);
    std::vector<AgreeChoice> choices;
    const std::optional<int> count = fields.size() > 1 ? LeadingInt(fields[1]) : std::nullopt;
    if (!count || *count < 1) {
        return choices;
    }
    // The limit bounds the loop whatever count the record claims.
    const auto n = static_cast<std::size_t>(std::min(*count, 256));
    for (std::size_t i = 0; i < n && choices.size() < kMaxAgreeChoices; ++i) {
        const std::size_t nameAt = 2 + i;
        // The values follow all the names. For "OKAGREE|2|A|B|10|20|" n is 2, so the names are
        // fields 2 and 3 and the values fields 4 and 5. Checking valueAt against the size also
        // covers nameAt, which is smaller.
        const std::size_t valueAt = n + 2 + i;
        if (valueAt >= fields.size() || fields[nameAt].empty()) {
            continue;
        }
        const std::optional<int> value = LeadingInt(fields[valueAt]);
        if (!value) {
            continue;
        }
        // The label shows the value field as received, while the number sent back is its parsed
        // start: "12x" is shown as "A (12x)" and sent as 12.
        choices.push_back({fields[nameAt] + " (" + fields[valueAt] + ")", *value});
    }
    return choices;
}

std::string VoteRequest(bool agree, int board, const std::string& key) {
    return std::string(agree ? "OK" : "NO") + "|" + std::to_string(board) + "|" + key + "|";
}

// Extends the plain vote, whose closing bar already separates the key from the value.
std::string VoteRequest(bool agree, int board, const std::string& key, int value) {
    return VoteRequest(agree, board, key) + std::to_string(value) + "|";
}

} // namespace listbase
