// memo_lines.h: the lines of the received-memo list without the list: their receive-time stamps,
// the text that copying gives, the block that saving writes, the 200-line bound, the sender of a
// line, and the five recent save files. Texts are CP949 bytes.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace memo {

// A list holding more than this many lines drops the oldest kTrimCount before it takes another.
inline constexpr std::size_t kTrimAbove = 200;
inline constexpr std::size_t kTrimCount = 100;

// Whether the last 14 bytes of the line hold '(', '/', ':' and ')' (its own stamp).
bool EndsWithTimeStamp(std::string_view line);
// "(month/day hour:minute)" without leading zeros.
std::string FormatTimeStamp(const std::tm& when);
// The line as copying gives it: a line with "[Fr:" or "[To:" loses everything up to its first ']'
// and the blank after it.
std::string CopyTextOfLine(std::string_view line);
// The selected lines' copy texts joined by CR LF.
std::string CopyText(const std::vector<std::string>& lines);
// What saving writes (on disk, with CR LF line ends): the dated header, two empty lines, the lines,
// five empty lines.
std::string BuildSaveBlock(const std::vector<std::string>& lines, const std::tm& now);
// The sender of a "[Fr:kim] ..." line: from the fifth byte up to ']' (empty for a short line).
std::string SenderOfLine(std::string_view line);
// The line without one trailing CR LF (or LF).
std::string WithoutLineBreak(std::string_view line);

// The five recent save files, most recent first, empty entries at the end.
class CRecentFiles {
public:
    static constexpr std::size_t kCount = 5;

    // From the stored text: paths each followed by '|'.
    void Load(std::string_view stored);
    // Paths each followed by '|', up to the first empty entry.
    std::string Store() const;
    // A path already listed (case ignored) changes nothing; else it becomes the first.
    void Add(const std::string& path);
    void Remove(std::size_t index);
    const std::string& operator[](std::size_t index) const { return paths_[index]; }

private:
    std::array<std::string, kCount> paths_;
};

} // namespace memo
