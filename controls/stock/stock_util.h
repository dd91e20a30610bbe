// stock_util.h: CStockUtil, the stock control's utility object: the receive buffer into which host
// blocks are appended and from which records (cut at CR) and notices (cut at NUL) are taken, the
// field routines every screen parser uses, the code files of the program folder with their lookups,
// the code-file dates of the module's profile, and the number and date formatting of the screens.
// The control keeps it in its hidden utility window (CStockUtilWnd, child 501). Everything is CP949
// bytes; apart from the two window measures (defined with the windows) nothing here touches a
// window. User-interface thread only.
#pragma once

#include "controls/stock/stock_screens.h"
#include "controls/stock/stock_state.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CStockProfile;
class QFont;
class QWidget;

// A window's text metrics as the stock layouts use them.
struct StockTextMetrics {
    int height = 16;
    int externalLeading = 0;
};

// The five code files in the order they are downloaded.
enum StockCodeFile { kJongCode, kGroupCode, kUpJongCode, kPriceCode, kKosdaqCode, kCodeFileCount };

// A screen record's more-pages flag (the byte after the code and length, '1' for more) and its body
// from that byte on.
struct StockRecordParts {
    bool more = false;
    std::string_view body;
};

// Receives what CStockUtil::CutRecords takes out of the buffer.
class CStockRecordSink {
public:
    virtual ~CStockRecordSink() = default;
    // An "S-SCD" record (from its code through its CR) and the body length of its header.
    virtual void OnDateRecord(std::string_view record, long bodyLength) = 0;
    // A screen record in a NUL-terminated buffer of its own (code through CR), for that view.
    virtual void OnScreenRecord(StockView view, const char* record, long bodyLength) = 0;
};

class CStockUtil {
public:
    // --- receive buffer ---
    // 1 when count bytes were appended; 0 when memory ran out (the buffer is unchanged).
    int AppendData(const char* data, std::size_t count);
    // The buffer's start and, in length, the bytes through the first CR (mode 0) or NUL (mode 1);
    // length 0 when there is no such byte; null when the buffer is empty.
    const char* FindRecordEnd(std::size_t& length, int mode) const;
    // Drops the first count bytes (all when count is larger); 1.
    int ConsumeData(std::size_t count);
    void ClearData();
    std::size_t DataSize() const { return m_data.size(); }

    // How a block of records ended.
    enum class CutResult { Waiting, Done, PacketError };
    // Cuts every complete record out of the buffer and hands it on, in order. Waiting: a partial
    // record waits for the next block. Done: the buffer is empty. PacketError: a record code outside
    // the table; the buffer is cleared. On the last block a remainder without CR is handed on when it
    // holds the whole body its length announces, else dropped; the buffer always ends empty.
    CutResult CutRecords(bool lastBlock, CStockRecordSink& sink);
    // The text of the first notice of the buffer and how many bytes it takes (NUL included), or
    // nothing while it is incomplete and more blocks follow; in the last block a notice without NUL
    // is empty and takes nothing.
    std::optional<std::pair<std::string, std::size_t>> TakeNotice(bool lastBlock) const;

    // --- record routines ---
    // Field n of a NUL-terminated text into buffer (size bytes, always terminated): 1 when it was
    // copied whole and a separator follows it, else 0 (missing field: empty buffer).
    static int GetField(const char* text, int n, char separator, char* buffer, int size);
    // Field n as a string (the text ends at its end or at a NUL).
    static std::string Field(std::string_view text, int n, char separator);
    static StockRecordParts ReadRecord(std::string_view record);
    // 1 and endOfData cleared when the record's offset-15 byte is '1'; else 0 and the flag set.
    static int CheckMoreData(CStockPaging& paging, std::string_view record);
    static int CheckMoreList(CStockPaging& paging, std::string_view record);
    // The ten characters at offset 5 as a decimal number (digits up to the first other character;
    // 0 for none; at most 10 digits, so never negative).
    static long GetRecordLength(std::string_view record);
    static int LookupRecordCode(std::string_view record) { return LookupStockRecordCode(record); }
    // Mode 1: every CR, LF, CR LF and LF CR becomes CR LF; mode 0: every CR and LF a blank.
    static std::string NormalizeNewlines(std::string_view source, int mode);
    // A notice record's text: field 3 of its bar-separated fields, or the whole record when field 0
    // is not followed by a bar. The record ends at its first NUL.
    static std::string NoticeText(std::string_view record);

