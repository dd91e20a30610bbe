// install_script.cpp: the run of one package (folders, cabinet, signature check, script sections in
// their fixed order, the browser-variant choice, the program run last) and its log.
#include "client/installer/install_script.h"

#include "client/installer/cabinet.h"
#include "client/installer/file_steps.h"
#include "client/installer/ins_journal.h"
#include "client/installer/program_run.h"
#include "client/installer/section_steps.h"
#include "client/installer/windows_folders.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_names.h"
#include "platform/registry/profile_file.h"
#include "platform/registry/registry_values.h"
#include "platform/signature/signature.h"
#include "platform/text/cp949.h"
#include "veskutil/browserversion.h"

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Installs one package in a single pass over its script. The constructor derives the folder,
// script and log paths from the registry; Run then prepares empty work and backup folders, unpacks
// the cabinet and checks the signatures before InstallSections touches installed files. From there
// each failing step goes through RollBack, while success commits the journal and then removes the
// folders. Steps report trouble by adding lines to scriptLog_, which the destructor writes out
// whatever the result was.
constexpr char kSeparator[] = "===============================\n";
constexpr char kPathKey[] = "Software\\orvane\\lumowin\\Path";
constexpr unsigned kMaxPath = 260;

// Script log lines (CP949).
constexpr char kNoPathValue[] =
    "Reg(%s)\xB0\xAA\xC0\xBB \xBE\xF2\xC0\xBB\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n"; // 값을 얻을수
                                                                                            // 없습니다.
constexpr char kNoBackupFolder[] = "DIR(%s)\xBB\xFD\xBC\xBA \xBD\xC7\xC6\xD0.\n"; // 생성 실패.
constexpr char kNoCabinetCopy[] =
    "COPY(%s)\xBE\xD0\xC3\xE0\xC6\xC4\xC0\xCF \xC4\xAB\xC7\xC7\xBD\xC7\xC6\xD0.\n"; // 압축파일 카피실패.
constexpr char kNoExtract[] =
    "Extract(%s)\xBE\xD0\xC3\xE0\xBD\xC5\xC0\xE5 \xBD\xC7\xC6\xD0.\n"; // 압축신장 실패.
constexpr char kNoScript[] = "SOP(%s)\xBC\xB3\xC4\xA1 \xBD\xBA\xC5\xA9\xB8\xB3\xC6\xAE\xB0\xA1 "
                             "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.\n"; // 설치 스크립트가 없습니다.
constexpr char kNotSigned[] =
    "SIGN(%s)\xBC\xAD\xB8\xED \xC8\xAE\xC0\xCE \xBD\xC7\xC6\xD0.\n";       // 서명 확인 실패.
constexpr char kNoExec[] = "EXEC(%s)\xBD\xC7\xC7\xE0 \xBD\xC7\xC6\xD0.\n"; // 실행 실패.

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Fields ended by commas (empty ones kept), then the remainder when it is not empty; each trimmed.
std::vector<std::string> SplitItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(Trim(text.substr(start, comma - start)));
    }
    // For "A, ,B" the loop has stored "A" and an empty item, and this adds "B". For "A," start
    // equals the size, so no empty item follows the last comma.
    if (start < text.size()) {
        items.push_back(Trim(text.substr(start)));
    }
    return items;
}

// A folder below base named by a script ("ZVS", "IMAGE\\GO"): found without regard to case, else
// the path it would have. Empty when the name would leave base.
std::string FolderBelow(const fs::path& base, const std::string& name) {
    if (const auto found = platform::ResolvePathNoCase(base, name)) {
        return found->string();
    }
    // Reached when nothing on disk matches, as for a folder still to be made. Callers treat the
    // empty result as a failed step.
    const auto joined = platform::JoinInside(base, name);
    return joined ? joined->string() : std::string();
}

} // namespace

