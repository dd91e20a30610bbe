// stock_codes.cpp: CStockUtil's code files and their lookups, the selections of the "Code" section
// and the code-file dates of the "Date" section.
#include "controls/stock/stock_util.h"

#include "controls/stock/stock_profile.h"
#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr std::size_t kPieceLength = 99; // a code-file line is read in pieces of this many bytes
// The body is cut to this many bytes and the entry buffer has one more for the NUL, so no entry is
// shortened when it is copied.
constexpr std::size_t kDateBodyLimit = 1023;
// A longer date in the record is cut to this many characters.
constexpr int kDateLength = 19;

// This table and the next two are indexed by StockCodeFile, so their order must follow that
// enumeration.
constexpr const char* kFileNames[kCodeFileCount] = {"JONGCODE.DAT", "GROUPCODE.DAT", "UPJONGCODE.DAT",
                                                    "PRICECODE.DAT", "KOSDAQCODE.DAT"};
constexpr const char* kDateKeys[kCodeFileCount] = {"StockCode", "GroupCode", "UpJongCode", "PriceCode",
                                                   "KosdaqCode"};
// InitDateSection stores these for files that are present without a date. All have 14 digits, so
// comparing them as strings orders them as numbers.
constexpr const char* kFirstDates[kCodeFileCount] = {"19980828182356", "19971028175355", "19980209101600",
                                                     "19971028175355", "19980904100019"};
// Entry i (from 1) of the date record names this file.
constexpr StockCodeFile kDateEntries[5] = {kJongCode, kUpJongCode, kGroupCode, kPriceCode, kKosdaqCode};

// Returns a view into the given text; text made up of blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The tokens are views into line, so they must not outlive it. Tabs separate as well as spaces,
// and runs of them give no empty tokens.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

// Token n, counted from 1; empty when the line has fewer.
std::string Token(std::string_view line, std::size_t n) {
    const std::vector<std::string_view> tokens = Tokens(line);
    return n >= 1 && n <= tokens.size() ? std::string(tokens[n - 1]) : std::string();
}

// Position of the name in a raw code-file line, counted from 1 as Token does. FormatCodeLine puts
// the same token last for kinds 1 and 8, which is what the drop-down search relies on.
std::size_t NameToken(int kind) {
    switch (kind) {
    case 1:
    case 5:
    case 10:
        return 5;
    case 8:
        return 4;
    default:
        return 2;
    }
}

} // namespace

// --- code files ---

StockCodeFile CStockUtil::CodeFileOfKind(int kind, bool* has) {
    if (has != nullptr) {
        *has = true;
    }
    // Several kinds share one file, and with it one cache entry in CodeLines: 1, 5 and 10 read the
    // same file, as do 3 and 9.
    switch (kind) {
    case 1:
    case 5:
    case 10:
        return kJongCode;
    case 2:
        return kGroupCode;
    case 3:
    case 9:
        return kUpJongCode;
    case 4:
        return kPriceCode;
    case 8:
        return kKosdaqCode;
    default:
        if (has != nullptr) {
            *has = false;
        }
        // For an unknown kind the result is one past the last file. It must not index the tables,
        // so callers test the flag or the range first.
        return kCodeFileCount;
    }
}

const char* CStockUtil::CodeFileName(StockCodeFile file) {
    return file < kCodeFileCount ? kFileNames[file] : "";
}

// Empty for an unknown kind or while no program folder is set. Otherwise a path comes back even if
// the file is absent, so the caller has to test for it.
std::filesystem::path CStockUtil::GetCodeFilePath(int kind) const {
    bool has = false;
    const StockCodeFile file = CodeFileOfKind(kind, &has);
    if (!has || m_programFolder.empty()) {
        return {};
    }
    // The host's downloads keep the case it gives; the name is looked up without regard to case.
    if (auto found = platform::FindFileNoCase(m_programFolder, kFileNames[file])) {
        return *found;
    }
    return m_programFolder / kFileNames[file];
}

