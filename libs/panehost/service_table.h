// service_table.h: the service table (program id, cabinet, control file of each control the library
// can start; the row number is how the install checks name a control) and the version rule that
// decides whether a control file is the build a program id asks for.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace panehost {

struct ServiceRow {
    const char* progId;
    const char* cabinet;
    const char* file;
};

inline constexpr std::size_t kServiceRowCount = 21;
extern const std::array<ServiceRow, kServiceRowCount> kServiceTable;

// Rows the checks name directly.
enum ServiceRowIndex : int {
    kRowPostly = 0,
    kRowReriv = 1,
    kRowChat = 2,
    kRowStock = 3,
    kRowZvshost = 4,
    kRowTerm = 5,
    kRowHtml = 6,
    kRowBbs = 7,
    kRowNotice = 12,
    kRowTesuji = 18,
    kRowMemo = 19,
    kRowNavigator = 20,
};

// The row whose program id is that one; -1 when none is.
int RowOfProgId(const std::string& progId);

// The file's "FileVersion" suits the program id: it contains "98" and its last comma-separated field
// equals the program id's last dot-separated field (both trimmed, without regard to case).
bool VersionPasses(const std::string& fileVersion, const std::string& progId);

// The browser host build (40 or 30) for the installed browser's version text; warn is set when the
// browser is older than the lowest one the service supports.
int BrowserBuild(const std::string& browserVersion, bool* warn);

// The third of the four numbers "%d,%d,%d,%d" of a version text; -1 when it has not four.
int ThirdVersionNumber(const std::string& fileVersion);

} // namespace panehost