// Works out the paths before Run, so that the destructor can write a log even when Run stops
// early. Without a usable SysDir the work and backup paths stay empty, and Run gives up on that.
// The journal is made last because it is handed those finished paths.
CInstallScript::CInstallScript(const std::string& cabinetName)
    : cabinetName_(cabinetName), scriptLog_(kSeparator) {
    std::string downDir;
    const bool haveRoot = ReadPathValue("SysDir", sysDir_);
    const bool haveDown = ReadPathValue("DownDir", downDir);
    // The base name runs up to and including the first dot.
    const auto dot = cabinetName_.find('.');
    // "PKG.CAB" gives "PKG.", hence PKG.SOP and PKG.log; "A.B.CAB" gives "A.". A name without a
    // dot gives an empty base, and the files are then called just SOP and log.
    const std::string base = dot == std::string::npos ? std::string() : cabinetName_.substr(0, dot + 1);
    if (haveRoot) {
        workFolder_ = (fs::path(sysDir_) / "Worktemp").string();
        backupFolder_ = (fs::path(sysDir_) / "~~Back").string();
        scriptPath_ = (fs::path(workFolder_) / (base + "SOP")).string();
    }
    if (haveDown && platform::IsPlainFileName(base + "log")) {
        logPath_ = (fs::path(downDir) / (base + "log")).string();
    }
    journal_ = std::make_unique<CInsBack>(workFolder_, backupFolder_, logPath_);
}

CInstallScript::~CInstallScript() {
    scriptLog_ += kSeparator;
    if (!logPath_.empty()) {
        if (std::ofstream log(logPath_, std::ios::binary | std::ios::trunc); log) {
            log << scriptLog_;
        }
    }
    // The journal object is destroyed before EndJournal handles the file on disk. EndJournal
    // leaves an uncommitted journal alone, so this is also right after a failed restore.
    journal_.reset();
    installer::EndJournal(backupFolder_);
}

BOOL CInstallScript::ReadPathValue(const char* valueName, std::string& value) {
    value = platform::ReadRegistryString(HKEY_CURRENT_USER, kPathKey, valueName);
    // The longest value accepted has 259 bytes. A longer one is refused but has already been
    // stored in value, so callers must look at the result and not at the string.
    return !value.empty() && value.size() < kMaxPath;
}

BOOL CInstallScript::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void CInstallScript::AppendLog(const char* format, const std::string& text) {
    // The first call only measures the line. The buffer gets one byte more for the terminating
    // null, which pop_back takes off again before the line joins the log. The format must hold
    // exactly one %s.
    const int length = std::snprintf(nullptr, 0, format, text.c_str());
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(line.data(), line.size(), format, text.c_str());
    line.pop_back();
    scriptLog_ += line;
}

std::string CInstallScript::ReadValue(const char* section, const char* key, unsigned maxChars) const {
    std::string value(maxChars, '\0');
    // The call returns the number of characters it copied, without the null, so the resize cuts
    // the buffer to the real value. A missing key yields an empty string.
    value.resize(GetPrivateProfileString(section, key, "", value.data(), maxChars, scriptPath_.c_str()));
    return value;
}

std::vector<std::string> CInstallScript::ReadList(const char* section, const char* key,
                                                  unsigned maxChars) const {
    return SplitItems(ReadValue(section, key, maxChars));
}

