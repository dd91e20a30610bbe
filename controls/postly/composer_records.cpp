// composer_records.cpp: the writing side's records and texts.
#include "controls/postly/composer_records.h"

#include "controls/postly/mail_records.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace postly {
namespace {

// BuildMailHeader puts this before each inline name, but not before htmlTextCopy, which already
// arrives with it.
constexpr char kInlinePrefix[] = "R0W4";

// The text after the last '\\' or '/'.
std::string TrimPath(const std::string& path) {
    // A plain byte search works on CP949 text because neither separator can be the second byte of
    // a double-byte character. A path that ends in a separator gives an empty name.
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}

} // namespace

bool IsRecordSafe(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, the bytes of Korean text would be negative where char is signed,
        // compare below 0x20 and make every Korean text fail. An empty text passes.
        const auto byte = static_cast<unsigned char>(c);
        return c == '|' || byte < 0x20 || byte == 0x7F;
    });
}

// Without a body the html flag has no effect. BuildMailHeader passes only the attachments, so an
// HTML letter with inline pictures alone is "H", although its names field lists them.
std::string LetterType(bool html, bool hasBody, bool hasAttachments) {
    if (hasBody) {
        if (html) {
            return hasAttachments ? "I" : "H";
        }
        return hasAttachments ? "C" : "T";
    }
    return hasAttachments ? "B" : "";
}

// Nothing is escaped here: a '|' in a receiver or subject would shift every later field, so texts
// must pass IsRecordSafe beforehand.
std::string BuildMailHeader(const MailHeader& header) {
    std::vector<std::string> names;
    if (!header.htmlTextCopy.empty()) {
        names.push_back(header.htmlTextCopy);
    }
    for (const std::string& name : header.inlineNames) {
        names.push_back(kInlinePrefix + name);
    }
    for (const std::string& path : header.attachments) {
        names.push_back(TrimPath(path));
    }
    std::string joined;
    // Inline "a.gif" and attachment "C:\x\b.doc" give "R0W4a.gif,b.doc".
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ",") + name;
    }
    // The options outlive one letter, so a password or date may still be filled in while its flag
    // is off; the flags decide what is written. The host-save options do not enter the record.
    const SendOptions& options = header.options;
    const std::vector<std::string> fields = {
        "WMAILH",
        header.receivers,
        header.subject,
        LetterType(header.html, header.hasBody, !header.attachments.empty()),
        "P",
        header.hasBody ? header.bodyFile.filename().string() : std::string(),
        joined,
        options.secret ? options.password : std::string(),
        options.reserved ? options.date : std::string(),
        "",
        options.notify ? "1" : "0",
        "",
        "",
        ""};
    std::string record;
    // Each field ends in '|', the last one too, so empty fields keep their position and the record
    // has fourteen bars.
    for (const std::string& field : fields) {
        record += field + "|";
    }
    return record;
}

std::string UploadName(std::string_view name) {
    // Replacement is byte for byte and keeps the length: "a b,c.txt" becomes "a_b_c.txt".
    std::string upload(name);
    for (char& c : upload) {
        if (c == ' ' || c == ',' || c == '|' || static_cast<unsigned char>(c) < 0x20) {
            c = '_';
        }
    }
    return upload;
}

std::string BuildUploadList(const std::vector<std::string>& paths) {
    // Paths go in whole, not trimmed as in the header record. No paths give "0|", two give
    // "2|first|second|".
    std::string list = std::to_string(paths.size()) + "|";
    for (const std::string& path : paths) {
        list += path + "|";
    }
    return list;
}

std::string BuildSender(const std::string& englishName, const std::string& id, const std::string& domain) {
    return "\"" + englishName + "\" <" + id + "@" + domain + ">";
}

bool IsEnglishNameValid(std::string_view name) {
    // An empty name passes this check.
    return name.find_first_of("\"<>\r\n") == std::string_view::npos;
}

std::vector<std::string> HistoryToSave(const std::string& current, const std::vector<std::string>& items) {
    constexpr std::size_t kEntries = 10;
    std::vector<std::string> list{current};
    // At most ten items are read, so with the current text the list can reach eleven entries; the
    // resize below cuts it back. Current "kim" with items "Kim", "lee", "lee" gives "kim", "",
    // "lee", "".
    for (std::size_t i = 0; i < items.size() && i < kEntries; ++i) {
        // Blanked entries are left out of the comparison; a repeated text is still found through
        // its first occurrence, which stays in the list.
        const bool seen = std::any_of(list.begin(), list.end(), [&](const std::string& earlier) {
            return !earlier.empty() && platform::EqualsNoCase(earlier, items[i]);
        });
        list.push_back(seen ? std::string() : items[i]);
    }
    list.resize(std::min(list.size(), kEntries));
    return list;
}

