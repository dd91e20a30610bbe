// patch_app.h: CPatchApp, the patch program Mendrun2. It runs once, at the client's exit, when an
// update package waits in the download folder: it asks the member, shows its progress dialog,
// checks the package's signatures and date, lets the package program unpack itself into a work
// folder, and carries out the control file's sections through the install journal, which backs up
// what it replaces, restores everything when a step fails, and survives a crash (ins_journal.h).
// The exit routine writes the log, starts the program named for after the patch and removes the
// work folders. One thread; the run blocks it from start to end.
#pragma once

#include "client/installer/ins_back.h"
#include "client/installer/install_lock.h"
#include "patcher/patch_control.h"
#include "platform/core/wintypes.h"

#include <QPointer>
#include <memory>
#include <string>

class CPatchFrame;
class CPatchStatusDlg;

class CPatchApp {
public:
    CPatchApp();
    ~CPatchApp();
    CPatchApp(const CPatchApp&) = delete;
    CPatchApp& operator=(const CPatchApp&) = delete;

    // The run: TRUE after a complete run, FALSE when it stopped or failed.
    BOOL InitInstance();
    // The exit routine; the program's exit code.
    int ExitInstance();

    // The common failure exit: a warning box, the work folders removed, the windows closed.
    void FailRun(const char* text);
    // Runs the work copy of the package program (written from its checked bytes) in the work
    // folder and waits for it: FALSE when it cannot be started, exits with an error or outlives
    // the package time limit.
    BOOL RunPackage(const char* path);
    // Removes a folder with everything below it, never following a link.
    static BOOL DeleteTree(const char* folder);
    static BOOL FileExists(const char* path);

    // The client's folders and the patch dates in the registry (patch_registry.cpp).
    BOOL ReadPathValue(const char* name, std::string& out);
    BOOL ReadDateValue(const char* name, std::string& out);
    BOOL WriteDateValue(const char* name, const char* text);
    BOOL HasDateValue(const char* name);
    // Creates the Date key when missing, fills in missing dates and takes the reference date.
    BOOL OpenDates();
    // Whether the package date is newer than the reference date (compared as texts, case ignored).
    static BOOL IsNewerDate(const std::string& packageDate, const std::string& referenceDate);
    static BOOL GetBrowserVersion(std::string& out);
    BOOL BrowserVariantMatches(int index);

    const std::string& ReferenceDate() const { return m_strReferenceDate; }

private:
    // Advances the bar by one step and shows the step's text after a blank one.
    void Step(const std::string& text, const char* blank = nullptr);
    void Note(const std::string& text) { m_strMessage += text; }
    // Restores the journal; a failed restore keeps the backup folder and says so in the log.
    void Restore();
    BOOL CopyPackageFiles();
    BOOL PackageFilesAreSigned();
    BOOL InstallTreeHasNoLinks();
    BOOL PlaceFiles(const std::vector<patcher::Placement>& placements, const char* suffix);
    BOOL MakeNewFolders();
    BOOL RegisterComponents();
    void WriteLog();
    void StartPostProgram();
    void CloseWindows();

    std::string m_strDefaultDate = "199711011200";
    std::string m_strPackageDate;
    std::string m_strReferenceDate;
    std::string m_strWorkFolder;
    std::string m_strBackupFolder;
    std::string m_strLogPath;
    std::string m_strMessage;
    std::unique_ptr<CInsBack> m_pJournal;
    QPointer<CPatchStatusDlg> m_pStatusDlg;
    BOOL m_bCompleted = FALSE;

    QPointer<CPatchFrame> m_pMainWnd;
    std::string m_strSysDir;
    std::string m_strExeDir;
    std::string m_strDownDir;
    patcher::PatchPlan m_plan;
    std::unique_ptr<installer::InstallLock> m_lock;
    bool m_bKeepBackup = false;
};