bool CStockUtil::CodeFileExists(StockCodeFile file) const {
    if (file >= kCodeFileCount || m_programFolder.empty()) {
        return false;
    }
    const auto found = platform::FindFileNoCase(m_programFolder, kFileNames[file]);
    std::error_code error;
    // The file must be a regular one and also open for reading. The error_code form reports a
    // failed query as false instead of throwing.
    return found && std::filesystem::is_regular_file(*found, error) && std::ifstream(*found).good();
}

// Splits the content into trimmed, non-empty lines. A line longer than a piece becomes several:
// 150 bytes with the LF give one entry from the first 99 bytes and another from the remaining 51.
std::vector<std::string> CStockUtil::ParseCodeLines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < content.size()) {
        // One piece as a line reader with a 100-byte buffer gives it: through the LF or 99 bytes.
        std::size_t end = i;
        while (end < content.size() && end - i < kPieceLength) {
            if (content[end++] == '\n') {
                break;
            }
        }
        std::string_view piece = content.substr(i, end - i);
        // Text behind a NUL is dropped up to the end of its piece; the next piece is read as
        // usual.
        piece = piece.substr(0, std::min(piece.size(), piece.find('\0')));
        piece = Trim(piece);
        if (!piece.empty()) {
            lines.emplace_back(piece);
        }
        i = end;
    }
    return lines;
}

// Gives the lines of the kind's file, reading it again when its size or time has changed, so a
// newly downloaded file is picked up at the next call. The reference points into the cache: do not
// keep it across a later call that may reload or drop the same file.
const std::vector<std::string>& CStockUtil::CodeLines(int kind) {
    bool has = false;
    const StockCodeFile file = CodeFileOfKind(kind, &has);
    const std::filesystem::path path = GetCodeFilePath(kind);
    std::error_code error;
    if (!has || path.empty() || !std::filesystem::is_regular_file(path, error)) {
        // Dropping the entry makes a file that comes back later be read afresh.
        m_cache.erase(file);
        return m_none;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    const auto cached = m_cache.find(file);
    if (cached != m_cache.end() && cached->second.size == size && cached->second.time == time) {
        return cached->second.lines;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_cache.erase(file);
        return m_none;
    }
    std::ostringstream content;
    content << in.rdbuf();
    CachedFile& entry = m_cache[file];
    // Size and time were taken before the read, so a file that changed during it no longer agrees
    // with them at the next call and is read again.
    entry.size = size;
    entry.time = time;
    entry.lines = ParseCodeLines(content.str());
    return entry.lines;
}

std::string CStockUtil::GetLineCode(std::string_view line) {
    return Token(line, 1);
}

std::string CStockUtil::GetLineName(std::string_view line, int kind) {
    return Token(line, NameToken(kind));
}

// Builds the display line from tokens 1 and 3, and for kind 1 also token 4; token 2 is left out.
// The kind 1 line "A1 x GHI 12 NAME" gives A1, GHI, 12 and NAME, with "12" filled up by five
// spaces to seven characters.
std::string CStockUtil::FormatCodeLine(std::string_view line, int kind, bool withNext) {
    std::string out = Token(line, 1) + "  " + Token(line, 3);
    std::size_t next = 4;
    if (kind == 1) {
        std::string fourth = Token(line, 4);
        // Short fourth tokens are padded so that what follows lines up; longer ones are kept
        // whole.
        if (fourth.size() < 7) {
            fourth.resize(7, ' ');
        }
        out += "  " + fourth;
        next = 5;
    }
    if (withNext) {
        out += "  " + Token(line, next);
    }
    return out;
}

int CStockUtil::MatchToken(std::string_view line, std::string_view text, int kind) {
    // A whole line is accepted before any splitting, because an item picked from a list contains
    // spaces and could not equal a single token.
    if (platform::EqualsNoCase(line, text)) {
        return 1;
    }
    const std::vector<std::string_view> tokens = Tokens(line);
    // Price lines are compared by their first token alone, other kinds by every token. Tokens must
    // match whole, so "12" does not find "123".
    const std::size_t compared = kind == 4 ? std::min<std::size_t>(tokens.size(), 1) : tokens.size();
    for (std::size_t i = 0; i < compared; ++i) {
        if (platform::EqualsNoCase(tokens[i], text)) {
            return 1;
        }
    }
    return 0;
}

int CStockUtil::IsSelectableSector(std::string_view line, int kind) {
    if (kind != 3) {
        return 1;
    }
    for (const char* part : {"01", "02", "03", "04", "05", "06", "41"}) {
        // The digit pair counts wherever it stands in the line, not just in the code.
        if (line.find(part) != std::string_view::npos) {
            return 0;
        }
    }
    return 1;
}

// Empty text also gives 1, so callers deal with it first, as CheckCodes, IsValidTime and
// IsValidMonth do.
int CStockUtil::IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ? 1 : 0;
}

