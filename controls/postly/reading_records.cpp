// reading_records.cpp: the reading answers' fields, the transfer's file and the attachment order.
#include "controls/postly/reading_records.h"

#include "controls/postly/mail_records.h"
#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace postly {
namespace {

// Reads a missing field as an empty string, so callers can take optional trailing fields without
// checking the count first.
std::string Field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

} // namespace

InfoKind KindOfInfoRecord(std::string_view firstField) {
    const std::string upper = platform::AsciiUpper(std::string(firstField));
    const std::pair<const char*, InfoKind> keywords[] = {
        {"PASSWORD", InfoKind::Password},
        {"ATTLIST", InfoKind::AttList},
        {"MULTIATTACH", InfoKind::MultiAttach},
        {"MIMEINFO", InfoKind::MimeInfo},
        {"SPAM", InfoKind::Spam},
        {"AD", InfoKind::Ad},
    };
    // The first keyword found anywhere in the upper-cased field wins, so table order decides when
    // a field holds several: "spam_ad" gives Spam, because AD is tried last.
    for (const auto& [keyword, kind] : keywords) {
        if (platform::ContainsText(upper, keyword)) {
            return kind;
        }
    }
    return InfoKind::None;
}

PasswordAnswer ReadPasswordAnswer(const std::vector<std::string>& fields) {
    PasswordAnswer answer;
    // Both fields 3 and 4 must be present; a shorter record returns the default-constructed
    // answer.
    if (fields.size() <= 4) {
        return answer;
    }
    if (platform::ContainsText(fields[3], "YES")) {
        answer.kind = PasswordAnswer::Ask;
        answer.expected = fields[4];
    } else {
        answer.kind = PasswordAnswer::Accept;
    }
    return answer;
}

AttachListAnswer ReadAttachList(const std::vector<std::string>& fields) {
    AttachListAnswer answer;
    if (fields.size() <= 4) {
        return answer;
    }
    // The number only chooses between the two layouts and never limits the names read. Below 1, or
    // when the text is not a number (atoi gives 0), field 4 is a message; otherwise names start
    // there.
    if (std::atoi(fields[3].c_str()) < 1) {
        answer.message = fields[4];
        return answer;
    }
    for (std::size_t i = 4; i < fields.size(); ++i) {
        if (!fields[i].empty()) {
            answer.names.push_back(fields[i]);
        }
    }
    return answer;
}

std::optional<MimeInfoAnswer> ReadMimeInfo(const std::vector<std::string>& fields) {
    if (fields.size() < 3) {
        return std::nullopt;
    }
    MimeInfoAnswer answer;
    answer.html = !platform::ContainsText(fields[1], "TEXT");
    if (std::atoi(fields[2].c_str()) > 0) {
        // A record of exactly three fields gives an empty range here, which is valid. Empty names
        // are kept, unlike in ReadAttachList, so later names hold their positions.
        answer.names.assign(fields.begin() + 3, fields.end());
    }
    return answer;
}

std::vector<int> LetterNumbers(std::string_view list) {
    std::vector<int> numbers;
    std::size_t start = 0;
    // The end is clamped to the list size, so the last part needs no comma and start then passes
    // the size, ending the loop. "12,,7" yields 12 and 7: the empty part between the commas is
    // skipped.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string_view part = list.substr(start, end - start);
        if (!part.empty()) {
            numbers.push_back(LeadingNumber(part));
        }
        start = end + 1;
    }
    return numbers;
}

RetAnswer ReadRetAnswer(const std::vector<std::string>& fields) {
    RetAnswer answer;
    const std::string kind = Field(fields, 1);
    if (kind == "OK") {
        answer.kind = RetAnswer::Read;
        answer.readNumbers = LetterNumbers(Field(fields, 2));
        answer.message = Field(fields, 3);
    } else if (kind == "1") {
        answer.kind = RetAnswer::Answer;
        answer.letter = Field(fields, 2);
        const std::string how = Field(fields, 3);
        // Only a field that is exactly "P" or "N" counts; a longer or missing one becomes the null
        // character.
        answer.answer = how == "P" || how == "N" ? how[0] : '\0';
        answer.expected = Field(fields, 4);
    }
    return answer;
}

