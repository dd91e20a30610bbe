// ad_records.cpp: the advertisement control's host records and picture-cache date check.
#include "controls/ad/ad_records.h"

#include "platform/files/file_names.h"
#include "veskutil/stampyear.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr std::size_t kDateLength = 10;
// The limit keeps std::stoll below from overflowing: 99999999999, the largest size of 11 digits,
// fits a long long.
constexpr std::size_t kMaxSizeDigits = 11;

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// "/root/IMAGEON/" normalizes to a path with an empty file name, and its parent is
// "/root/IMAGEON", the form parent_path gives for a file in that folder. A bare root is left as it
// is.
std::filesystem::path WithoutTrailingSeparator(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

bool IsDecimal(std::string_view text) {
    return !text.empty() && text.size() <= kMaxSizeDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool IsAdPictureName(std::string_view name) {
    if (!platform::IsPlainFileName(name) || name.find(':') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    // The cast matters where char is signed: a CP949 byte such as 0xB0 would be negative, count as
    // below 0x20 and make the name unusable.
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::vector<std::string> SplitAdLines(std::string_view text) {
    text = UpToNul(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // In "one\r\ntwo" the CR ends "one"; the next turn starts on the LF, finds stop equal to
        // start and adds nothing.
        if (stop > start) {
            lines.emplace_back(text.substr(start, stop - start));
        }
        start = stop + 1;
    }
    return lines;
}

std::optional<AdPictureRecord> ParseAdPictureRecord(std::string_view data,
                                                    const std::filesystem::path& pictureFolder) {
    data = UpToNul(data);
    // Counting first means the three finds below must succeed, so the substr arithmetic needs no
    // npos checks. Text after the third separator is ignored.
    if (std::count(data.begin(), data.end(), '|') != 3) {
        return std::nullopt;
    }
    const std::size_t first = data.find('|');
    const std::size_t second = data.find('|', first + 1);
    const std::size_t third = data.find('|', second + 1);
    const std::string_view kind = data.substr(0, first);
    const std::string_view path = data.substr(first + 1, second - first - 1);
    const std::string_view size = data.substr(second + 1, third - second - 1);
    if (path.empty() || path.size() > kAdMaxPath || !IsDecimal(size)) {
        return std::nullopt;
    }
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    // The normal-form test refuses "/root/IMAGEON/../BIN/x.so". The parent must then equal the
    // folder itself, so a relative path or one in a subfolder fails too.
    if (!IsAdPictureName(name) || file.lexically_normal() != file ||
        file.parent_path() != WithoutTrailingSeparator(pictureFolder)) {
        return std::nullopt;
    }
    AdPictureRecord record;
    record.kind = kind.empty() ? '\0' : kind.front();
    record.path = std::string(path);
    record.size = std::stoll(std::string(size));
    return record;
}

AdDateCheck CheckAdDate(const std::filesystem::path& pictureFolder, const std::filesystem::path& timeFolder,
                        std::string_view name, std::string_view wantedDate) {
    if (name.empty() || !IsAdPictureName(name)) {
        return kAdNoName;
    }
    const auto picture = platform::FindFileNoCase(pictureFolder, name);
    if (!picture) {
        return kAdMissing;
    }
    std::error_code error;
    if (std::filesystem::is_directory(*picture, error)) {
        return kAdNoName;
    }
    // Only the file-name part's extension is replaced; a name without one has no date file.
    const std::size_t dot = name.rfind('.');
    // A dot at position 0, as in ".gif", would leave an empty stem to look up.
    if (dot == std::string_view::npos || dot == 0) {
        return kAdStale;
    }
    const auto dateFile = platform::FindFileNoCase(timeFolder, std::string(name.substr(0, dot)) + ".TIM");
    if (!dateFile) {
        return kAdStale;
    }
    std::ifstream in(*dateFile, std::ios::binary);
    std::string stored(kDateLength, '\0');
    // A date file under 10 bytes fails the read and counts as stale; bytes beyond the tenth are
    // not looked at.
    if (!in.read(stored.data(), static_cast<std::streamsize>(kDateLength))) {
        return kAdStale;
    }
    // The dates are C texts: a NUL ends them.
    const std::string have = WidenStampYear(UpToNul(stored));
    const std::string want = WidenStampYear(UpToNul(wantedDate));
    // As bare texts "0001010000" sorts before "9912312359", although 2000 follows 1999. With the
    // years widened, plain text order is date order; equal dates count as current.
    return have < want ? kAdStale : kAdCurrent;
}