int CInstallScript::Run() {
    std::string downDir;
    const struct {
        const char* name;
        const char* logName;
        std::string* value;
    } folders[] = {{"SysDir", "SYSDIR", &sysDir_},
                   {"ExeDir", "EXEDIR", &exeDir_},
                   {"TempDir", "TEMPDIR", &tempDir_},
                   {"DownDir", "DOWNDIR", &downDir}};
    // All four values must be usable before anything on disk changes. The loop stops at the first
    // bad one, so the log names only that one.
    for (const auto& folder : folders) {
        if (!ReadPathValue(folder.name, *folder.value)) {
            AppendLog(kNoPathValue, folder.logName);
            return 0;
        }
    }
    if (workFolder_.empty()) {
        return 0;
    }

    std::error_code ec;
    fs::remove_all(workFolder_, ec);
    // create_directory returns false for a folder that already exists, so a leftover that could
    // not be removed stops the run instead of mixing old files with the new package.
    if (!fs::create_directory(workFolder_, ec)) {
        return 0;
    }
    // This discards the backups of any earlier run. An interrupted run must therefore have been
    // recovered before Run is called, or its rollback has nothing to restore from.
    fs::remove_all(backupFolder_, ec);
    if (!fs::create_directory(backupFolder_, ec)) {
        AppendLog(kNoBackupFolder, backupFolder_);
        return 0;
    }

    // The copy takes the name given by the caller, even when the arrived file is spelled in
    // another case.
    const std::string copy = (fs::path(workFolder_) / cabinetName_).string();
    const auto arrived = platform::FindFileNoCase(tempDir_, cabinetName_);
    if (arrived) {
        installer::MakeNormal(*arrived);
    }
    if (!arrived || !installer::CopyOver(*arrived, copy)) {
        AppendLog(kNoCabinetCopy, copy);
        RemoveWorkFolders();
        return 0;
    }
    if (!ExtractCabinet(copy, workFolder_ + "/")) {
        AppendLog(kNoExtract, copy);
        RemoveWorkFolders();
        return 0;
    }
    // A package without its script could only be half applied.
    if (const auto script =
            platform::FindFileNoCase(workFolder_, fs::path(scriptPath_).filename().string())) {
        // The script is found without regard to case, and ReadValue opens scriptPath_ as it
        // stands, so the real spelling has to replace the derived one.
        scriptPath_ = script->string();
    } else {
        AppendLog(kNoScript, scriptPath_);
        RemoveWorkFolders();
        return 0;
    }
    // Nothing installed has changed up to here, so a refusal only needs the two folders removed,
    // not a rollback.
    if (!PackageCodeIsSigned()) {
        RemoveWorkFolders();
        return 0;
    }
    return InstallSections();
}

bool CInstallScript::PackageCodeIsSigned() {
    // The list is read with the same limit of 400 as in InstallRegisterSection, so both work from
    // the same names.
    for (const std::string& item : ReadList("REGISTER", "OCX", 400)) {
        const auto module = platform::FindFileNoCase(workFolder_, item);
        std::string checked;
        if (module && !platform::ReadSignedFile(*module, checked)) {
            AppendLog(kNotSigned, module->string());
            return false;
        }
    }
    return true;
}

int CInstallScript::InstallSections() {
    // The sections run in a fixed order: old components are unregistered, files are placed, new
    // components are registered, and the program runs last, when it can rely on all of them.
    for (const std::string& name : ReadList("UNREGISTER", "OCX", 1000)) {
        if (!journal_->UnregisterAndBackUp(exeDir_, name)) {
            return RollBack();
        }
    }
    // EnumDest lists keys, and each key of the same section lists files. With EnumDest=K1,K2 and
    // K1=A.DLL,B.DLL, both files go to the folder that K1 stands for. A key without files is
    // skipped, so its folder need not be valid.
    for (const std::string& key : ReadList("WinDir", "EnumDest", 400)) {
        const auto files = ReadList("WinDir", key.c_str(), 1000);
        if (!files.empty() &&
            !installer::PlaceFiles(*journal_, installer::WindowsKeyFolder(sysDir_, key).string(), files)) {
            return RollBack();
        }
    }
    for (const std::string& name : ReadList("Destination", "EnumDest", 400)) {
        const auto files = ReadList("Destination", name.c_str(), 2000);
        // Here the key is itself the folder name below the install root. A name that would leave
        // the root becomes an empty folder, which PlaceFiles refuses, and the run is rolled back.
        if (!files.empty() && !installer::PlaceFiles(*journal_, FolderBelow(sysDir_, name), files)) {
            return RollBack();
        }
    }
    for (const std::string& name : ReadList("CRECOPY", "EnumDest", 400)) {
        const auto files = ReadList("CRECOPY", name.c_str(), 2000);
        if (files.empty()) {
            continue;
        }
        const std::string folder = FolderBelow(sysDir_, name);
        std::error_code ec;
        // Unlike Destination, this section makes a missing folder. create_directory adds one level
        // only, so the parent must exist already.
        if (folder.empty() || (!fs::is_directory(folder, ec) && !fs::create_directory(folder, ec)) ||
            !installer::PlaceFiles(*journal_, folder, files)) {
            return RollBack();
        }
    }
    if (!InstallRegisterSection()) {
        return RollBack();
    }
    const std::string dir = Trim(ReadValue("POSTEXEC", "DIR", 400));
    const std::string exec = Trim(ReadValue("POSTEXEC", "EXEC", 400));
    // The program step is optional: unless both values are present it is skipped and the run still
    // succeeds.
    if (!dir.empty() && !exec.empty()) {
        const std::string folder = FolderBelow(sysDir_, dir);
        // When the folder is refused, this path is never run and serves only as the text of the
        // log line.
        std::string program = (fs::path(folder.empty() ? dir : folder) / exec).string();
        bool started = !folder.empty() && platform::IsPlainFileName(exec);
        if (started) {
            program = platform::FindFileNoCase(folder, exec).value_or(program).string();
            started = RunProgramAndWait(program);
        }
        if (!started) {
            AppendLog(kNoExec, program);
            return RollBack();
        }
    }
    // The commit mark comes before the backups are deleted. In the other order, a crash in between
    // would leave an uncommitted journal whose rollback finds no backups. With an empty key,
    // finishing writes no registry value.
    journal_->Commit({}, {}, {});
    RemoveWorkFolders();
    return 1;
}

