// ins_back.cpp: the journal's process-wide state, its entries and steps, the restore order and the
// log block.
#include "client/installer/ins_back.h"

#include "client/installer/file_steps.h"
#include "client/installer/ins_journal.h"
#include "platform/com/module_loader.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kSeparator[] = "===============================\n";

struct JournalState {
    std::string sourceFolder;
    std::string backupFolder;
    std::string logPath;
    std::string logText = kSeparator;
    CInsBack* head = nullptr;
    CInsBack* tail = nullptr;
    bool idle = true;
    std::unique_ptr<installer::DurableJournal> durable = std::make_unique<installer::DurableJournal>();
    // Folders moved aside or made, in order: (folder, where it was moved; empty when made).
    std::vector<std::pair<std::string, std::string>> folders;
};

JournalState& State() {
    static JournalState state;
    return state;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Where a name lies in a folder: the entry that matches it without regard to case, else a new file
// of that name. Empty when the name is not a plain file name.
std::string PathIn(const std::string& folder, const std::string& name) {
    if (!platform::IsPlainFileName(name)) {
        return {};
    }
    return platform::FindFileNoCase(folder, name).value_or(fs::path(folder) / name).string();
}

// Log lines, with the file name right-aligned in 12 columns (CP949).
constexpr char kUnregisterOk[] = "%12s,\xB5\xEE\xB7\xCF\xBB\xE8\xC1\xA6 \xBC\xBA\xB0\xF8\n"; // 등록삭제 성공
constexpr char kUnregisterFailed[] =
    "%12s,\xB5\xEE\xB7\xCF\xBB\xE8\xC1\xA6 \xBD\xC7\xC6\xD0\n";               // 등록삭제 실패
constexpr char kBackUpOk[] = "%12s,\xB9\xE9\xBE\xF7\xBC\xBA\xB0\xF8\n";       // 백업성공
constexpr char kBackUpFailed[] = "%12s,\xB9\xE9\xBE\xF7\xBD\xC7\xC6\xD0\n";   // 백업실패
constexpr char kCopyOk[] = "%12s,\xBA\xB9\xBB\xE7\xBC\xBA\xB0\xF8\n";         // 복사성공
constexpr char kCopyFailed[] = "%12s,\xBA\xB9\xBB\xE7\xBD\xC7\xC6\xD0\n";     // 복사실패
constexpr char kRegisterOk[] = "%12s,\xB5\xEE\xB7\xCF\xBC\xBA\xB0\xF8\n";     // 등록성공
constexpr char kRegisterFailed[] = "%12s,\xB5\xEE\xB7\xCF\xBD\xC7\xC6\xD0\n"; // 등록실패
// "복구:" (restore) lines.
constexpr char kUndoRegisterOk[] =
    "\xBA\xB9\xB1\xB8:%12s,\xB5\xEE\xB7\xCF\xBB\xE8\xC1\xA6 \xBC\xBA\xB0\xF8\n"; // 등록삭제 성공
constexpr char kUndoRegisterFailed[] =
    "\xBA\xB9\xB1\xB8:%12s,\xB5\xEE\xB7\xCF\xBB\xE8\xC1\xA6 \xBD\xC7\xC6\xD0\n"; // 등록삭제 실패
constexpr char kUndoCopyOk[] = "\xBA\xB9\xB1\xB8:%12s,\xBB\xE8\xC1\xA6 \xBC\xBA\xB0\xF8\n"; // 삭제 성공
constexpr char kUndoCopyFailed[] = "\xBA\xB9\xB1\xB8:%12s,\xBB\xE8\xC1\xA6 \xBD\xC7\xC6\xD0\n"; // 삭제 실패
constexpr char kUndoBackUpOk[] = "\xBA\xB9\xB1\xB8:%12s,\xBA\xB9\xBB\xE7 \xBC\xBA\xB0\xF8\n"; // 복사 성공
constexpr char kUndoBackUpFailed[] = "\xBA\xB9\xB1\xB8:%12s,\xBA\xB9\xBB\xE7 \xBD\xC7\xC6\xD0\n"; // 복사 실패
constexpr char kUndoUnregisterOk[] = "\xBA\xB9\xB1\xB8:%12s,\xB5\xEE\xB7\xCF \xBC\xBA\xB0\xF8\n"; // 등록 성공
constexpr char kUndoUnregisterFailed[] =
    "\xBA\xB9\xB1\xB8:%12s,\xB5\xEE\xB7\xCF \xBD\xC7\xC6\xD0\n"; // 등록 실패

} // namespace

