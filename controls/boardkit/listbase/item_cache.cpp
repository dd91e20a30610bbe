// item_cache.cpp: names, formats and deletion of the list cache files.
#include "controls/boardkit/listbase/item_cache.h"

#include "controls/boardkit/listbase/list_records.h"
#include "platform/files/folder_walk.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace listbase {
namespace {

// Largest distance in bytes from the end of the path to "##", and from behind "##" to "@@"; a
// distance of exactly 256 still passes.
constexpr std::size_t kMarkWindow = 256;

// Drops a CR only when an LF follows directly. A lone CR and one at the very end stay, and
// "a\r\r\nb" becomes "a\r\nb", since the first CR is followed by another CR.
std::string ToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

// Folds the ASCII letters alone, whatever the locale; bytes above 0x7F, as in Korean text, come
// back unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SafeNamePart(std::string_view part) {
    // Two dots are refused anywhere, so "a..b" fails as well as "..", while a single dot passes.
    if (part.empty() || part.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : part) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test;
        // the cast lets names with Korean letters through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == '*' || c == '?') {
            return false;
        }
    }
    return true;
}

std::string TxtCachePath(const std::string& folder, const std::string& page, int board,
                         const std::string& key) {
    if (folder.empty() || !SafeNamePart(page) || !SafeNamePart(key)) {
        return {};
    }
    return folder + "/" + page + "_" + std::to_string(board) + "_" + key + ".TXT";
}

std::string IdxPath(const std::string& folder, const std::string& page, int board) {
    if (folder.empty() || !SafeNamePart(page)) {
        return {};
    }
    return folder + "/_" + page + "_" + std::to_string(board) + ".IDX";
}

std::string CachedPicturePath(const std::string& folder, const std::string& page, const std::string& key,
                              int count, int index) {
    if (folder.empty() || !SafeNamePart(page) || !SafeNamePart(key)) {
        return {};
    }
    // An index below 1 is written as 0, so 0 and -1 name the same file.
    return folder + "/" + page + "_" + key + "_" + std::to_string(count) + "_" +
           std::to_string(index < 1 ? 0 : index) + ".JPG";
}

// The parts are joined without separators of their own, and ParseItemCache depends on this exact
// order. Header "H\n", path "/t/p_1_5.TXT", two pictures of which only the first has a size of 100
// by 80, media "m" and text "x" give "H\n/t/p_1_5.TXT2|100 80|##m@@x". The count stays 2 although
// one size is left out, so a reader can't take the number of sizes for the number of pictures.
std::string FormatItemCache(const std::string& path, const std::string& header, int pictureCount,
                            const std::vector<PictureSize>& sizes, const std::string& media,
                            const std::string& text) {
    std::string content = ToLf(header);
    content += path;
    content += std::to_string(pictureCount) + "|";
    for (const PictureSize& size : sizes) {
        if (size) {
            content += std::to_string(size->first) + " " + std::to_string(size->second) + "|";
        }
    }
    content += "##";
    content += media;
    content += "@@";
    content += ToLf(text);
    return content;
}

std::optional<ItemCache> ParseItemCache(std::string_view raw, const std::string& path) {
    // An empty path would be found at position 0 of any content and make every file look like a
    // match.
    if (path.empty()) {
        return std::nullopt;
    }
    const std::string content = ToLf(raw);
    // The first occurrence of the path ends the header, which is everything before it.
    const std::size_t at = content.find(path);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t afterPath = at + path.size();
    // The marks are looked for behind the path, so a header holding "##" or "@@" cannot move them.
    const std::size_t hashes = content.find("##", afterPath);
    // The search began at afterPath, so the subtraction cannot wrap below zero. The same holds for
    // "@@", which is looked for from hashes + 2.
    if (hashes == std::string::npos || hashes - afterPath > kMarkWindow) {
        return std::nullopt;
    }
    const std::size_t ats = content.find("@@", hashes + 2);
    if (ats == std::string::npos || ats - (hashes + 2) > kMarkWindow) {
        return std::nullopt;
    }
    ItemCache cache;
    cache.header = content.substr(0, at);
    const std::vector<std::string> fields =
        SplitFields(std::string_view(content).substr(afterPath, hashes - afterPath));
    // The count follows the path directly: of "2|100 80|" the first field gives the count 2 and
    // the second the size 100 by 80.
    cache.pictureCount = fields.empty() ? 0 : LeadingNumber(fields[0]);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::size_t blank = fields[i].find(' ');
        // A field without a blank holds no pair of numbers and adds no size, for instance an empty
        // field behind the last bar.
        if (blank != std::string::npos) {
            cache.sizes.emplace_back(LeadingNumber(fields[i].substr(0, blank)),
                                     LeadingNumber(fields[i].substr(blank + 1)));
        }
    }
    cache.media = content.substr(hashes + 2, ats - hashes - 2);
    cache.text = content.substr(ats + 2);
    return cache;
}