int CStockUtil::CountCodes(int kind) {
    return static_cast<int>(CodeLines(kind).size());
}

std::string CStockUtil::GetNameByCode(std::string_view code, int kind) {
    for (const std::string& line : CodeLines(kind)) {
        // The code must equal the first token exactly, case included, unlike in MatchToken. The
        // first such line wins, and without one the name is empty.
        if (GetLineCode(line) == code) {
            return GetLineName(line, kind);
        }
    }
    return {};
}

// n counts from 0 over all lines of the sector file, including those IsSelectableSector refuses,
// so it is not an index into the sector box.
std::string CStockUtil::GetSectorNameAt(int n) {
    const std::vector<std::string>& lines = CodeLines(3);
    return n >= 0 && static_cast<std::size_t>(n) < lines.size()
               ? GetLineName(lines[static_cast<std::size_t>(n)], 3)
               : std::string();
}

// Hours and minutes come from the first four digits: "2359" is valid, "2400" and "1260" are not.
// Any further characters must be digits but are not judged otherwise.
int CStockUtil::IsValidTime(std::string_view text) {
    if (text.size() < 4 || !IsDigits(text)) {
        return 0;
    }
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[2] - '0') * 10 + (text[3] - '0');
    return hour <= 23 && minute <= 59 ? 1 : 0;
}

int CStockUtil::IsValidMonth(std::string_view text) {
    if (text.empty() || text.size() > 2 || !IsDigits(text)) {
        return 0;
    }
    // With one or two digits assured above, stoi can neither throw nor overflow. "7" and "07" are
    // valid, "0" and "13" are not.
    const int month = std::stoi(std::string(text));
    return month >= 1 && month <= 12 ? 1 : 0;
}

int CStockUtil::IsSortableScreen(int screen) {
    const StockScreen* found = FindStockScreen(screen);
    return found != nullptr && found->sortable ? 1 : 0;
}

// --- profile ---

void CStockUtil::LoadCodeSettings(const CStockProfile& profile, CStockSelections& selections) {
    const auto load = [&profile](const char* key, CStockChoice& choice) {
        std::string value = profile.GetProfileString("Code", key);
        // An empty or absent entry leaves the choice as the caller passed it.
        if (!value.empty()) {
            choice.Set(std::move(value));
        }
    };
    load("comp", selections.company);
    load("group", selections.group);
    load("type", selections.sector);
    load("price", selections.price);
    const std::string count = profile.GetProfileString("Code", "mccode");
    bool complete = true;
    if (!count.empty() && count != "0") {
        // Keeps the index within the four lines whatever the profile holds: "7" reads four, while
        // "-1" or text without a number reads none.
        const int n = std::clamp(std::atoi(count.c_str()), 0, 4);
        std::array<std::string, 4> lines;
        for (int i = 0; i < n; ++i) {
            lines[static_cast<std::size_t>(i)] =
                profile.GetProfileString("Code", "mccode" + std::to_string(i));
            if (lines[static_cast<std::size_t>(i)].empty()) {
                complete = false;
                break;
            }
        }
        if (complete && n > 0) {
            // The companies are taken over all together, after every announced line was found, so
            // the caller's selection is never half replaced.
            selections.companies = lines;
            selections.companyCount = n;
            selections.companiesSet = true;
        }
    }
    if (!complete) {
        // A gap in the company lines ends the loading here: the KOSDAQ and disclosure choices keep
        // what the caller passed, while the four choices loaded above stay.
        return;
    }
    load("kosdaq", selections.kosdaq);
    if (selections.company.set) {
        // The disclosure choice has no key of its own here and starts out as a copy of the company
        // choice.
        selections.disclosure = selections.company;
    }
}