int CInstallScript::InstallRegisterSection() {
    const auto result = installer::InstallRegisterSection(
        *journal_, ReadList("REGISTER", "OCX", 400), workFolder_, FolderBelow(sysDir_, "BIN"),
        [this](int index) { return IsBrowserVariantMatch(index) != FALSE; });
    // A failed component and a failed variant are treated alike here; either one makes
    // InstallSections roll back.
    return result == installer::RegisterResult::Done ? 1 : 0;
}

// An entry without a fragment of its own matches nothing.
BOOL CInstallScript::IsBrowserVariantMatch(int index) const {
    // The index counts browser variants, not positions in the OCX list. With
    // OCX=A.OCX,HTML6.OCX,HTML7.OCX and HTML=6.0,7.0, HTML7.OCX has index 1 and matches when the
    // browser version contains "7.0".
    const auto fragments = ReadList("REGISTER", "HTML", 400);
    std::string version;
    if (index < 0 || static_cast<std::size_t>(index) >= fragments.size() || !GetBrowserVersion(version)) {
        return FALSE;
    }
    return version.find(fragments[static_cast<std::size_t>(index)]) != std::string::npos;
}

BOOL CInstallScript::GetBrowserVersion(std::string& version) {
    version = veskutil::ReadBrowserVersion();
    return !version.empty();
}

BOOL CInstallScript::RunProgramAndWait(const std::string& path) {
    std::string program;
    if (!platform::ReadSignedFile(path, program)) {
        return FALSE;
    }
    // The checked bytes are what runs, from a private copy in the work folder.
    const fs::path copy = fs::path(workFolder_) / "~postexec";
    if (!platform::WriteFileAtomically(copy, program)) {
        return FALSE;
    }
    std::error_code ec;
    // The copy needs the execute bit to be started, and replace takes access from everyone but the
    // owner. If this fails, the program is not started.
    fs::permissions(copy, fs::perms::owner_all, fs::perm_options::replace, ec);
    // The copy is executed, but the program sees its installed path as argv[0].
    return !ec && installer::StartAndWait(copy, path);
}

// When the restore fails, the backups and the journal on disk stay for the next start's recovery.
int CInstallScript::RollBack() {
    std::error_code ec;
    if (journal_->RestoreAll()) {
        fs::remove_all(backupFolder_, ec);
    }
    fs::remove_all(workFolder_, ec);
    return 0;
}

void CInstallScript::RemoveWorkFolders() {
    std::error_code ec;
    // Called either before any installed file has changed or after the commit, the two times when
    // the backups are not needed. RollBack removes the folders itself, because it may have to keep
    // the backups.
    fs::remove_all(backupFolder_, ec);
    fs::remove_all(workFolder_, ec);
}