    // --- code files ---
    void SetProgramFolder(std::filesystem::path folder) { m_programFolder = std::move(folder); }
    const std::filesystem::path& ProgramFolder() const { return m_programFolder; }
    static StockCodeFile CodeFileOfKind(int kind, bool* has = nullptr);
    static const char* CodeFileName(StockCodeFile file);
    // The code file of the kind in the program folder (empty path for kinds without one).
    std::filesystem::path GetCodeFilePath(int kind) const;
    bool CodeFileExists(StockCodeFile file) const;
    // The non-empty trimmed lines of the kind's file, read in pieces of up to 99 bytes; read once per
    // version of the file (its size and time); empty when it cannot be opened.
    const std::vector<std::string>& CodeLines(int kind);
    static std::vector<std::string> ParseCodeLines(std::string_view content);
    static std::string GetLineCode(std::string_view line);
    static std::string GetLineName(std::string_view line, int kind);
    static std::string FormatCodeLine(std::string_view line, int kind, bool withNext);
    static int MatchToken(std::string_view line, std::string_view text, int kind);
    static int IsSelectableSector(std::string_view line, int kind);
    static int IsDigits(std::string_view text);
    int CountCodes(int kind);
    std::string GetNameByCode(std::string_view code, int kind);
    std::string GetSectorNameAt(int n);
    static int IsValidTime(std::string_view text);
    static int IsValidMonth(std::string_view text);
    static int IsSortableScreen(int screen);

    // --- profile: selections and code-file dates ---
    static void LoadCodeSettings(const CStockProfile& profile, CStockSelections& selections);
    void InitDateSection(CStockProfile& profile) const;
    static const char* DateKey(StockCodeFile file);
    static int HasDate(const CStockProfile& profile, StockCodeFile file);
    static std::string GetDate(const CStockProfile& profile, StockCodeFile file);
    static void SetDate(CStockProfile& profile, StockCodeFile file, const std::string& date);
    // The "S-SCD" record: clears the download flag of every file whose stored date is not older than
    // the host's and that exists; for the others the host's date is kept in pending, to be stored
    // when the file has arrived. The body is read to 1,023 bytes at most.
    void CheckCodeDates(const CStockProfile& profile, std::string_view record, long bodyLength,
                        std::array<bool, kCodeFileCount>& flags,
                        std::array<std::optional<std::string>, kCodeFileCount>& pending) const;
    // The code file named by the base name of an arrived path (its extension replaced by ".DAT",
    // letter case ignored); nothing for any other name.
    static std::optional<StockCodeFile> ArrivedCodeFile(std::string_view path);

    // --- formatting ---
    static std::string FormatLength(long length);
    static std::string FormatDateTime(std::string_view stamp);
    static long long ParseNumber(std::string_view text);
    static std::string FormatThousands(long long value);
    static std::string FormatFixed2(double value);
    static std::string FormatInt(long long value);
    static std::string StripNewlines(std::string_view text);
    static std::string ZeroIfEmpty(std::string_view text);
    static std::string FormatShortDate(std::string_view text);
    static std::string StripDatePrefix(std::string_view text);
    static std::string TrimLeadingZeros(std::string_view text);
    static std::string TrimZeros(std::string_view text);
    static std::string FormatMonthDay(std::string_view text);
    static std::string PadField(std::string_view text);
    static std::string FormatAutoInterval(int minutes, int seconds);

    // --- window measures (stock_fonts.cpp, with the windows) ---
    // The face (CP949) at points: height -(points x 96 / 72) pixels, normal weight.
    static QFont MakeFont(const std::string& face, int points);
    // The text metrics of the window's font, with the height set to 16 whatever the font.
    static StockTextMetrics GetLineTextMetrics(const QWidget* window);

private:
    struct CachedFile {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::vector<std::string> lines;
    };

    std::string m_data;
    bool m_bCutting = false;
    std::filesystem::path m_programFolder;
    std::map<StockCodeFile, CachedFile> m_cache;
    std::vector<std::string> m_none;
};
