// patch_app.cpp: the run of the patch program, step by step, its failure exit and its exit routine.
#include "patcher/patch_app.h"

#include "client/installer/file_steps.h"
#include "client/installer/ins_journal.h"
#include "client/installer/section_steps.h"
#include "patcher/package_run.h"
#include "patcher/patch_frame.h"
#include "patcher/patch_status_dlg.h"
#include "patcher/patch_texts.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_names.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Carries out one upgrade of an installed client from a downloaded, signed package. InitInstance
// holds the sequence: it takes the install lock, asks the user, copies the package into a work
// folder, reads the plan, lets the package unpack itself, then places files and registers
// components through the journal. The journal and the backup folder are what make a failed run
// reversible, so failures after the first placement call Restore and then FailRun. ExitInstance
// must follow InitInstance whatever it returned, as it writes the log, clears the folders and
// gives up the lock.
constexpr char kRule[] = "===============================\n";
constexpr char kPackageProgram[] = "VESK98_PATCH.EXE";
constexpr char kControlFile[] = "VESK98_PATCH.TIM";
constexpr char kWorkProgram[] = "vesk98_patch.exe";
constexpr char kWorkControl[] = "vesk98_patch.tim";
constexpr char kDateKey[] = "Software\\orvane\\Mendrun2\\Date";
constexpr char kSettingKey[] = "Software\\orvane\\Mendrun2\\Setting";
// How long the patch program waits for the client to let go of the install.
constexpr std::chrono::seconds kLockWait{60};
// Ten minutes, used by RunPackage when the registry sets no other limit.
constexpr DWORD kDefaultPackageSeconds = 600;

// The format must hold exactly one %s; a result longer than 599 characters is cut.
std::string Format(const char* format, const std::string& text) {
    char line[600];
    std::snprintf(line, sizeof line, format, text.c_str());
    return line;
}

fs::path SignatureOf(const fs::path& file) {
    fs::path signature = file;
    signature += std::string(platform::kSignatureSuffix);
    return signature;
}

void RemoveWithSignature(const fs::path& file) {
    installer::RemoveTree(file);
    installer::RemoveTree(SignatureOf(file));
}

} // namespace

CPatchApp::CPatchApp() = default;

CPatchApp::~CPatchApp() {
    CloseWindows();
}

// Does nothing without a dialog, so callers need not check for one. Each call also moves the bar
// on, which means that placed files advance it as well as the main steps. The blank text goes in
// before the new one.
void CPatchApp::Step(const std::string& text, const char* blank) {
    if (!m_pStatusDlg) {
        return;
    }
    m_pStatusDlg->StepIt();
    m_pStatusDlg->SetStatusText(blank ? blank : patchtext::kBlankStatus);
    m_pStatusDlg->SetStatusText(text);
}

