// mail_records.h: the mailbox's record rules apart from any window: fields of a '|' record, packed
// rows rebuilt into cells, the tab a row belongs to, the column roles and widths a header gives,
// letter numbers joined into ranges, the delete marks, the banner's notices and the freshness of a
// stored banner picture. Texts are CP949 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// The fields of a record: each run ended by '|', then a non-empty rest (the parser's rules).
std::vector<std::string> SplitRecord(std::string_view record);

// A row with fewer fields than the header has widths carries its last cells packed in its last
// field, each cell width + 1 bytes: the row rebuilt as '|' cells. A short packed field gives empty
// cells; rows with enough fields come back unchanged.
std::string RebuildPackedRow(std::string_view row, const std::vector<int>& widths);

// The tab of a row by its status field: 2 replied ('>'), 1 read ('*'), 0 new. Also its row image.
int BoxOfRow(std::string_view statusField);

// The columns a header's titles name: the letter number (first title with "번" or 'N'), the read
// count ("조", "읽" or "수") and the coloured subject ("제목", else "제" or "목"); the last of the
// latter two wins. -1 where no title names one; keyColumn keeps the given value when none does.
struct ColumnRoles {
    int keyColumn = 1;
    int countColumn = -1;
    int subjectColumn = -1;
};
ColumnRoles ChooseColumnRoles(const std::vector<std::string>& titles, int keyColumn);

// One column to insert: its title, width in pixels and whether it is right-aligned.
struct ColumnSpec {
    std::string title;
    int width = 0;
    bool right = false;
};
// The columns for the first row after a header, that row having rowFields fields. fontHeight is the
// list font's height (its absolute value counts).
std::vector<ColumnSpec> PlanColumns(const std::vector<std::string>& widths,
                                    const std::vector<std::string>& titles, int rowFields, int keyColumn,
                                    int fontHeight);

// Letter numbers in list order joined: runs of neighbours (a step of exactly 1 either way) as
// "first-last", entries separated by ','. {10, 9, 8, 5, 4} gives "10-8,5-4".
std::string JoinKeyRanges(const std::vector<int>& numbers);

// The decimal number a cell starts with (0 when it starts with none), as the host's keys are read.
int KeyNumber(std::string_view cell);

// The letters marked for deletion, in the order they were marked, without duplicates.
class DeleteMarks {
public:
    bool Contains(int number) const;
    // Adds an unmarked number (true) or removes a marked one (false).
    bool Toggle(int number);
    void Clear() { numbers_.clear(); }
    bool Empty() const { return numbers_.empty(); }
    // The numbers in decimal, separated by ','.
    std::string Joined() const;
    const std::vector<int>& Numbers() const { return numbers_; }

private:
    std::vector<int> numbers_;
};

// A banner notice as the driver announces the picture file it writes: "A" started, "C" more
// bytes, "B" complete; the path lies directly inside the picture folder.
struct BannerNotice {
    char kind = 0;
    std::filesystem::path path;
};
// Empty unless the record has exactly three fields, its kind is A, B or C and its path names a
// plain file name directly inside pictureFolder.
std::optional<BannerNotice> ParseBannerNotice(std::string_view record,
                                              const std::filesystem::path& pictureFolder);

// A ten-character time stamp made comparable: "20" in front when it starts with '0', else "19";
// empty stays empty.
std::string WidenStamp(std::string_view stamp);

// Whether the stored banner picture may be shown from the disk: its name is a plain name, the
// picture exists in pictureFolder, its time file (the name's extension replaced by "TIM") in
// timeFolder holds at least 10 bytes, and that stamp is not below the host's.
bool IsStoredBannerFresh(const std::filesystem::path& pictureFolder, const std::filesystem::path& timeFolder,
                         std::string_view name, std::string_view hostStamp);

// Whether a file name matches a pattern of '*' and '?' without regard to ASCII case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
// Deletes the regular files directly inside folder whose names match the pattern; links, folders
// and anything else stay. Nothing happens for an empty folder path.
void DeleteMatchingFiles(const std::filesystem::path& folder, std::string_view pattern);

// A page name that may enter a cache file pattern: a plain file name without wildcards.
bool IsCachePageName(std::string_view page);

} // namespace postly
