// archive_listing.h: the archive-content dialog's widget-free part: the states a host's archive
// listing passes through (preamble, the header between its two rule lines, file rows, summary), the
// text of a file row and of the summary, and the partial-download request for the picked rows.
// Lines are CP949 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pds {

class ArchiveListing {
public:
    enum State { Preamble = 0, Files = 1, Summary = 2, Header = 4 };

    // What one line did to the dialog.
    struct Effect {
        enum Kind { None, PreambleText, Row, SummaryText } kind = None;
        std::string text;
    };

    // A new listing follows.
    void Clear() { m_state = Preamble; }
    // fields: the line split at blanks as the control splits it; raw: the line itself.
    Effect Feed(const std::vector<std::string>& fields, std::string_view raw);
    State CurrentState() const { return m_state; }

private:
    State m_state = Preamble;
};

// The words of a line: runs of bytes between blanks.
std::vector<std::string> ListingWords(std::string_view raw);
// The row of a file line: its first word skipped, then name, unpacked size, ratio, packed size and
// date in fixed columns, each cut at a character boundary.
std::string ArchiveRowText(std::string_view raw);
// The summary line's first five words in the summary's columns.
std::string ArchiveSummaryText(std::string_view raw);

// The largest request text (its block holds 1024 bytes with the terminating zero).
constexpr std::size_t kPartialRequestLimit = 1023;
// "SDOWN|board|item|" and the 1-based row numbers joined by ',' and ended by '|'; none when there
// is no row or the text would pass the limit.
std::optional<std::string> PartialDownloadRequest(int board, int item, const std::vector<int>& rows);

} // namespace pds
