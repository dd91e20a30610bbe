// archive_listing.cpp: the archive listing's states and texts (archive_listing.h).
#include "controls/boardkit/pds/archive_listing.h"

#include "platform/text/cp949.h"

namespace pds {

namespace {

// Turns a host's archive listing into display text, one line at a time, and builds the request for
// picked rows. Feed() moves through Preamble, Header, Files and Summary in that order and returns
// at most one effect per line; Clear() is the way back to the start. Row and summary texts are
// rebuilt from ListingWords(), while the state changes rely on the caller's own split in fields.
const std::string kRule = "----";

// A word of at most width bytes, cut at a character boundary, padded to width on the left
// (right-aligned) or on the right.
std::string Column(std::string_view word, std::size_t width, bool leftAligned) {
    std::string cut = platform::TruncateDbcs(word, width);
    // The subtraction is unsigned, so it depends on cut being no longer than width. A double-byte
    // character that would straddle the limit is left out and its place filled with a blank.
    const std::string pad(width - cut.size(), ' ');
    return leftAligned ? cut + pad : pad + cut;
}

// A date word that carries a bar loses its last two bytes.
std::string DateWord(std::string word) {
    if (word.find('|') != std::string::npos) {
        // "95-01-02|A" becomes "95-01-02", which fits the 8-byte date column. The size test keeps
        // a lone bar from wrapping the length below zero.
        word.resize(word.size() >= 2 ? word.size() - 2 : 0);
    }
    return word;
}

// Lines with too few words give empty cells, which Column() then fills with blanks, so the columns
// still line up.
std::string WordAt(const std::vector<std::string>& words, std::size_t index) {
    return index < words.size() ? words[index] : std::string();
}

} // namespace

std::vector<std::string> ListingWords(std::string_view raw) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < raw.size()) {
        while (at < raw.size() && raw[at] == ' ') {
            ++at;
        }
        const std::size_t start = at;
        while (at < raw.size() && raw[at] != ' ') {
            ++at;
        }
        if (at > start) {
            words.emplace_back(raw.substr(start, at - start));
        }
    }
    return words;
}

ArchiveListing::Effect ArchiveListing::Feed(const std::vector<std::string>& fields, std::string_view raw) {
    Effect effect;
    const bool shortLine = fields.size() < 2;
    // The rule is recognised by its third field, so a line needs at least three fields to open or
    // close the header.
    const bool rule = fields.size() > 2 && fields[2] == kRule;
    switch (m_state) {
    case Preamble:
        if (shortLine) {
            break;
        }
        if (rule) {
            m_state = Header;
            break;
        }
        effect = {Effect::PreambleText, std::string(raw)};
        break;
    case Header:
        if (!shortLine && rule) {
            m_state = Files;
        }
        break;
    case Files:
        if (shortLine) {
            break;
        }
        // Files ends on three dashes anywhere in the raw line, a looser test than the rule field
        // used for the header. The dashed line itself gives no row.
        if (raw.find("---") != std::string_view::npos) {
            m_state = Summary;
            break;
        }
        effect = {Effect::Row, ArchiveRowText(raw)};
        break;
    case Summary:
        // There is no exit from this state and no short-line test, so each further line yields
        // another summary text until Clear().
        effect = {Effect::SummaryText, ArchiveSummaryText(raw)};
        break;
    }
    return effect;
}

std::string ArchiveRowText(std::string_view raw) {
    const std::vector<std::string> words = ListingWords(raw);
    return Column(WordAt(words, 1), 36, true) + "  " + Column(WordAt(words, 2), 8, false) + " " +
           Column(WordAt(words, 3), 6, false) + " " + Column(WordAt(words, 4), 8, false) + " " +
           Column(DateWord(WordAt(words, 5)), 8, false);
}

std::string ArchiveSummaryText(std::string_view raw) {
    const std::vector<std::string> words = ListingWords(raw);
    return Column(WordAt(words, 0), 5, false) + " " + Column(WordAt(words, 1), 5, false) +
           "                           " + Column(WordAt(words, 2), 8, false) + " " +
           Column(WordAt(words, 3), 6, false) + "  " + Column(DateWord(WordAt(words, 4)), 8, false);
}

std::optional<std::string> PartialDownloadRequest(int board, int item, const std::vector<int>& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    std::string text = "SDOWN|" + std::to_string(board) + "|" + std::to_string(item) + "|";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += std::to_string(rows[i]);
        // Board 3, item 12 and rows 1 and 4 give "SDOWN|3|12|1,4|". The limit is tested after the
        // separator is added, so a text of exactly 1023 bytes still passes.
        text += i + 1 < rows.size() ? ',' : '|';
        if (text.size() > kPartialRequestLimit) {
            return std::nullopt;
        }
    }
    return text;
}

} // namespace pds
