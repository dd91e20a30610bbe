// picture_records.cpp: item pictures and media records, cache names and placement.
#include "controls/boardkit/listbase/picture_records.h"

#include "listwnd/list_columns.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace listbase {
namespace {

// A decimal number of at most 9 digits with an optional sign, the whole text.
std::optional<int> Number(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // Nine digits at most always fit an int, so the loop below needs no overflow check. A lone
    // sign is refused here too.
    if (i == text.size() || text.size() - i > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

PictureSize ParsePictureSize(std::string_view text) {
    // Only the first 63 bytes are considered; anything beyond them is dropped before parsing.
    text = text.substr(0, 63);
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> w = Number(text.substr(0, blank));
    // Everything after the first blank must be a number: "320 240" gives 320 by 240, but "320
    // 240" fails because the second part starts with a blank.
    const std::optional<int> h = Number(text.substr(blank + 1));
    if (!w || !h || *w < 1 || *h < 1) {
        return std::nullopt;
    }
    return std::pair(*w, *h);
}

ItemPictures ParseItemPictures(const std::vector<std::string>& fields) {
    ItemPictures pictures;
    const std::optional<int> count = fields.size() > 1 ? Number(fields[1]) : std::nullopt;
    // A missing or unreadable count becomes 0, and a larger one is cut to kMaxPictures, which also
    // bounds the resize below.
    pictures.count = std::clamp(count.value_or(0), 0, kMaxPictures);
    pictures.sizes.resize(static_cast<std::size_t>(pictures.count));
    // sizes keeps count entries even when the record has fewer fields; the entries without a field
    // stay without a size.
    for (std::size_t i = 0; i < pictures.sizes.size() && 2 + i < fields.size(); ++i) {
        pictures.sizes[i] = ParsePictureSize(fields[2 + i]);
    }
    return pictures;
}

std::optional<PictureRecord> ParsePictureRecord(std::string_view record) {
    // One closing bar is removed so that it cannot add an empty field to the exact count of three
    // below.
    if (!record.empty() && record.back() == '|') {
        record.remove_suffix(1);
    }
    const std::vector<std::string> fields = listwnd::SplitFields(record);
    if (fields.size() != 3 || fields[0].empty()) {
        return std::nullopt;
    }
    // Only the first character of field 0 decides the step. The third field must be present but is
    // not returned.
    const char step = fields[0][0];
    if (step != 'A' && step != 'B' && step != 'C') {
        return std::nullopt;
    }
    return PictureRecord{step, fields[1]};
}

std::optional<std::string> ResolveStreamFile(const std::string& streamFolder, const std::string& path) {
    namespace fs = std::filesystem;
    // A std::string can hold a zero byte, at which system calls would end the path, so such a path
    // is refused outright.
    if (streamFolder.empty() || path.empty() || Contains(path, std::string_view("\0", 1))) {
        return std::nullopt;
    }
    std::error_code error;
    // canonical resolves links and ".." and fails when the path does not exist, so the comparison
    // below works on real locations.
    const fs::path folder = fs::canonical(streamFolder, error);
    if (error) {
        return std::nullopt;
    }
    const fs::path file = fs::canonical(path, error);
    if (error || !fs::is_regular_file(file, error)) {
        return std::nullopt;
    }
    // Compared by path components: against "/s", "/s/a/x" gives "a/x" and is accepted, while
    // "/s2/x" gives "../s2/x" and is refused.
    const fs::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") {
        return std::nullopt;
    }
    return file.string();
}

std::string CacheExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        return "JPG";
    }
    const std::string_view extension = path.substr(dot + 1);
    // The dot may belong to a folder name: "/a.b/file" yields "b/file", which fails this test and
    // falls back to "JPG".
    const bool plain = !extension.empty() && extension.size() <= 4 &&
                       std::all_of(extension.begin(), extension.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    if (!plain) {
        return "JPG";
    }
    // Upper case, as the cache is looked up: a ".jpg" picture is then found again.
    return platform::AsciiUpper(extension);
}

std::string PictureCachePath(const std::string& folder, const std::string& page, const std::string& key,
                             int count, int index, const std::string& extension) {
    // The parts become pieces of a file name, so each must pass SafeNamePart; an empty result
    // means there is no cache path.
    if (folder.empty() || !SafeNamePart(page) || !SafeNamePart(key) || !SafeNamePart(extension)) {
        return {};
    }
    // Page "P", key "12", count 3, index 2 and "JPG" give "P_12_3_2.JPG" in the folder. An index
    // below 1 is written as 0.
    return folder + "/" + page + "_" + key + "_" + std::to_string(count) + "_" +
           std::to_string(index < 1 ? 0 : index) + "." + extension;
}

// Computes two rectangles. For a 500 by 200 picture, header 50 and a 400 by 300 client, create is
// 391 wide (400 - 9) and 200 high, while placed keeps the width of 500 and takes its height from
// the client: 300 - 3 - 50 = 247.
PicturePlacement PlacePicture(QSize picture, int headerHeight, QSize client) {
    constexpr int kLeft = 3;
    PicturePlacement placement;
    const int w = picture.width();
    const int h = picture.height();
    const int createWidth = client.width() - 9 < w ? client.width() - 9 : w;
    placement.create = QRect(kLeft, headerHeight, createWidth, h);
    // A picture without a usable size gets a one-pixel rectangle and returns before shown is set.
    if (w < 1 || h < 1) {
        placement.placed = QRect(kLeft, headerHeight, 1, 1);
        return placement;
    }
    placement.shown = true;
    placement.placed = QRect(kLeft, headerHeight, w, client.height() - 3 - headerHeight);
    return placement;
}

std::string FindMediaName(std::string_view record) {
    for (const std::string& field : listwnd::SplitFields(record)) {
        if (KindOfMedia(field) != MediaKind::kNone) {
            return field;
        }
    }
    return {};
}

MediaKind KindOfMedia(std::string_view name) {
    // The match is case-sensitive and may occur anywhere in the name, so ".RAM" counts as sound
    // through ".RA". Sound is tested first and wins if ".VIV" occurs as well.
    if (Contains(name, ".RA") || Contains(name, ".RM")) {
        return MediaKind::kSound;
    }
    return Contains(name, ".VIV") ? MediaKind::kVideo : MediaKind::kNone;
}

// Returns the player's arguments, or an empty list when the name must not be played, so callers
// have to check for that.
std::vector<std::string> VideoPlayerArguments(const std::string& name, const QRect& controlOnScreen,
                                              const std::string& clipFolder) {
    const bool unsafe = name.empty() || name.find('\\') != std::string::npos ||
                        std::any_of(name.begin(), name.end(), [](char c) {
                            // Without the cast, bytes from 0x80 up would be negative where char is
                            // signed and would be refused as control characters.
                            const auto byte = static_cast<unsigned char>(c);
                            return byte < 0x20 || byte == 0x7F;
                        });
    if (unsafe) {
        return {};
    }
    if (name.find('/') != std::string::npos) {
        // The driver names a clip it has written by its path: only one inside its folder is played.
        const std::filesystem::path clip = std::filesystem::path(name).lexically_normal();
        std::filesystem::path folder = std::filesystem::path(clipFolder).lexically_normal();
        // A folder given as "/clips/" has an empty last component; its parent path is "/clips",
        // the form that clip.parent_path() has.
        if (!folder.has_filename()) {
            folder = folder.parent_path();
        }
        // The clip must lie directly in the folder; one in a subfolder is refused. Because the
        // path was normalized first, ".." cannot hide a different parent.
        if (clipFolder.empty() || !clip.is_absolute() || !clip.has_filename() ||
            clip.parent_path() != folder) {
            return {};
        }
    }
    const QPoint centre = controlOnScreen.center();
    // Centres a box of 180 by 145 on the control. With the centre at (500, 400), x is 410 and y is
    // 328, as 145 / 2 is cut to 72.
    const int x = centre.x() - 180 / 2;
    const int y = centre.y() - 145 / 2;
    return {"-f" + name, "-x" + std::to_string(x), "-y" + std::to_string(y)};
}

} // namespace listbase
