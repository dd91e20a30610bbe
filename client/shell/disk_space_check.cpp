// disk_space_check.cpp: the start-up warning when the program's drive or the Windows folder's drive
// has under 30 MB free. There are no drive letters: a folder's drive is the file system that holds
// it, and two folders are on one drive when they are on the same file system. The messages still
// name a drive by a character; it is the first character of the folder's path, the same rule that
// gave the drive letter of a Windows path.
#include "client/shell/lumo_app.h"

#include "platform/files/disk_space.h"
#include "platform/prompt/prompt.h"

#include <climits>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr int kLowMegabytes = 30;

// " 하드 디스크 %c:에 사용가능한 용량이 너무 작습니다.\n Veskaro98이 사용중에 오동작 할 수도
// 있습니다.\n 현재 사용가능 용량 \n\t\t %c: %dM" (the disk's free space is too small; the program may
// misbehave; free space now)
constexpr char kOneDriveLow[] =
    " \xC7\xCF\xB5\xE5 \xB5\xF0\xBD\xBA\xC5\xA9 %c:\xBF\xA1 \xBB\xE7\xBF\xEB\xB0\xA1\xB4\xC9\xC7\xD1 "
    "\xBF\xEB\xB7\xAE\xC0\xCC \xB3\xCA\xB9\xAB \xC0\xDB\xBD\xC0\xB4\xCF\xB4\xD9.\n Veskaro98\xC0\xCC "
    "\xBB\xE7\xBF\xEB\xC1\xDF\xBF\xA1 \xBF\xC0\xB5\xBF\xC0\xDB \xC7\xD2 \xBC\xF6\xB5\xB5 "
    "\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.\n \xC7\xF6\xC0\xE7 \xBB\xE7\xBF\xEB\xB0\xA1\xB4\xC9 \xBF\xEB\xB7\xAE "
    "\n\t\t %c: %dM";
// The same for two drives: " 하드 디스크 %c:와 %c에 ..." with both drives' free space.
constexpr char kTwoDrivesLow[] =
    " \xC7\xCF\xB5\xE5 \xB5\xF0\xBD\xBA\xC5\xA9 %c:\xBF\xCD %c\xBF\xA1 "
    "\xBB\xE7\xBF\xEB\xB0\xA1\xB4\xC9\xC7\xD1 "
    "\xBF\xEB\xB7\xAE\xC0\xCC \xB3\xCA\xB9\xAB \xC0\xDB\xBD\xC0\xB4\xCF\xB4\xD9.\n Veskaro98\xC0\xCC "
    "\xBB\xE7\xBF\xEB\xC1\xDF\xBF\xA1 \xBF\xC0\xB5\xBF\xC0\xDB \xC7\xD2 \xBC\xF6\xB5\xB5 "
    "\xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.\n \xC7\xF6\xC0\xE7 \xBB\xE7\xBF\xEB\xB0\xA1\xB4\xC9 \xBF\xEB\xB7\xAE "
    "\n\t\t %c: %dM\n\t\t %c: %dM";

char DriveOf(const std::string& folder) {
    return folder.empty() ? ' ' : folder[0];
}

} // namespace

std::optional<DriveInfo> CLumoApp::GetDriveInfo(const std::filesystem::path& folder) const {
    if (m_env.driveInfo) {
        return m_env.driveInfo(folder);
    }
    struct stat st {};
    const auto space = platform::GetDiskSpace(folder);
    if (::stat(folder.c_str(), &st) != 0 || !space) {
        return std::nullopt;
    }
    return DriveInfo{static_cast<std::uint64_t>(st.st_dev), space->available};
}

int CLumoApp::GetFreeMegabytes(const std::filesystem::path& folder) const {
    const auto info = GetDriveInfo(folder);
    if (!info) {
        return 0;
    }
    const std::uint64_t megabytes = info->freeBytes >> 20;
    return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes);
}

void CLumoApp::CheckDiskSpace() {
    const std::string exeDir = GetProfileString("Path", "ExeDir");
    const std::string windowsDir = install::WindowsFolder(m_installRoot).string();
    const auto exeDrive = GetDriveInfo(exeDir);
    const auto windowsDrive = GetDriveInfo(windowsDir);
    if (exeDrive && windowsDrive && exeDrive->device == windowsDrive->device) {
        CheckOneDrive(DriveOf(exeDir), exeDir);
    } else {
        CheckTwoDrives(DriveOf(windowsDir), windowsDir, DriveOf(exeDir), exeDir);
    }
}

void CLumoApp::CheckOneDrive(char drive, const std::filesystem::path& folder) {
    const int free = GetFreeMegabytes(folder);
    if (free < kLowMegabytes) {
        char text[512];
        std::snprintf(text, sizeof text, kOneDriveLow, drive, drive, free);
        platform::AfxMessageBox(text, platform::MB_OK);
    }
}

void CLumoApp::CheckTwoDrives(char drive1, const std::filesystem::path& folder1, char drive2,
                              const std::filesystem::path& folder2) {
    const int free1 = GetFreeMegabytes(folder1);
    const int free2 = GetFreeMegabytes(folder2);
    char text[512];
    if (free1 < kLowMegabytes && free2 < kLowMegabytes) {
        std::snprintf(text, sizeof text, kTwoDrivesLow, drive1, drive2, drive1, free1, drive2, free2);
    } else if (free1 < kLowMegabytes) {
        std::snprintf(text, sizeof text, kOneDriveLow, drive1, drive1, free1);
    } else if (free2 < kLowMegabytes) {
        std::snprintf(text, sizeof text, kOneDriveLow, drive2, drive2, free2);
    } else {
        return;
    }
    platform::AfxMessageBox(text, platform::MB_OK);
}