CInsBack::CInsBack(const std::string& sourceFolder, const std::string& backupFolder,
                   const std::string& logPath) {
    JournalState& state = State();
    if (state.head != nullptr) {
        platform::AfxMessageBox("Cannot make second CInsBack while the first exists", platform::MB_OK);
        return;
    }
    state.sourceFolder = Trim(sourceFolder);
    state.backupFolder = Trim(backupFolder);
    state.logPath = Trim(logPath);
    state.head = state.tail = this;
    state.durable->Start(state.sourceFolder, state.backupFolder);
}

CInsBack::~CInsBack() {
    JournalState& state = State();
    if (state.head != this) {
        return; // an entry behind the head, or a refused journal
    }
    next_.reset();
    // A journal that changed the install stays on disk: undone, RestoreAll removed it; committed,
    // the owner ends it (EndJournal) once its folders are gone; otherwise the next start rolls it
    // back.
    if (!state.durable->HasRecords()) {
        state.durable->Remove();
    }
    state.logText += kSeparator;
    if (std::ofstream log(state.logPath, std::ios::binary | std::ios::app); log) {
        log << state.logText;
    }
    state = JournalState{};
}

CInsBack* CInsBack::FindEntry(const std::string& folder, const std::string& fileName) {
    JournalState& state = State();
    const std::string name = Trim(fileName);
    CInsBack* entry = state.idle ? state.head : nullptr;
    for (CInsBack* e = state.head; entry == nullptr && e != nullptr; e = e->next_.get()) {
        if (platform::CompareNoCase(e->fileName_, name) == 0) {
            entry = e;
        }
    }
    if (entry == nullptr) {
        state.tail->next_.reset(new CInsBack());
        entry = state.tail->next_.get();
        state.tail = entry;
    }
    entry->folder_ = Trim(folder);
    entry->fileName_ = name;
    entry->sourceName_ = name;
    entry->backupName_ = name + ".back";
    entry->path_ = PathIn(entry->folder_, name);
    return entry;
}

void CInsBack::Log(const char* format) const {
    char line[512];
    std::snprintf(line, sizeof line, format, fileName_.c_str());
    State().logText += line;
}

int CInsBack::StepUnregister() {
    if (flags_ & kUnregistered) {
        return 1;
    }
    installer::MakeNormal(path_);
    installer::DurableJournal& durable = *State().durable;
    const int ok = !path_.empty() && durable.SnapshotRegistrations() && durable.Record("UNREG", {path_}) &&
                   UnregisterServer(path_);
    Log(ok ? kUnregisterOk : kUnregisterFailed);
    flags_ |= ok ? kUnregistered : 0u;
    return ok;
}

// 0 only when a file that is installed could not be backed up: replacing it could not be undone.
// Once the new file is in place there is nothing left to back up: a backup then would save the new
// file, and restoring would put it back.
int CInsBack::StepBackUp() {
    if (flags_ & (kBackedUp | kCopied)) {
        return 1;
    }
    const std::string backup = PathIn(State().backupFolder, backupName_);
    installer::MakeNormal(path_);
    installer::MakeNormal(backup);
    const bool installed = !path_.empty() && installer::Exists(path_);
    const bool ok = installed && !backup.empty() && installer::CopyOver(path_, backup);
    Log(ok ? kBackUpOk : kBackUpFailed);
    flags_ |= ok ? kBackedUp : 0u;
    return ok || !installed;
}

int CInsBack::StepCopy() {
    if (flags_ & kCopied) {
        return 1;
    }
    const std::string source = PathIn(State().sourceFolder, sourceName_);
    installer::MakeNormal(source);
    installer::MakeNormal(path_);
    const std::string backup = flags_ & kBackedUp ? PathIn(State().backupFolder, backupName_) : "-";
    const int ok = !source.empty() && !path_.empty() && State().durable->Record("COPY", {path_, backup}) &&
                   installer::CopyOver(source, path_);
    Log(ok ? kCopyOk : kCopyFailed);
    flags_ |= ok ? kCopied : 0u;
    return ok;
}

int CInsBack::StepRegister() {
    if (flags_ & kRegistered) {
        return 1;
    }
    installer::MakeNormal(path_);
    installer::DurableJournal& durable = *State().durable;
    const int ok = !path_.empty() && durable.SnapshotRegistrations() && durable.Record("REG", {path_}) &&
                   RegisterServer(path_);
    Log(ok ? kRegisterOk : kRegisterFailed);
    flags_ |= ok ? kRegistered : 0u;
    return ok;
}