// Returns TRUE only for a completed upgrade. The early exits leave the windows, folders and lock
// as they are, since ExitInstance clears up whatever the run had reached.
BOOL CPatchApp::InitInstance() {
    // 1, 2: the hidden frame and the client's folders.
    m_pMainWnd = new CPatchFrame();
    if (!ReadPathValue("SysDir", m_strSysDir) || !ReadPathValue("ExeDir", m_strExeDir) ||
        !ReadPathValue("DownDir", m_strDownDir)) {
        return FALSE;
    }
    // The client lets go of the install when it has ended; a run left by a crash is settled first.
    m_lock = installer::InstallLock::Acquire(m_strSysDir, kLockWait);
    // Recovery needs the lock first, and must itself come before the work and backup folders are
    // emptied below: an interrupted run may still need what is in them.
    if (!m_lock || installer::RecoverInstall(m_strSysDir) == installer::Recovery::Failed) {
        return FALSE;
    }

    // 3: the package.
    const auto downloadedProgram = platform::FindFileNoCase(m_strDownDir, kPackageProgram);
    const auto downloadedControl = platform::FindFileNoCase(m_strDownDir, kControlFile);
    if (!downloadedProgram || !downloadedControl) {
        return FALSE;
    }

    // 4: the question.
    if (platform::MessageBox(nullptr, patchtext::kAskUpgrade, patchtext::kNoticeCaption,
                             platform::MB_OKCANCEL | platform::MB_ICONINFORMATION) != platform::IDOK) {
        // Declining discards the package and its signatures, so the next start finds nothing to
        // offer and ends at step 3.
        RemoveWithSignature(*downloadedProgram);
        RemoveWithSignature(*downloadedControl);
        platform::MessageBox(nullptr, patchtext::kCancelled, patchtext::kNoticeCaption,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return FALSE;
    }

    // 5: the progress dialog.
    m_pStatusDlg = new CPatchStatusDlg();
    m_pStatusDlg->show();
    m_pStatusDlg->repaint();
    m_pStatusDlg->SetRange(0, 100);
    m_pStatusDlg->SetStep(10);
    m_pStatusDlg->SetStatusText(patchtext::kStatusInitial);

    // 6, 7, 8: the dates, the work folders and the journal.
    if (!OpenDates()) {
        return FALSE;
    }
    m_strWorkFolder = (fs::path(m_strSysDir) / "WorkTemp").string();
    m_strBackupFolder = (fs::path(m_strSysDir) / "~~Back").string();
    m_strLogPath = (fs::path(m_strDownDir) / "vesk98patch.log").string();
    for (const std::string& folder : {m_strWorkFolder, m_strBackupFolder}) {
        // Leftovers go first because mkdir fails on an existing folder. The result of the deletion
        // is not looked at: a folder that could not be removed makes mkdir fail and ends the run.
        // Mode 0700 keeps other users out.
        if (FileExists(folder.c_str())) {
            DeleteTree(folder.c_str());
        }
        if (::mkdir(folder.c_str(), 0700) != 0) {
            return FALSE;
        }
    }
    m_pJournal = std::make_unique<CInsBack>(m_strWorkFolder, m_strBackupFolder, m_strLogPath);

    // 9: the package into the work folder, from its checked bytes.
    Step(patchtext::kStepCopyPackage);
    if (!CopyPackageFiles()) {
        return FALSE;
    }

    // 10: the date, from the verified control file, and the rest of the plan.
    Step(patchtext::kStepCompareDate);
    const std::string controlFile = (fs::path(m_strWorkFolder) / kWorkControl).string();
    // The plan is read from the work copy that CopyPackageFiles wrote, not from the download
    // folder, where the files are already gone.
    m_plan = patcher::ReadPatchPlan(controlFile, m_strSysDir);
    m_strPackageDate = m_plan.date;
    // A date that is not twelve digits would compare as text against any reference: refused.
    if (!patcher::IsPatchDate(m_strPackageDate)) {
        Note(patchtext::kNoteControlError);
        FailRun(patchtext::kControlError);
        return FALSE;
    }
    // The date is judged before the plan's validity, so an older package is reported as older even
    // when the rest of its control file is faulty.
    if (!IsNewerDate(m_strPackageDate, m_strReferenceDate)) {
        Note(patchtext::kNoteOlder);
        FailRun(patchtext::kOlder);
        return FALSE;
    }
    if (!m_plan.valid) {
        Note(patchtext::kNoteControlError);
        Note(m_plan.error + "\n");
        FailRun(patchtext::kControlError);
        return FALSE;
    }

    // 11: the package unpacks itself; everything it left that the run uses must be signed.
    Step(patchtext::kStepExtract);
    // The order matters: the files to check exist only once the package has unpacked them, and a
    // package that failed to run is not checked at all.
    if (!RunPackage((fs::path(m_strWorkFolder) / kWorkProgram).c_str()) || !PackageFilesAreSigned()) {
        FailRun(patchtext::kExtractFailed);
        return FALSE;
    }
    // Nothing has gone through the journal yet, so the failures up to here need only FailRun. From
    // the file steps on, Restore comes before it.
    if (!InstallTreeHasNoLinks()) {
        FailRun(patchtext::kCopyFailed);
        return FALSE;
    }

    // 12: unregistering; a failure only leaves its journal line.
    Step(patchtext::kStepUnregister);
    for (const std::string& file : m_plan.unregister) {
        m_pJournal->Unregister(m_strExeDir, file);
    }

    // 13, 14, 15: the files.
    Step(patchtext::kStepWindows);
    // PlaceFiles has already restored and told the user when it returns FALSE, so the callers only
    // leave. MakeNewFolders and RegisterComponents keep the same rule.
    if (!PlaceFiles(m_plan.windows, patchtext::kCopiedSuffix)) {
        return FALSE;
    }
    Step(patchtext::kStepClient);
    if (!PlaceFiles(m_plan.destination, patchtext::kCopyingSuffix)) {
        return FALSE;
    }
    Step(patchtext::kStepNewFolders, patchtext::kBlankStatusNewFolders);
    if (!MakeNewFolders()) {
        return FALSE;
    }

    // 16: the components.
    Step(patchtext::kStepComponents);
    if (!RegisterComponents()) {
        return FALSE;
    }

    // 17: complete. The commit mark makes a crash from here on finish the run, not undo it.
    if (!m_pJournal->Commit(kDateKey, "LastUpgrade Date", m_strPackageDate)) {
        Restore();
        FailRun(patchtext::kCopyFailed);
        return FALSE;
    }
    WriteDateValue("LastUpgrade Date", m_strPackageDate.c_str());
    m_pStatusDlg->SetPos(100);
    CPatchStatusDlg* dialog = m_pStatusDlg;
    // The member is cleared before the dialog closes, so that neither Step nor CloseWindows can
    // reach a dialog that is going away.
    m_pStatusDlg = nullptr;
    dialog->close();
    delete dialog;
    platform::SetPromptAppName("Mendrun2");
    platform::AfxMessageBox(patchtext::kDone, platform::MB_OK);
    // Tells ExitInstance to start the follow-up program. It is set after the closing message, so
    // that program cannot start while the message is still open.
    m_bCompleted = TRUE;
    if (m_pMainWnd) {
        m_pMainWnd->close();
    }
    return TRUE;
}

// Finds both downloads once and keeps their paths, so checking, copying and removal all concern
// the same two files.
BOOL CPatchApp::CopyPackageFiles() {
    const struct {
        std::optional<fs::path> downloaded;
        const char* workName;
        fs::perms mode;
    } files[] = {
        {platform::FindFileNoCase(m_strDownDir, kPackageProgram), kWorkProgram, fs::perms::owner_all},
        {platform::FindFileNoCase(m_strDownDir, kControlFile), kWorkControl,
         fs::perms::owner_read | fs::perms::owner_write}};
    const auto removeDownloaded = [&files] {
        for (const auto& file : files) {
            if (file.downloaded) {
                RemoveWithSignature(*file.downloaded);
            }
        }
    };
    for (const auto& file : files) {
        const fs::path work = fs::path(m_strWorkFolder) / file.workName;
        std::string bytes;
        std::string why;
        // Reading and checking are kept apart because they end differently: a file that cannot be
        // read counts as a copy failure and the downloads stay for another try, while one that
        // fails its signature check has both downloads removed.
        const bool readable = file.downloaded && platform::ReadWholeFile(*file.downloaded, bytes);
        if (readable && !platform::ReadSignedFile(*file.downloaded, bytes, &why)) {
            // A package that fails its check is refused for good: it is not offered again.
            Note(patchtext::kNoteExtractFailed);
            Note(file.downloaded->filename().string() + ": " + why + "\n");
            removeDownloaded();
            FailRun(patchtext::kExtractFailed);
            return FALSE;
        }
        std::error_code ec;
        installer::MakeNormal(work);
        // The conditions run from left to right: the mode is set only on a file that was written,
        // and the comma expression yields the error code of that call. The program becomes
        // executable for its owner, the control file only readable and writable.
        if (!readable || !platform::WriteFileAtomically(work, bytes) ||
            (fs::permissions(work, file.mode, fs::perm_options::replace, ec), ec)) {
            Note(Format(patchtext::kNoteCopyFailed, file.workName));
            FailRun(patchtext::kCopyFailed);
            return FALSE;
        }
    }
    // Reached only when both files are in the work folder; a copy failure on the second one leaves
    // both downloads in place.
    removeDownloaded();
    return TRUE;
}

BOOL CPatchApp::PackageFilesAreSigned() {
    for (const std::string& name : m_plan.PackageFiles()) {
        const auto file = platform::FindFileNoCase(m_strWorkFolder, name);
        std::string bytes;
        // Stands as the reason when no file is found, since ReadSignedFile is then not called.
        std::string why = "missing";
        if (!file || !platform::ReadSignedFile(*file, bytes, &why)) {
            Note(patchtext::kNoteExtractFailed);
            Note(name + ": " + why + "\n");
            return FALSE;
        }
    }
    return TRUE;
}

// No folder the run writes into may be reached through a link: it could lead out of the install.
BOOL CPatchApp::InstallTreeHasNoLinks() {
    std::vector<fs::path> folders = {fs::path(m_strSysDir) / "BIN", m_strExeDir};
    for (const auto* placements : {&m_plan.windows, &m_plan.destination, &m_plan.newFolders}) {
        for (const patcher::Placement& placement : *placements) {
            folders.push_back(placement.folder);
        }
    }
    const fs::path root = fs::path(m_strSysDir).lexically_normal();
    for (const fs::path& folder : folders) {
        // Walks each folder from the install root downwards and tests every step. With root /c/sys
        // and folder /c/sys/BIN/sub, it looks at /c/sys/BIN and then /c/sys/BIN/sub. Parts that do
        // not exist yet are no links and pass.
        const fs::path relative = folder.lexically_normal().lexically_relative(root);
        fs::path walk = root;
        for (const fs::path& part : relative) {
            if (part == "." || part.empty()) {
                continue;
            }
            walk /= part;
            std::error_code ec;
            if (fs::is_symlink(walk, ec)) {
                Note("link: " + walk.string() + "\n");
                return FALSE;
            }
        }
    }
    return TRUE;
}

// Places each group of files through the journal and shows every file name in capitals with the
// suffix. One failure undoes the whole run so far, not just the current group.
BOOL CPatchApp::PlaceFiles(const std::vector<patcher::Placement>& placements, const char* suffix) {
    for (const patcher::Placement& placement : placements) {
        if (!installer::PlaceFiles(
                *m_pJournal, placement.folder.string(), placement.files,
                [&](const std::string& file) { Step(platform::AsciiUpper(file) + suffix); })) {
            Restore();
            FailRun(patchtext::kCopyFailed);
            return FALSE;
        }
    }
    return TRUE;
}

// A folder made anew: the old one goes into the backup folder through the journal (a restore
// brings it back); a folder that cannot be made restores the journal.
BOOL CPatchApp::MakeNewFolders() {
    for (const patcher::Placement& placement : m_plan.newFolders) {
        const std::string folder = placement.folder.string();
        // A folder that does not exist yet skips the move and is only made. An existing one must
        // be moved aside first, and if that fails nothing new is made.
        const bool ok = (!installer::Exists(folder) || m_pJournal->MoveFolderAside(folder)) &&
                        m_pJournal->MakeFolder(folder);
        if (!ok) {
            Restore();
            FailRun(patchtext::kCopyFailed);
            return FALSE;
        }
        if (!PlaceFiles({placement}, patchtext::kCopyingSuffix)) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CPatchApp::RegisterComponents() {
    // Registration takes the components from the work folder to BIN. The first callback decides by
    // index whether a browser variant applies, the second reports each name as a step. A variant
    // failure gets a message of its own.
    const auto result = installer::InstallRegisterSection(
        *m_pJournal, m_plan.components, m_strWorkFolder, (fs::path(m_strSysDir) / "BIN").string(),
        [this](int index) { return BrowserVariantMatches(index) != FALSE; },
        [this](const std::string& name) { Step(name + patchtext::kCopyingSuffix); });
    if (result != installer::RegisterResult::Done) {
        Restore();
        FailRun(result == installer::RegisterResult::VariantFailed ? patchtext::kBrowserVariantFailed
                                                                   : patchtext::kComponentFailed);
        return FALSE;
    }
    return TRUE;
}

// Must run before FailRun: if the journal cannot put everything back, the flag set here is what
// stops FailRun and ExitInstance from deleting the only saved copies.
void CPatchApp::Restore() {
    if (m_pJournal && !m_pJournal->RestoreAll()) {
        m_bKeepBackup = true;
        Note("Restore failed: the backup folder " + m_strBackupFolder + " is kept.\n");
    }
}

// The message comes first because the status dialog is its parent, and CloseWindows destroys that
// dialog at the end. The journal stays alive, so ExitInstance still writes the log.
void CPatchApp::FailRun(const char* text) {
    platform::MessageBox(m_pStatusDlg, text, patchtext::kNoticeCaption,
                         platform::MB_OK | platform::MB_ICONWARNING);
    DeleteTree(m_strWorkFolder.c_str());
    if (!m_bKeepBackup) {
        DeleteTree(m_strBackupFolder.c_str());
    }
    CloseWindows();
}

BOOL CPatchApp::RunPackage(const char* path) {
    DWORD seconds =
        platform::ReadRegistryDword(HKEY_CURRENT_USER, kSettingKey, "PackageTimeout", kDefaultPackageSeconds);
    const patcher::PackageResult result =
        patcher::RunAndWait(path, m_strWorkFolder, std::chrono::seconds(seconds));
    if (result != patcher::PackageResult::Succeeded) {
        Note(patchtext::kNoteExtractFailed);
        Note(std::string(path) + ": " + patcher::Describe(result) + "\n");
        return FALSE;
    }
    return TRUE;
}

BOOL CPatchApp::DeleteTree(const char* folder) {
    // An empty name or a missing folder gives FALSE without touching anything, so a second call
    // for the same folder does no harm.
    return folder[0] != '\0' && installer::Exists(folder) && installer::RemoveTree(folder);
}

BOOL CPatchApp::FileExists(const char* path) {
    return installer::Exists(path);
}

int CPatchApp::ExitInstance() {
    if (m_pJournal) {
        // WriteLog empties the log file as it opens it, and the journal was given the same path.
        // The journal is therefore released afterwards, so that nothing it adds is wiped out.
        WriteLog();
        m_pJournal.reset();
    }
    if (m_bCompleted) {
        StartPostProgram();
    }
    CloseWindows();
    // The names are empty when the run ended before the work folders were set up; then there is
    // nothing of this run to delete.
    if (!m_strWorkFolder.empty()) {
        DeleteTree(m_strWorkFolder.c_str());
    }
    if (!m_strBackupFolder.empty() && !m_bKeepBackup) {
        DeleteTree(m_strBackupFolder.c_str());
    }
    installer::EndJournal(m_strBackupFolder);
    // Released last, so that whoever takes the lock next finds the folders cleared and the journal
    // ended.
    m_lock.reset();
    return 0;
}

void CPatchApp::WriteLog() {
    m_strMessage += kRule;
    std::ofstream log(m_strLogPath, std::ios::binary | std::ios::trunc);
    if (log) {
        log << m_strMessage;
        log.close();
    }
    // Tested again after close, which flushes: this catches a file that could not be opened as
    // well as a write that failed, such as on a full disk. The whole text then goes to the error
    // stream.
    if (!log) {
        // The journal's own block cannot reach the file either: say where the log should have been.
        const std::string why = "Log(" + m_strLogPath + ") cannot be written.";
        std::cerr << "Mendrun2: " << why << "\n" << m_strMessage;
        platform::MessageBox(nullptr, why, patchtext::kNoticeCaption,
                             platform::MB_OK | platform::MB_ICONWARNING);
    }
}

// Only a signed program inside the install root, named by the verified control file; not waited for.
void CPatchApp::StartPostProgram() {
    if (m_plan.postDir.empty() || m_plan.postExec.empty()) {
        return;
    }
    const auto folder = platform::FindFileNoCase(m_strSysDir, m_plan.postDir);
    // The program is looked up only inside the folder found under the install root. If the folder
    // is missing, the optional stays empty and the test below returns before either path is used.
    const auto program = folder ? platform::FindFileNoCase(*folder, m_plan.postExec) : std::nullopt;
    std::string bytes;
    if (!program || fs::is_symlink(*folder) || fs::is_symlink(*program) ||
        !platform::ReadSignedFile(*program, bytes)) {
        return;
    }
    platform::StartProgram({program->string(), {}, {}});
}

// Can be called repeatedly, as FailRun, ExitInstance and the destructor do: each pointer is
// cleared before its window is closed and deleted, so a later call skips it.
void CPatchApp::CloseWindows() {
    if (m_pStatusDlg) {
        CPatchStatusDlg* dialog = m_pStatusDlg;
        m_pStatusDlg = nullptr;
        dialog->close();
        delete dialog;
    }
    if (m_pMainWnd) {
        CPatchFrame* frame = m_pMainWnd;
        m_pMainWnd = nullptr;
        frame->close();
        delete frame;
    }
}