std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // CR LF is one break, so its LF is skipped; otherwise each such break would add an
            // empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        line += c;
    }
    // Pushed even when empty, so the result always has at least one line and the callers may use
    // back() unchecked. "a\n" gives "a" and "".
    lines.push_back(line);
    return lines;
}

std::string BodyFileText(std::string_view text) {
    const std::vector<std::string> lines = TextLines(text);
    std::string out;
    // Stops before the last line, which had no break: "a\n\nb" becomes "a \r\n \r\nb".
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        out += lines[i] + " \r\n";
    }
    out += lines.back();
    return out;
}

std::string QuoteText(std::string_view text) {
    std::vector<std::string> lines = TextLines(text);
    // A final line break leaves an empty last line, which would be quoted as a lone ">". An empty
    // text has just one line, keeps it and becomes "> \r\n".
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    std::string out;
    for (const std::string& line : lines) {
        out += ">" + line + " \r\n";
    }
    return out;
}

ComposerAnswer ReadComposerAnswer(const std::vector<std::string>& fields) {
    ComposerAnswer answer;
    if (fields.empty()) {
        return answer;
    }
    const std::string keyword = platform::AsciiUpper(fields[0]);
    const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    if (keyword == "WMAILD") {
        // No status is read for this kind, so ok stays false and callers must go by the kind.
        answer.kind = ComposerReply::MailData;
        return answer;
    }
    struct Shape {
        const char* keyword;
        ComposerReply kind;
        // Status and message are indexes into the record's fields, where the keyword is field 0.
        std::size_t status;
        std::size_t message;
    };
    static const Shape kShapes[] = {
        {"RID", ComposerReply::Rid, 1, 2},           {"WMAILH", ComposerReply::MailHeader, 1, 3},
        {"SNDLET", ComposerReply::SendResult, 1, 2}, {"R", ComposerReply::ReplyStart, 2, 3},
        {"FWM", ComposerReply::ReplyStep, 2, 3},
    };
    for (const Shape& shape : kShapes) {
        if (keyword != shape.keyword) {
            continue;
        }
        // Only the status is required; a missing message reads as an empty string through field().
        if (fields.size() <= shape.status) {
            return answer;
        }
        const std::string status = platform::AsciiUpper(fields[shape.status]);
        answer.kind = shape.kind;
        // A reply step fails only on "NOK", so any other status, even an empty one, counts as
        // success. The other kinds need exactly "OK", in either case.
        answer.ok = shape.kind == ComposerReply::ReplyStep ? status != "NOK" : status == "OK";
        answer.message = field(shape.message);
        return answer;
    }
    return answer;
}

std::string ForwardSubject(bool hasSenderColumn, const std::string& sender, const std::string& title) {
    return hasSenderColumn ? "FW:" + sender + ":" + title : title;
}

std::optional<std::string> RefusalNumbers(std::string_view text, int newest) {
    // This check lets the loop below treat every character that is not a separator as a digit.
    if (text.find_first_not_of("0123456789, ") != std::string_view::npos) {
        return std::nullopt;
    }
    // Commas and blanks both part numbers: the preset text of several letters is blank-separated.
    std::string numbers;
    std::string token;
    const auto take = [&] {
        if (!token.empty()) {
            const int number = LeadingNumber(token);
            // Numbers out of range are dropped silently: "3, 12,99" with newest 50 gives "3 12 ".
            // If none remain the result is an empty string, not nullopt.
            if (number > 0 && number <= newest) {
                numbers += token + " ";
            }
            token.clear();
        }
    };
    for (const char c : text) {
        if (c == ',' || c == ' ') {
            take();
        } else {
            token += c;
        }
    }
    // The last number has no separator after it and would be lost without this call.
    take();
    return numbers;
}

std::vector<int> PrintRangeRows(const std::vector<int>& numbers, int a, int b) {
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    std::vector<int> rows;
    for (std::size_t row = 0; row < numbers.size(); ++row) {
        if (numbers[row] > high) {
            continue;
        }
        if (numbers[row] < low) {
            // Stopping here relies on the descending order. Numbers 9, 7, 5, 3 with the range 4 to
            // 8 skip 9, take rows 1 and 2, and stop at 3.
            break;
        }
        rows.push_back(static_cast<int>(row));
    }
    return rows;
}

} // namespace postly