int CInsBack::UnregisterAndBackUp(const std::string& folder, const std::string& fileName) {
    if (State().head != this) {
        return 0;
    }
    CInsBack* entry = FindEntry(folder, fileName);
    entry->StepUnregister();
    const int result = entry->StepBackUp();
    State().idle = false;
    return result;
}

int CInsBack::InstallAndRegister(const std::string& folder, const std::string& fileName) {
    if (State().head != this) {
        return 0;
    }
    CInsBack* entry = FindEntry(folder, fileName);
    const int result = entry->StepBackUp() && entry->StepCopy() && entry->StepRegister();
    State().idle = false;
    return result;
}

int CInsBack::InstallFile(const std::string& folder, const std::string& fileName) {
    if (State().head != this) {
        return 0;
    }
    CInsBack* entry = FindEntry(folder, fileName);
    const int result = entry->StepBackUp() && entry->StepCopy();
    State().idle = false;
    return result;
}

// Each line reports the entry's running result, so after one failed step every later line of the
// entry reads as failed.
int CInsBack::RestoreEntry() {
    const std::string backup = PathIn(State().backupFolder, backupName_);
    int result = 1;
    if (flags_ & kRegistered) {
        installer::MakeNormal(path_);
        result *= !path_.empty() && UnregisterServer(path_);
        Log(result ? kUndoRegisterOk : kUndoRegisterFailed);
    }
    if (flags_ & kCopied) {
        installer::MakeNormal(path_);
        result *= !path_.empty() && installer::DeleteFile(path_);
        Log(result ? kUndoCopyOk : kUndoCopyFailed);
    }
    if (flags_ & kBackedUp) {
        installer::MakeNormal(backup);
        installer::MakeNormal(path_);
        result *= !path_.empty() && !backup.empty() && installer::CopyOver(backup, path_);
        Log(result ? kUndoBackUpOk : kUndoBackUpFailed);
    }
    if (flags_ & kUnregistered) {
        installer::MakeNormal(path_);
        result *= !path_.empty() && RegisterServer(path_);
        Log(result ? kUndoUnregisterOk : kUndoUnregisterFailed);
    }
    return result;
}

int CInsBack::RestoreAll() {
    JournalState& state = State();
    if (state.head != this) {
        return 0;
    }
    int result = 1;
    for (CInsBack* entry = this; entry != nullptr; entry = entry->next_.get()) {
        result *= entry->RestoreEntry();
    }
    for (auto folder = state.folders.rbegin(); folder != state.folders.rend(); ++folder) {
        const auto& [path, movedTo] = *folder;
        bool ok = installer::RemoveTree(path);
        ok = ok && (movedTo.empty() || ::rename(movedTo.c_str(), path.c_str()) == 0);
        result *= ok;
    }
    state.folders.clear();
    // Undone: nothing is left for a later recovery. Otherwise the journal and the backups stay.
    if (result) {
        state.durable->Remove();
    }
    return result;
}

int CInsBack::MoveFolderAside(const std::string& folder) {
    JournalState& state = State();
    if (state.head != this || !platform::IsPlainFileName(fs::path(folder).filename().string())) {
        return 0;
    }
    const std::string movedTo =
        (fs::path(state.backupFolder) / (fs::path(folder).filename().string() + ".dir")).string();
    if (!state.durable->Record("MOVEDIR", {folder, movedTo}) ||
        ::rename(folder.c_str(), movedTo.c_str()) != 0) {
        return 0;
    }
    state.folders.emplace_back(folder, movedTo);
    return 1;
}

int CInsBack::MakeFolder(const std::string& folder) {
    JournalState& state = State();
    if (state.head != this || !state.durable->Record("MKDIR", {folder}) ||
        ::mkdir(folder.c_str(), 0755) != 0) {
        return 0;
    }
    state.folders.emplace_back(folder, std::string());
    return 1;
}

int CInsBack::Commit(const std::string& key, const std::string& valueName, const std::string& value) {
    JournalState& state = State();
    return state.head == this && state.durable->Commit(key, valueName, value) ? 1 : 0;
}

// A module's own code runs here: callers register only modules whose signature they have checked.
int CInsBack::RegisterServer(const std::string& path) {
    const HRESULT hr = platform::RegisterServer(path);
    CoFreeUnusedLibraries();
    return SUCCEEDED(hr) ? 1 : 0;
}

int CInsBack::UnregisterServer(const std::string& path) {
    const HRESULT hr = platform::UnregisterServer(path);
    CoFreeUnusedLibraries();
    return SUCCEEDED(hr) ? 1 : 0;
}
