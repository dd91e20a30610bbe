// mail_records.cpp: the mailbox's record rules.
#include "controls/postly/mail_records.h"

#include "controls/postly/postly_texts.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_walk.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace postly {

namespace {

// Mailbox rules are kept here as functions on plain text, numbers and paths, so they need no
// window. One group serves the letter list: the tab of a row, the joined letter numbers and the
// delete marks. The other checks names that come from records before they are used as paths or
// deletion patterns, and refuses bad input with false or an empty optional.
constexpr const char* const kRightHeadings[] = {kRightNumber, kRightViews, kRightFor, kRightAgainst,
                                                kRightLines};

} // namespace

const listwnd::ColumnRule kMailColumns{kRightHeadings, 20};

int BoxOfRow(std::string_view statusField) {
    // The reply sign is looked for first, so a field that holds both signs, such as "*>", belongs
    // to tab 2.
    if (statusField.find('>') != std::string_view::npos) {
        return 2;
    }
    return statusField.find('*') != std::string_view::npos ? 1 : 0;
}

std::string JoinKeyRanges(const std::vector<int>& numbers) {
    std::string text;
    // True while the last number read belongs to a run whose end is not written yet. For {10, 9,
    // 8, 5, 4}, 9 and 8 only set it, 5 writes "-8" and ",5", and 4 sets it again. Equal neighbours
    // are no run: {5, 5} gives "5,5".
    bool runOpen = false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i];
        if (i == 0) {
            text = std::to_string(number);
            continue;
        }
        const int previous = numbers[i - 1];
        if (number - previous == 1 || previous - number == 1) {
            runOpen = true;
            continue;
        }
        if (runOpen) {
            text += "-" + std::to_string(previous);
            runOpen = false;
        }
        text += "," + std::to_string(number);
    }
    // A run that reaches the end of the list has no later number to close it, so its last number
    // is written here.
    if (runOpen) {
        text += "-" + std::to_string(numbers.back());
    }
    return text;
}

bool DeleteMarks::Contains(int number) const {
    return std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end();
}

bool DeleteMarks::Toggle(int number) {
    const auto found = std::find(numbers_.begin(), numbers_.end(), number);
    if (found != numbers_.end()) {
        // Erasing keeps the remaining numbers in the order they were marked, which Joined relies
        // on.
        numbers_.erase(found);
        return false;
    }
    numbers_.push_back(number);
    return true;
}

std::string DeleteMarks::Joined() const {
    std::string text;
    for (const int number : numbers_) {
        text += (text.empty() ? "" : ",") + std::to_string(number);
    }
    return text;
}

std::optional<BannerNotice> ParseBannerNotice(std::string_view record,
                                              const std::filesystem::path& pictureFolder) {
    const std::vector<std::string> fields = SplitFields(record.substr(0, record.find('\0')));
    // The size tests come before fields[0][0] is read below, so that access always has a
    // character.
    if (fields.size() != 3 || fields[0].size() != 1 || fields[1].empty() || pictureFolder.empty()) {
        return std::nullopt;
    }
    const char kind = fields[0][0];
    if (kind != 'A' && kind != 'B' && kind != 'C') {
        return std::nullopt;
    }
    const std::filesystem::path file(fields[1]);
    // Appending an empty name and normalising gives one spelling of the folder: "/pics" and
    // "/pics/" both become "/pics", ready to compare with the file's parent.
    const std::filesystem::path folder = (pictureFolder / "").lexically_normal().parent_path();
    // A path that normalising would change is refused, for example "/pics/../a.bmp". The
    // comparison is on text alone, so the file need not exist yet.
    if (!platform::IsPlainFileName(file.filename().string()) || file.lexically_normal() != file ||
        file.parent_path() != folder) {
        return std::nullopt;
    }
    return BannerNotice{kind, file};
}

std::string WidenStamp(std::string_view stamp) {
    if (stamp.empty()) {
        return {};
    }
    // The century makes text order follow time order: "9912311200" becomes "199912311200" and
    // sorts below "200301010000", made from "0301010000".
    return (stamp.front() == '0' ? "20" : "19") + std::string(stamp);
}

bool IsStoredBannerFresh(const std::filesystem::path& pictureFolder, const std::filesystem::path& timeFolder,
                         std::string_view name, std::string_view hostStamp) {
    if (name.empty() || !platform::IsPlainFileName(name) || !platform::FindFileNoCase(pictureFolder, name)) {
        return false;
    }
    const std::size_t dot = name.rfind('.');
    // Only the last extension is replaced: "ad.v2.gif" gives "ad.v2.TIM". Without a dot the whole
    // name is kept, so "ad" gives "ad.TIM".
    const std::string timeName = std::string(name.substr(0, dot)) + ".TIM";
    const auto timeFile = platform::FindFileNoCase(timeFolder, timeName);
    if (!timeFile) {
        return false;
    }
    std::ifstream in(*timeFile, std::ios::binary);
    std::string stored(10, '\0');
    if (!in.read(stored.data(), 10)) {
        return false;
    }
    // Equal stamps count as fresh. An empty host stamp stays empty and sorts below any stored one.
    return WidenStamp(stored) >= WidenStamp(hostStamp);
}

namespace {

bool Match(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) {
        return name.empty();
    }
    if (pattern.front() == '*') {
        // The star tries every length from nothing to the whole rest of the name, hence the <= in
        // the loop.
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (Match(name.substr(skip), pattern.substr(1))) {
                return true;
            }
        }
        return false;
    }
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front()) &&
           Match(name.substr(1), pattern.substr(1));
}

} // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") {
        return true;
    }
    const std::string upperName = platform::AsciiUpper(name);
    const std::string upperPattern = platform::AsciiUpper(pattern);
    // As on the old file system, a closing ".*" also matches a name without an extension.
    return Match(upperName, upperPattern) ||
           (upperPattern.size() >= 2 && upperPattern.ends_with(".*") &&
            Match(upperName, std::string_view(upperPattern).substr(0, upperPattern.size() - 2)));
}

void DeleteMatchingFiles(const std::filesystem::path& folder, std::string_view pattern) {
    platform::DeleteFilesWhere(folder,
                               [pattern](const std::string& name) { return MatchesWildcard(name, pattern); });
}

bool IsCachePageName(std::string_view page) {
    // A '*' in the page name would make a pattern built from it match the files of other pages.
    return platform::IsPlainFileName(page) && page.find_first_of("*?") == std::string_view::npos;
}

} // namespace postly
