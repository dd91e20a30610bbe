// lumo_app.h: CLumoApp, the main client's application object. Before any window exists it swaps in
// a patch program and a helper library that an update left behind (only when their signatures
// hold), fixes the registry root, writes every missing profile default, creates the data folders,
// empties the temporary folder and warns about low disk space; then it creates the frame with its
// document and view, shows it where it was last closed, plays the start sound and opens the
// connect command. At exit it starts the patch program when a package waits, and asks the desktop
// to shut down when the member chose that for the end of a download.
//
// Everything that depends on the machine (the program's place, the screen, the disks, starting
// programs, shutting down) comes in through Environment, so a test builds the application on a
// temporary install root and runs its start-up headless.
#pragma once

#include "client/installer/install_lock.h"
#include "client/shell/install_paths.h"
#include "client/shell/winapp.h"

#include <QObject>
#include <QSize>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CServiceManager;
class CSingleDocTemplate;
class CMainFrame;

// The file system ("drive") that holds a folder, and the room left on it.
struct DriveInfo {
    std::uint64_t device = 0;
    std::uint64_t freeBytes = 0;
};

class CLumoApp : public QObject, public CWinApp {
public:
    struct Environment {
        // The running program; the install root is the parent of its folder ($LUMOWIN_ROOT aside).
        std::filesystem::path programPath = install::RunningProgram();
        // The command line after the program name (the class library's shell options).
        std::vector<std::string> arguments;
        // Empty: the primary screen's size.
        std::optional<QSize> screenSize;
        // Empty function: the file system of the folder as stat and statvfs report it. An empty
        // result counts as a drive with 0 MB free.
        std::function<std::optional<DriveInfo>(const std::filesystem::path&)> driveInfo;
        // Empty function: start the program detached, shown normally.
        std::function<bool(const std::filesystem::path&)> startProgram;
        // Asked at exit when the power-off flag is set. Empty: nothing happens (the real request
        // is installed by main(), so that no test can shut a machine down).
        std::function<void()> requestShutdown;
    };

    explicit CLumoApp(Environment environment);
    ~CLumoApp() override;

    // The start-up sequence; FALSE only when the frame or the view cannot be created.
    BOOL InitInstance();
    // The exit sequence; returns the program's result.
    int ExitInstance(int result);
    // Commands that reach the application (the frame passes on what it does not handle).
    BOOL OnCmdMsg(UINT id);
    void OnAppAbout();

    // Takes the install lock for the client's whole run (waiting while the patch program works) and
    // settles an update that a crash left half done, before any module is loaded.
    void RecoverInstall();
    void UpdatePatchProgram();
    void SwapHelperLibrary();
    void WriteProfileDefaults();
    void CreateDataFolders();
    void CheckDiskSpace();
    void CheckOneDrive(char drive, const std::filesystem::path& folder);
    // The Windows drive first.
    void CheckTwoDrives(char drive1, const std::filesystem::path& folder1, char drive2,
                        const std::filesystem::path& folder2);
    // Free megabytes of the drive holding folder (0 when it cannot be examined).
    int GetFreeMegabytes(const std::filesystem::path& folder) const;

    CMainFrame* GetMainFrame() const;
    QSize ScreenSize() const;

    // Set only through CServiceManager::RequestPowerOff.
    BOOL m_bPowerOffAtExit = FALSE;

protected:
    // The splash window takes the first key or mouse press of the whole application.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<DriveInfo> GetDriveInfo(const std::filesystem::path& folder) const;
    void WriteFolderDefaults(const std::string& sysDir);
    void WriteFontDefaults();
    void WritePromptVoiceDefaults();

    Environment m_env;
    std::filesystem::path m_installRoot;
    std::unique_ptr<installer::InstallLock> m_pInstallLock;
    std::unique_ptr<CServiceManager> m_pServiceManager;
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    // The helper library swapped in at start stays loaded for the life of the process.
    void* m_hHelperLibrary = nullptr;
};
