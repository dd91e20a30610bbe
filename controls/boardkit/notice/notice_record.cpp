// notice_record.cpp: the start notice record and the tip records (notice_record.h).
#include "controls/boardkit/notice/notice_record.h"

#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <charconv>

namespace notice {

namespace {

// Ten digits can exceed an int, so StrictNumber caps at this value, which fits: "9999999999" gives
// 1000000000.
constexpr int kMaxNumber = 1'000'000'000;

// A whole field of decimal digits, capped; none for anything else.
std::optional<int> StrictNumber(std::string_view text) {
    // With at most ten characters the value cannot overflow the long long it is parsed into.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check refuses "12a"; a
    // minus sign does parse, hence the test for negative values.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return static_cast<int>(std::min<long long>(value, kMaxNumber));
}

// Empty parts are kept so that positions stay fixed: "a,,b" gives three parts, and an empty text
// gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Three numbers are required, and one bad part voids the colour. Larger values are capped:
// "255,300,0" becomes 255, 255, 0.
std::optional<Rgb> ParseColour(std::string_view text) {
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = StrictNumber(parts[static_cast<std::size_t>(i)]);
        if (!value) {
            return std::nullopt;
        }
        values[i] = std::min(*value, 255);
    }
    return Rgb{values[0], values[1], values[2]};
}

// A field past the end reads as empty, so short records need no check at each use.
std::string At(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// A missing or malformed count is 0.
int CountAt(const std::vector<std::string>& fields, std::size_t index) {
    return StrictNumber(At(fields, index)).value_or(0);
}

} // namespace

// Settings stand in front of the text, parted by slashes: "[[50/2/T/500/255,0,0//name]]Hello"
// moves at 50 in direction 2, blinks at 500, has a red text colour, no back colour, the go name
// "name" and the text "Hello". Without "]]" the whole field is text.
ScrollLine ParseScrollLine(std::string_view field) {
    ScrollLine line;
    const std::size_t close = field.find("]]");
    if (close == std::string_view::npos) {
        line.text = std::string(field);
        return line;
    }
    line.text = std::string(field.substr(close + 2));
    // The opening mark is sought before the closing one only, so a "[[" in the text itself is left
    // alone. Anything ahead of the mark is dropped.
    const std::string_view head = field.substr(0, close);
    const std::size_t open = head.find("[[");
    if (open == std::string_view::npos) {
        return line;
    }
    const std::vector<std::string> settings = Split(head.substr(open + 2), '/');
    auto setting = [&](std::size_t index) {
        return index < settings.size() ? settings[index] : std::string();
    };
    line.moveInterval = StrictNumber(setting(0)).value_or(0);
    const int direction = StrictNumber(setting(1)).value_or(1);
    // A direction outside 1 to 6, such as 0, falls back to 1.
    line.direction = direction >= 1 && direction <= 6 ? direction : 1;
    // A capital T anywhere in the setting turns blinking on, so "T" and "TRUE" both do and "true"
    // does not.
    line.blink = setting(2).find('T') != std::string::npos;
    line.blinkInterval = StrictNumber(setting(3)).value_or(0);
    line.textColour = ParseColour(setting(4));
    line.backColour = ParseColour(setting(5));
    line.goName = setting(6);
    return line;
}

std::string CountText(int count) {
    return count < 1 ? std::string("0") : std::to_string(count);
}

NoticeRecord ParseNoticeRecord(const std::vector<std::string>& fields) {
    NoticeRecord record;
    // The welcome line is parsed even when its field is empty, whereas an empty schedule field
    // leaves the schedule unset.
    if (fields.size() > 1) {
        record.welcome = ParseScrollLine(fields[1]);
    }
    if (!At(fields, 2).empty()) {
        record.schedule = ParseScrollLine(fields[2]);
    }
    if (std::string categories = At(fields, 3); !categories.empty()) {
        // Line breaks become spaces before the split, so "A\nB,C" gives "A B" and "C".
        std::replace(categories.begin(), categories.end(), '\n', ' ');
        record.categories = Split(categories, ',');
    }
    record.mailCount = CountAt(fields, 5);
    record.internetCount = CountAt(fields, 7);
    record.exitGoName = At(fields, 8);
    record.mailText = At(fields, 11);
    record.internetText = At(fields, 12);

    // The tabs and the annual event come only from the fields the record has.
    const std::size_t tabFields = static_cast<std::size_t>(CountAt(fields, 14));
    // Field 14 counts fields, not pairs: 4 means two tabs, at 15/16 and 17/18. The second test
    // stops at the last complete pair when the record is shorter than it claims.
    for (std::size_t i = 0; i < tabFields / 2 && 16 + 2 * i < fields.size(); ++i) {
        record.tabs.push_back({fields[15 + 2 * i], fields[16 + 2 * i]});
    }
    // The group count follows the tab fields, at 19 when there are 4; a record that ends before it
    // keeps its tabs and has no annual event.
    const std::size_t countAt = 15 + tabFields;
    if (tabFields >= fields.size() || countAt >= fields.size()) {
        return record;
    }
    const std::string& countField = fields[countAt];
    // The number of groups follows the last equals sign; without one, or with a malformed number,
    // it counts as 0.
    const std::size_t equals = countField.rfind('=');
    const std::optional<int> groups = equals == std::string::npos
                                          ? std::nullopt
                                          : StrictNumber(std::string_view(countField).substr(equals + 1));
    // Whole groups of four after the count field; the claimed number is limited to these, so the
    // reads below stay inside the record.
    const std::size_t present = (fields.size() - countAt - 1) / 4;
    const std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(groups.value_or(0)), present);
    if (used > 0) {
        // The last usable group is taken: with the count field at 19 and two groups, it starts at
        // 19 + 1 + 4 = 24.
        const std::size_t at = countAt + 1 + 4 * (used - 1);
        record.annualEvent = AnnualEvent{fields[at], fields[at + 1], fields[at + 2], fields[at + 3]};
    }
    return record;
}

std::optional<TipPiece> ParseTipRecord(const std::vector<std::string>& fields) {
    if (fields.empty() || fields[0] == "GOLIST") {
        return std::nullopt;
    }
    TipPiece piece;
    // A "TIPDATA" record with fewer than three fields falls through to the plain joining below.
    if (fields[0] == "TIPDATA" && fields.size() >= 3) {
        piece.tipData = true;
        piece.hasNext = platform::AsciiUpper(fields[1]) == "Y";
        piece.text = fields[2];
        return piece;
    }
    // The first field is left out and the rest are joined without a separator, so "ab" and "cd"
    // give "abcd".
    for (std::size_t i = 1; i < fields.size(); ++i) {
        piece.text += fields[i];
    }
    return piece;
}

std::string GroupFile(const std::string& exeDir, const std::string& groupType, const std::string& fileName) {
    // An empty result means the file name was refused; callers must check for it.
    if (!platform::IsPlainFileName(fileName)) {
        return {};
    }
    // The group type is a prefix of the name, not a folder: "AB" and "x.txt" give "ABx.txt". One
    // that is no plain file name is left out.
    return exeDir + "/" + (platform::IsPlainFileName(groupType) ? groupType : std::string()) + fileName;
}

std::string AnchorOf(const std::string& goName, bool first) {
    // For "a.b.c" the first dot gives "a" and the last gives "a.b"; a name without a dot is
    // returned whole.
    const std::size_t dot = first ? goName.find('.') : goName.rfind('.');
    return dot == std::string::npos ? goName : goName.substr(0, dot);
}

} // namespace notice
