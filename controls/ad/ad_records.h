// ad_records.h: what the advertisement control reads from the host and from the picture cache,
// apart from any window: the lines of a host text block, the record announcing a part of a
// requested picture, and the date check that says whether a cached picture is the wanted version.
// Names from the host are names: one that could reach outside its folder is never used.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A host picture name that may be looked up in the picture folder: a plain name without ':', ".."
// or control bytes.
bool IsAdPictureName(std::string_view name);

// The lines of a text block: the text up to its first NUL split at CR and LF, runs of them counting
// as one, so no line is empty.
std::vector<std::string> SplitAdLines(std::string_view text);

// A host text record (its bytes up to the first NUL) adds lines only when longer than this.
constexpr std::size_t kAdMinTextRecord = 6;

// One part of a requested picture as the driver announces it: "kind|path|size|".
struct AdPictureRecord {
    char kind = 0; // 'A' first part, 'C' next part, 'B' last part; anything else does nothing
    std::string path;
    long long size = 0;
};

// The longest path a record may carry.
constexpr std::size_t kAdMaxPath = 259;

// The record in data (read up to its first NUL): empty unless it holds exactly three separators, the
// path names a file directly inside pictureFolder in at most kAdMaxPath bytes, and the size is a
// decimal number of at most 11 digits.
std::optional<AdPictureRecord> ParseAdPictureRecord(std::string_view data,
                                                    const std::filesystem::path& pictureFolder);

// The date check of an entry's picture.
enum AdDateCheck {
    kAdNoName = 0,  // empty or unusable name (or a folder in the picture's place): nothing to show
    kAdStale = 1,   // present, but its date file is missing, short or older
    kAdCurrent = 2, // present and at least the wanted date
    kAdMissing = 3, // not in the picture folder
};

// Looks the picture and its date file (the name with its extension replaced by "TIM") up without
// regard to case; the date file's first 10 bytes are the cached date.
AdDateCheck CheckAdDate(const std::filesystem::path& pictureFolder, const std::filesystem::path& timeFolder,
                        std::string_view name, std::string_view wantedDate);