// The marks 7 and 12 give "2\n7\n12\n".
std::string FormatReadMarks(const std::vector<std::uint32_t>& marks) {
    std::string content = std::to_string(marks.size()) + "\n";
    for (const std::uint32_t mark : marks) {
        content += std::to_string(mark) + "\n";
    }
    return content;
}

std::vector<std::uint32_t> ParseReadMarks(std::string_view raw) {
    const std::string content = ToLf(raw);
    std::vector<std::uint32_t> marks;
    // Content without a single LF has no finished count line and gives no marks.
    std::size_t at = content.find('\n');
    if (at == std::string::npos) {
        return marks;
    }
    const long long count = std::strtoll(content.substr(0, at).c_str(), nullptr, 10);
    ++at;
    // Nothing is reserved from the count, so a file that claims a huge one costs no more than its
    // lines; a count of zero or less gives no marks.
    while (count > 0 && static_cast<long long>(marks.size()) < count && at < content.size()) {
        std::size_t end = content.find('\n', at);
        // The last line may lack its LF and still counts.
        if (end == std::string::npos) {
            end = content.size();
        }
        const std::string line = content.substr(at, end - at);
        char* stop = nullptr;
        const unsigned long long value = std::strtoull(line.c_str(), &stop, 10);
        // When nothing could be converted, stop still points at the start of the line. A number
        // too large for strtoull comes back as its maximum and fails the range test too.
        // "3\n7\nx\n9\n" therefore gives 7 alone: reading ends at "x" and the 9 is not reached.
        if (line.empty() || stop == line.c_str() || value > UINT32_MAX) {
            break;
        }
        marks.push_back(static_cast<std::uint32_t>(value));
        at = end + 1;
    }
    return marks;
}

std::uint32_t MarkOf(std::string_view key) {
    return static_cast<std::uint32_t>(LeadingNumber(key));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    // O_NOFOLLOW makes the open fail when the last part of the path is a link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // The check uses the open descriptor and not the path, so the file examined is the very one
    // that is read, even if the name is given to another file meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool WriteWholeFile(const std::string& path, std::string_view content) {
    if (path.empty()) {
        return false;
    }
    // The temporary file stands beside the target, so the rename stays within one file system and
    // swaps the content in one step: a reader finds the old file or the new one, not a
    // half-written one.
    const std::string temporary = path + ".tmp~";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
    // The close is a statement of its own because it must also run after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::FILE* CreateFileAnew(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    ::unlink(path.c_str());
    // If something takes the name again after the unlink, O_EXCL makes the open fail instead of
    // writing into it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    // fdopen takes over the descriptor only when it succeeds; after that the caller's fclose
    // closes both.
    if (!file) {
        ::close(fd);
    }
    return file;
}

// Without a '*' the whole name must match. For "p_*.txt" and "P_1.txt.TXT" the star first takes
// "1", ".txt" uses up the pattern with ".TXT" left over, and the star is then lengthened until the
// last four bytes match.
bool MatchPattern(std::string_view pattern, std::string_view name) {
    // Iterative '*' matching with one back-track point.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star starts out with an empty run; resume is where the name goes on behind that
            // run.
            star = p++;
            resume = n;
        } else if (p < pattern.size() && Lower(pattern[p]) == Lower(name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest star takes one more byte and the rest of the pattern is
            // tried again. Earlier stars need no second try, as the latest one can take up
            // whatever they would.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run; any other byte left over makes the match fail.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

int DeleteMatchingFiles(const std::string& folder, std::string_view pattern) {
    return platform::DeleteFilesWhere(
        folder, [pattern](const std::string& name) { return MatchPattern(pattern, name); });
}

} // namespace listbase
