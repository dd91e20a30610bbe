// kwd_records.cpp: the keyword control's records and rules.
#include "controls/boardkit/kwd/kwd_records.h"

#include "platform/text/cp949.h"

#include <fstream>

namespace kwd {
namespace {

constexpr std::size_t kAreaLineBytes = 80;

// Lets the parsers read past the end of a short record: a missing field comes back as an empty
// string.
std::string FieldAt(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// Looser than the exact "Y" test on field 1 in ParseSubject: a Y of either case anywhere in the
// field counts, so "NY" is a yes too.
bool HasYes(const std::string& field) {
    return field.find_first_of("Yy") != std::string::npos;
}

} // namespace

unsigned ParseLimit(const std::string& field) {
    unsigned long value = 0;
    for (const char c : field) {
        // Stops at the first other character and keeps what was read: "50 rows" gives 50, "-5"
        // gives 0.
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 0xFFFFFFFFul) {
            return 0xFFFFFFFFu;
        }
    }
    return static_cast<unsigned>(value);
}

// For example "SUBJECT|Y|Y|50|text" gives delete allowed, limit 50 and a prompt explained by
// "text", field 0 being the record's name. With two fields or fewer deleteFields stays false,
// which tells OnSubjectAnswer to keep the permission and limit it already has.
SubjectAnswer ParseSubject(const std::vector<std::string>& fields) {
    SubjectAnswer answer;
    if (fields.size() > 2) {
        answer.deleteFields = true;
        answer.deleteAllowed = HasYes(FieldAt(fields, 2));
        answer.limit = ParseLimit(FieldAt(fields, 3));
    }
    const std::string ask = FieldAt(fields, 1);
    answer.askSubject = ask == "Y" || ask == "y";
    if (answer.askSubject) {
        answer.explanation = FieldAt(fields, 4);
    }
    return answer;
}

CanDeleteAnswer ParseCanDelete(const std::vector<std::string>& fields) {
    CanDeleteAnswer answer;
    answer.allowed = HasYes(FieldAt(fields, 1));
    if (answer.allowed) {
        answer.limit = ParseLimit(FieldAt(fields, 2));
    }
    return answer;
}

std::string SubjectRequest(const std::string& subject) {
    return "SUBJECT|Y|" + subject + "|";
}

std::string DeleteRequest(int board, int queryMode, const std::string& keys) {
    return "DELETE|" + std::to_string(board) + "|" + std::to_string(queryMode) + "|" + keys + "|";
}

// The number is expected in FaxNumberText's form: key K1, number "02]1234-5678", receiver A and
// title B give "FAX|K1|02]1234-5678|A|B|". The texts go in unescaped, so a "|" inside one would
// read as a field end.
std::string FaxRequest(const std::string& key, const std::string& number, const std::string& receiver,
                       const std::string& title) {
    return "FAX|" + key + "|" + number + "|" + receiver + "|" + title + "|";
}

// Key K1 in query mode 8 with quantity 3 gives "ORDER|1|8|K1:3|".
std::string OrderRequest(int queryMode, const std::string& key, unsigned quantity) {
    return "ORDER|1|" + std::to_string(queryMode) + "|" + key + ":" + std::to_string(quantity) + "|";
}

// The numbers are tool-bar button ids, the same as the command ids in CKwdCtrl::OnCommandId. An
// empty result means the type hides nothing.
std::vector<int> HiddenListButtons(int type) {
    switch (type) {
    case 22:
    case 25:
    case 27:
        return {157, 156, 153};
    case 23:
        return {157, 156, 155, 153};
    case 24:
        return {152, 153, 154, 155, 156, 157, 158, 159};
    case 26:
        return {156, 153};
    default:
        return {};
    }
}

std::vector<int> HiddenTextButtons(int type, bool deleteAllowed) {
    std::vector<int> hidden;
    // Both ends are included: range(6, 13) adds eight ids.
    const auto range = [&hidden](int first, int last) {
        for (int id = first; id <= last; ++id) {
            hidden.push_back(id);
        }
    };
    switch (type) {
    case 22:
    case 27:
        range(6, 13);
        hidden.insert(hidden.end(), {15, 16});
        // For types 22 and 27 button 14 depends on the delete permission; the other types ignore
        // deleteAllowed.
        if (!deleteAllowed) {
            hidden.push_back(14);
        }
        break;
    case 23:
    case 24:
        range(5, 16);
        break;
    case 25:
        hidden.push_back(4);
        range(6, 16);
        hidden.push_back(18);
        break;
    case 26:
        range(6, 14);
        hidden.push_back(16);
        break;
    case 28:
        range(2, 16);
        hidden.push_back(18);
        break;
    default:
        break;
    }
    return hidden;
}

std::string AreaCodeOf(const std::string& entry) {
    // "Seoul 02" gives "02". The byte search is sound in CP949, where a blank is never the second
    // byte of a character.
    const std::size_t blank = entry.rfind(' ');
    return blank == std::string::npos ? entry : entry.substr(blank + 1);
}

std::string DigitsOf(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

// Only blanks are dropped, so the mask's hyphen stays: "02" and " 123-4567" give "02]123-4567".
std::string FaxNumberText(const std::string& areaCode, const std::string& number) {
    std::string text = areaCode + "]";
    for (const char c : number) {
        if (c != ' ') {
            text += c;
        }
    }
    return text;
}

std::optional<std::vector<std::string>> ReadAreaFile(const std::string& path) {
    // Binary mode leaves line ends as they are in the file, so the carriage return is removed by
    // hand below. Blank lines are kept as entries, and an empty file gives an empty list, not
    // nullopt.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(platform::TruncateDbcs(line, kAreaLineBytes));
    }
    return lines;
}

} // namespace kwd
