// item_cache.h: the list controls' disk cache in the main client's temporary folder: one TXT file
// per item (header, its own path, picture sizes, "##", media name, "@@", the shown text) and one
// IDX file of read marks per board, their names, their reading and writing, and the deletion of a
// page's files. Names from the host (page names, keys) make file names only when they cannot leave
// the folder or act as a pattern. Files are written with LF line ends and read accepting CR LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace listbase {

// A page name or key that may stand in a file name: not empty of meaning, without '/', '\', "..",
// control bytes, '*' or '?'.
bool SafeNamePart(std::string_view part);

// "<folder>/<page>_<board>_<key>.TXT"; empty without a folder or when page or key is unsafe.
std::string TxtCachePath(const std::string& folder, const std::string& page, int board,
                         const std::string& key);
// "<folder>/_<page>_<board>.IDX"; empty without a folder or when the page is unsafe.
std::string IdxPath(const std::string& folder, const std::string& page, int board);
// "<folder>/<page>_<key>_<count>_<index>.JPG", the picture of a cached item; empty when unsafe.
std::string CachedPicturePath(const std::string& folder, const std::string& page, const std::string& key,
                              int count, int index);

// A picture's size as the host gave it; none when it gave no size.
using PictureSize = std::optional<std::pair<int, int>>;

struct ItemCache {
    std::string header;
    int pictureCount = 0;
    std::vector<std::pair<int, int>> sizes;
    std::string media;
    std::string text; // with LF line ends
};

// The file's content for path (the text's CR LF become LF).
std::string FormatItemCache(const std::string& path, const std::string& header, int pictureCount,
                            const std::vector<PictureSize>& sizes, const std::string& media,
                            const std::string& text);
// None when the content lacks its own path, or "##" within 256 bytes after it, or "@@" within 256
// bytes after that. CR LF read as LF.
std::optional<ItemCache> ParseItemCache(std::string_view content, const std::string& path);

// Read marks: the count, then one number per line, each "%u\n".
std::string FormatReadMarks(const std::vector<std::uint32_t>& marks);
// At most as many marks as the count says and the lines hold; a line that is no number ends them.
std::vector<std::uint32_t> ParseReadMarks(std::string_view content);

// The item key's number (as atoi reads it, kept 32-bit).
std::uint32_t MarkOf(std::string_view key);

// Whole file, or none when it is not a regular file that can be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Written whole through a temporary file; false when it cannot be.
bool WriteWholeFile(const std::string& path, std::string_view content);
// A new file for writing, readable by the member alone: whatever stands at the path (an older
// copy, a link) is removed, never followed, and the file is created exclusively. Null when it
// cannot be.
std::FILE* CreateFileAnew(const std::string& path);

// Deletes the regular files directly in folder whose names match pattern ('*' any run of bytes,
// everything else itself, letters in either case); never follows a link. Nothing without a folder.
// The number deleted.
int DeleteMatchingFiles(const std::string& folder, std::string_view pattern);
bool MatchPattern(std::string_view pattern, std::string_view name);

} // namespace listbase
