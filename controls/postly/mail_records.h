// mail_records.h: the mailbox's record rules apart from any window: the tab a row belongs to,
// letter numbers joined into ranges, the delete marks, the banner's notices and the freshness of a
// stored banner picture. Texts are CP949 bytes.
#pragma once

#include "listwnd/cell_text.h"
#include "listwnd/list_columns.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// Fields, packed rows and the header's columns follow the list windows' one rule; the mail control
// right-aligns fewer headings and widens the key column by 20 past the titles.
using listwnd::ColumnRoles;
using listwnd::ColumnSpec;
using listwnd::FindColumnRoles;
using listwnd::LeadingNumber;
using listwnd::MakeColumns;
using listwnd::RebuildRow;
using listwnd::SplitFields;
extern const listwnd::ColumnRule kMailColumns;

// The tab of a row by its status field: 2 replied ('>'), 1 read ('*'), 0 new. Also its row image.
int BoxOfRow(std::string_view statusField);

// Letter numbers in list order joined: runs of neighbours (a step of exactly 1 either way) as
// "first-last", entries separated by ','. {10, 9, 8, 5, 4} gives "10-8,5-4".
std::string JoinKeyRanges(const std::vector<int>& numbers);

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