void CStockUtil::InitDateSection(CStockProfile& profile) const {
    for (int i = 0; i < kCodeFileCount; ++i) {
        const auto file = static_cast<StockCodeFile>(i);
        // A date already stored is kept, and a file that is absent gets none, so CheckCodeDates
        // cannot take it for up to date.
        if (CodeFileExists(file) && !HasDate(profile, file)) {
            SetDate(profile, file, kFirstDates[i]);
        }
    }
}

const char* CStockUtil::DateKey(StockCodeFile file) {
    return file < kCodeFileCount ? kDateKeys[file] : "";
}

int CStockUtil::HasDate(const CStockProfile& profile, StockCodeFile file) {
    return GetDate(profile, file).empty() ? 0 : 1;
}

std::string CStockUtil::GetDate(const CStockProfile& profile, StockCodeFile file) {
    return profile.GetProfileString("Date", DateKey(file));
}

void CStockUtil::SetDate(CStockProfile& profile, StockCodeFile file, const std::string& date) {
    profile.WriteProfileString("Date", DateKey(file), date);
}

// Compares the dates in the host's record with the stored ones. The caller sets a flag for each
// file it may want; flags are cleared here but never set, and each file listed in the record whose
// flag survives gets its new date in pending.
void CStockUtil::CheckCodeDates(const CStockProfile& profile, std::string_view record, long bodyLength,
                                std::array<bool, kCodeFileCount>& flags,
                                std::array<std::optional<std::string>, kCodeFileCount>& pending) const {
    if (record.size() <= 15 || bodyLength <= 0) {
        return;
    }
    // The length is the smallest of what the record announces, the limit and what has really
    // arrived, so a false length cannot lead past the data.
    const std::size_t length =
        std::min({static_cast<std::size_t>(bodyLength), kDateBodyLimit, record.size() - 15});
    std::string body(record.substr(15, length));
    body.resize(std::min(body.size(), body.find('\0')));
    // The first byte is the number of entries as a digit, capped at the five that kDateEntries can
    // name. A byte below '0' gives a negative count and the loop does not run.
    const int count = std::min(body.empty() ? 0 : body[0] - '0', 5);
    for (int i = 1; i <= count; ++i) {
        char entry[kDateBodyLimit + 1];
        // Field 0 is the count, so entries start at 1. GetField returns 1 when a separator follows
        // the field, so an entry without its closing 0x0B byte is skipped.
        if (GetField(body.c_str(), i, '\x0B', entry, sizeof entry) != 1) {
            continue;
        }
        char date[kDateLength + 1];
        // The date is the part after the first bar: "x|19990101000000" gives "19990101000000".
        // Without a bar it is empty.
        GetField(entry, 1, '|', date, sizeof date);
        const StockCodeFile file = kDateEntries[i - 1];
        const std::string stored = GetDate(profile, file);
        // An empty stored date is older than any date, so it always leads to a download.
        if (!stored.empty() && stored >= std::string(date) && CodeFileExists(file)) {
            // The file is current when its stored date is not older and it is really there. Stored
            // "19980904100019" against "19980905000000" is older, so the flag stays and the new
            // date goes to pending.
            flags[file] = false;
        }
        if (flags[file]) {
            pending[file] = date;
        }
    }
}

// Tells which code file a path stands for, by its name without folder or extension.
// "in/jongcode.zip" becomes "jongcode.DAT" and matches JONGCODE.DAT, since case is ignored; other
// names give nullopt.
std::optional<StockCodeFile> CStockUtil::ArrivedCodeFile(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // A name without a dot gives npos, and substr then takes the whole name.
    const std::size_t dot = name.rfind('.');
    const std::string wanted = std::string(name.substr(0, dot)) + ".DAT";
    for (int i = 0; i < kCodeFileCount; ++i) {
        if (platform::EqualsNoCase(wanted, kFileNames[i])) {
            return static_cast<StockCodeFile>(i);
        }
    }
    return std::nullopt;
}