TransferResult ReadTransferResult(const std::vector<std::string>& fields) {
    TransferResult result;
    const std::string first = Field(fields, 0);
    // Any first field beginning with T counts as arrived, but plain needs "T" alone: "T1" sets
    // arrived and leaves plain false.
    result.arrived = !first.empty() && first[0] == 'T';
    result.plain = first == "T";
    result.path = Field(fields, 1);
    return result;
}

std::optional<std::filesystem::path> FileInsideFolders(const std::string& path,
                                                       const std::vector<std::filesystem::path>& folders) {
    struct stat info {};
    // lstat does not follow a link in the last path component, so a symbolic link is refused here
    // even when it points to a regular file.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved)) {
        return std::nullopt;
    }
    const std::string file = resolved;
    for (const std::filesystem::path& folder : folders) {
        char base[PATH_MAX];
        // Both sides are resolved before comparing, so ".." and linked folders cannot distort the
        // match. An empty or unresolvable folder is passed over and the next one tried.
        if (folder.empty() || !::realpath(folder.c_str(), base)) {
            continue;
        }
        // The trailing slash stops a sibling from matching: without it, "/a/bc/x" would pass as
        // being inside "/a/b".
        const std::string prefix = std::string(base) + "/";
        if (file.compare(0, prefix.size(), prefix) == 0) {
            return std::filesystem::path(file);
        }
    }
    return std::nullopt;
}

std::string AttachPositions(const std::vector<int>& fullPositions) {
    std::string text;
    for (const int position : fullPositions) {
        text += (text.empty() ? "" : ",") + std::to_string(position);
    }
    return text;
}

std::vector<std::pair<std::string, int>> VisibleAttachNames(const std::vector<std::string>& names,
                                                            std::string_view exclusion) {
    std::vector<std::pair<std::string, int>> visible;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (exclusion.empty() || !platform::ContainsText(names[i], exclusion)) {
            // Pairs each name with its 1-based place in the full list, so hiding entries does not
            // renumber the rest: hiding the second of three leaves 1 and 3.
            visible.emplace_back(names[i], static_cast<int>(i) + 1);
        }
    }
    return visible;
}

std::vector<int> InlineOrder(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, int>> tagged;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The index suffix makes every key unique, so equal names get a fixed order though
        // std::sort is not stable. It compares as text: among equal names, index 10 comes before
        // 2. The bar also takes part, so "ab" sorts ahead of "a".
        tagged.emplace_back(names[i] + "|" + std::to_string(i), static_cast<int>(i));
    }
    std::sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(
            a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
            [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    std::vector<int> order;
    for (const auto& entry : tagged) {
        // These are zero-based indexes into names, unlike the 1-based positions from
        // VisibleAttachNames.
        order.push_back(entry.second);
    }
    return order;
}

std::string BareName(std::string_view path) {
    // Either slash style ends the folder part; a path ending in a slash gives an empty name.
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::filesystem::path> MimeAttachmentFile(const std::filesystem::path& letterFolder,
                                                        const std::vector<std::string>& names,
                                                        std::size_t index) {
    // With no names the letter folder itself is returned, whatever the index.
    if (names.empty()) {
        return letterFolder;
    }
    if (index >= names.size()) {
        return std::nullopt;
    }
    std::string name = names[index];
    // Cuts from the last opening parenthesis, so "a(1).txt(120)" becomes "a(1).txt".
    const std::size_t paren = name.rfind('(');
    if (paren != std::string::npos) {
        name.erase(paren);
    }
    // The check must follow the cut, since the shortened name is what gets joined to the folder.
    // Whether the file exists is not tested here.
    if (!platform::IsPlainFileName(name)) {
        return std::nullopt;
    }
    return letterFolder / name;
}

} // namespace postly
