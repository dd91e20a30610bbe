// host_file_record.cpp: reading the driver's file-part announcements.
#include "controls/zvshost/host_file_record.h"

#include <vector>

namespace {

// Splits one announcement into three checked fields and maps its kind letter to a transfer part.
// ReadFileRecord accepts any single letter as the kind, so callers must still look for -1 from
// FilePartOf.
constexpr std::size_t kMaxSizeDigits = 11;
constexpr std::size_t kMaxPath = 259;

} // namespace

std::optional<ZvsFileRecord> ReadFileRecord(std::string_view record) {
    const std::size_t end = record.find('\0');
    if (end != std::string_view::npos) {
        record = record.substr(0, end);
    }
    std::vector<std::string_view> fields;
    // "C||p||512|" yields C, p and 512. The loop stops at the third field, so text behind it is
    // ignored.
    while (!record.empty() && fields.size() < 3) {
        const std::size_t bar = record.find('|');
        const std::string_view field = record.substr(0, bar);
        if (!field.empty()) {
            fields.push_back(field);
        }
        record = bar == std::string_view::npos ? std::string_view() : record.substr(bar + 1);
    }
    if (fields.size() < 3 || fields[0].size() != 1 || fields[1].size() > kMaxPath ||
        fields[2].size() > kMaxSizeDigits) {
        return std::nullopt;
    }
    long size = 0;
    // Digits alone pass, so a sign or a blank refuses the whole record.
    for (const char digit : fields[2]) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        size = size * 10 + (digit - '0');
    }
    return ZvsFileRecord{fields[0][0], std::string(fields[1]), size};
}

int FilePartOf(char kind) {
    switch (kind) {
    case 'A':
        return 0;
    case 'C':
        return 1;
    case 'B':
        return 2;
    default:
        return -1;
    }
}
