// go_favo.cpp: building the GO_FAVO record and sending it to the host.
#include "client/session/go_favo.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/winapp.h"
#include "platform/core/clock.h"
#include "platform/files/file_names.h"

#include <chrono>
#include <cstdio>

namespace {

// Gathers the date and size of five local files into one text record and hands it to the host.
// SendGoFavo turns each name into a path in the program folder, GoFavoRecord writes the count and
// appends one group per file, and FileGroup does the disk lookup. A file that can't be found still
// gets its group, so the count and the order of the groups stay fixed. The record is put as
// service data first and the host command follows, since the command itself carries no data.
std::string FileGroup(const GoFavoFile& file) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so these values print as 19980714000000. They
    // stand for a missing path, a directory or an empty path.
    when.tm_year = 1998 - 1900;
    when.tm_mon = 6;
    when.tm_mday = 14;
    long long size = 0;
    std::error_code error;
    const auto status = std::filesystem::status(file.path, error);
    if (!error && std::filesystem::is_regular_file(status)) {
        const auto written = std::filesystem::last_write_time(file.path, error);
        const auto bytes = std::filesystem::file_size(file.path, error);
        if (!error) {
            // File times have their own clock and epoch, so they are moved to the system clock
            // before the conversion to local time.
            when = platform::LocalTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
                std::chrono::file_clock::to_sys(written)));
            size = static_cast<long long>(bytes);
        }
    }
    // With a four-digit year the longest group is 3 bars, 14 date digits, 19 size digits and the
    // terminator: 37 bytes.
    char group[64];
    std::snprintf(group, sizeof group, "|%04d%02d%02d%02d%02d%02d|%lld|", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec, size);
    // A missing PHONEDIR.INI gives "PHONEDIR.INI|19980714000000|0|".
    return file.name + group;
}

} // namespace

std::string GoFavoRecord(const std::vector<GoFavoFile>& files) {
    std::string record = "GO_FAVO|" + std::to_string(files.size()) + "|";
    for (const GoFavoFile& file : files) {
        record += FileGroup(file);
    }
    return record;
}

void CServiceManager::SendGoFavo() {
    const CWinApp* app = AfxGetApp();
    const std::filesystem::path folder = app->GetProfileString("Path", "ExeDir");
    const auto inFolder = [&](const std::string& name) -> GoFavoFile {
        // The lookup ignores case. If it finds nothing, the plain joined path is used, and failing
        // that an empty one, which FileGroup reports with its default date. The host gets the name
        // as composed here, not as spelled on disk.
        auto path = platform::FindFileNoCase(folder, name);
        if (!path) {
            path = platform::JoinInside(folder, name);
        }
        return {name, path.value_or(std::filesystem::path())};
    };
    const std::string record = GoFavoRecord({
        inFolder(m_strUserGroupType + app->GetProfileString("GoEntry", "GoEntryFileName")),
        inFolder(m_strUserGroupType + app->GetProfileString("Favorite", "RecommendedFavoriteFileName")),
        inFolder("ZEDEDO.DAT"),
        inFolder("PHONEDIR.INI"),
        inFolder("TELAREAN.TXT"),
    });
    // The length counts the terminating zero as well.
    PutSvcData(record.c_str(), static_cast<LONG>(record.size() + 1));
    SendMsg(1, WM_HOSTCOMMAND, 'r', 0, 0);
}
