// ins_journal.cpp: the journal file's records (one line each, tab-separated fields, '%', tab and
// line feed escaped), their flushing, and recovery: undo in reverse order, or finish after a commit.
//
// Records: BEGIN work backup | HIVE hiveFile copy | COPY target backup | UNREG path | REG path |
// MKDIR folder | MOVEDIR folder movedTo | COMMIT key valueName value. "-" stands for "none".
#include "client/installer/ins_journal.h"

#include "client/installer/file_steps.h"
#include "platform/files/atomic_file.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/registry_values.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace installer {
namespace {

constexpr char kNone[] = "-";
constexpr char kHiveFile[] = "classes_root.hive";

// Escaping '%' as well keeps the encoding reversible: a literal "%09" in a name is stored as
// "%2509" and does not come back as a tab.
std::string Escape(std::string_view field) {
    std::string out;
    for (const char c : field) {
        if (c == '%') {
            out += "%25";
        } else if (c == '\t') {
            out += "%09";
        } else if (c == '\n') {
            out += "%0A";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A '%' with fewer than two characters after it is kept as it stands.
        if (field[i] == '%' && i + 2 < field.size()) {
            const std::string hex(field.substr(i + 1, 2));
            out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushing the folder makes a created or deleted directory entry durable, which fsync on the file
// alone does not promise. It is best effort: errors are not reported.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Test hook of the kill tests: the process stops itself once that many records are durable, so the
// test can kill it at exactly that point.
void StopForTestAfter(int records) {
    // The count is of Record calls, not lines: a value of 1 stops after BEGIN and the first real
    // record, which are written together.
    const char* stopAfter = std::getenv("LUMOWIN_JOURNAL_STOP_AFTER");
    if (stopAfter != nullptr && std::atoi(stopAfter) == records) {
        ::raise(SIGSTOP);
    }
}

using Record = std::vector<std::string>;

// The complete lines of the file; a last line without its line feed never became durable.
std::vector<Record> ReadRecords(const std::string& text) {
    std::vector<Record> records;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        Record fields;
        const std::string_view line(text.data() + start, end - start);
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string_view::npos; from = tab + 1) {
            // Fields are split before they are unescaped, so an escaped tab cannot divide a field:
            // "COPY", tab, "a%09b", tab, "-" gives three fields.
            fields.push_back(Unescape(line.substr(from, tab - from)));
        }
        // Runs even for an empty line, so each record has at least one field and record[0] can be
        // read without a check.
        fields.push_back(Unescape(line.substr(from)));
        records.push_back(std::move(fields));
    }
    return records;
}

bool RestoreFile(const std::string& target, const std::string& backup) {
    // "-" means that nothing was at the target before the change, so undoing it means deleting
    // whatever is there now.
    if (backup == kNone) {
        return !Exists(target) || DeleteFile(target);
    }
    MakeNormal(target);
    return CopyOver(backup, target);
}

// Returns false for an unknown kind or a wrong number of fields, which makes the whole recovery
// report failure.
bool Undo(const Record& record) {
    const std::string& kind = record[0];
    if ((kind == "HIVE" || kind == "COPY") && record.size() == 3) {
        return RestoreFile(record[1], record[2]);
    }
    if (kind == "MKDIR" && record.size() == 2) {
        return RemoveTree(record[1]);
    }
    if (kind == "MOVEDIR" && record.size() == 3) {
        // The record is written before the rename, so a crash between them leaves a record without
        // a move. Without this test the untouched original folder would be deleted below.
        if (!Exists(record[2])) {
            return true; // the move never happened
        }
        return RemoveTree(record[1]) && ::rename(record[2].c_str(), record[1].c_str()) == 0;
    }
    // Registrations come back whole with the snapshot (HIVE) taken before the first of them.
    return kind == "UNREG" || kind == "REG" || kind == "BEGIN";
}

} // namespace

// "root/~~Back" gives "root/~~Back.jnl", beside the folder, so the journal outlives the folder's
// removal. The suffix is simply appended, so backupFolder must not end in a slash.
fs::path JournalFileOf(const std::string& backupFolder) {
    return fs::path(backupFolder + ".jnl");
}

// Closes the descriptor only; the file stays on disk for recovery unless Remove was called.
DurableJournal::~DurableJournal() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void DurableJournal::Start(const std::string& workFolder, const std::string& backupFolder) {
    workFolder_ = workFolder;
    backupFolder_ = backupFolder;
    // With no backup folder file_ stays empty and Record refuses every record, so steps that
    // depend on a record do not go ahead.
    if (!backupFolder.empty()) {
        file_ = JournalFileOf(backupFolder);
    }
}

// Must return true before the caller makes the change it describes: by then the line has been
// flushed, and recovery can undo a change that was interrupted halfway.
bool DurableJournal::Record(std::string_view kind, std::initializer_list<std::string_view> fields) {
    if (file_.empty()) {
        return false;
    }
    std::string line;
    if (fd_ < 0) {
        // The file is created at the first record, and O_TRUNC discards an older journal of that
        // name, so recovery has to run before a new install records anything.
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            return false;
        }
        line = "BEGIN\t" + Escape(workFolder_) + "\t" + Escape(backupFolder_) + "\n";
    }
    line += Escape(kind);
    for (const std::string_view field : fields) {
        line += "\t" + Escape(field);
    }
    line += "\n";
    if (!WriteAll(fd_, line) || ::fsync(fd_) != 0) {
        return false;
    }
    // The new file's directory entry needs flushing just once, after the first record.
    if (records_ == 0) {
        SyncFolder(file_.parent_path());
    }
    ++records_;
    StopForTestAfter(records_);
    return true;
}

bool DurableJournal::SnapshotRegistrations() {
    // One snapshot serves the whole run; a second one would save registrations already changed by
    // it.
    if (snapshot_) {
        return true;
    }
    const fs::path hive = platform::RegistryFolder() / kHiveFile;
    const fs::path copy = fs::path(backupFolder_) / (std::string(kHiveFile) + ".back");
    const bool present = Exists(hive);
    // The copy is finished before the HIVE record names it, so undo is not sent to a backup that
    // was never made.
    if (present && !CopyOver(hive, copy)) {
        return false;
    }
    // If no hive file exists yet, "-" is recorded and undo deletes the one the run created.
    snapshot_ = Record("HIVE", {hive.string(), present ? copy.string() : kNone});
    return snapshot_;
}

bool DurableJournal::Commit(const std::string& key, const std::string& valueName, const std::string& value) {
    // All three values are written even without a key, because recovery expects four fields.
    // COMMIT has to remain the last record: one added after it would turn recovery back into an
    // undo.
    committed_ = Record("COMMIT", {key.empty() ? kNone : key, valueName, value});
    return committed_;
}

void DurableJournal::Remove() {
    if (fd_ >= 0) {
        ::close(fd_);
        // With the descriptor and flags reset, a later Record would start a new file with its own
        // BEGIN, and a later registration would take a new snapshot.
        fd_ = -1;
    }
    if (!file_.empty() && Exists(file_)) {
        DeleteFile(file_);
        SyncFolder(file_.parent_path());
    }
    records_ = 0;
    committed_ = false;
    snapshot_ = false;
}

void EndJournal(const std::string& backupFolder) {
    const fs::path file = JournalFileOf(backupFolder);
    std::string text;
    if (backupFolder.empty() || !platform::ReadWholeFile(file, text)) {
        return;
    }
    const std::vector<Record> records = ReadRecords(text);
    // A journal that does not end in COMMIT is kept, since it is still needed to roll the install
    // back.
    if (!records.empty() && records.back()[0] == "COMMIT") {
        DeleteFile(file);
        SyncFolder(file.parent_path());
    }
}

// Without a journal, folders left by a run that was stopped before its first change hold nothing of
// the install: they go too (the install script's work folder and the patch program's).
Recovery RecoverInstall(const fs::path& installRoot) {
    const Recovery recovery = RecoverJournal(JournalFileOf((installRoot / "~~Back").string()));
    if (recovery == Recovery::Nothing) {
        for (const char* folder : {"~~Back", "WorkTemp", "Worktemp"}) {
            RemoveTree(installRoot / folder);
        }
    }
    return recovery;
}

Recovery RecoverJournal(const fs::path& journalFile) {
    std::string text;
    if (!Exists(journalFile) || !platform::ReadWholeFile(journalFile, text)) {
        return Recovery::Nothing;
    }
    const std::vector<Record> records = ReadRecords(text);
    std::string workFolder;
    std::string backupFolder;
    // Without a valid BEGIN both names stay empty and no folder is removed at the end.
    if (!records.empty() && records[0].size() == 3 && records[0][0] == "BEGIN") {
        workFolder = records[0][1];
        backupFolder = records[0][2];
    }
    const bool committed = !records.empty() && records.back()[0] == "COMMIT";
    bool ok = true;
    if (committed) {
        const Record& commit = records.back();
        // Finishing repeats the registry write, as the run may have stopped between the commit and
        // its own write.
        if (commit.size() == 4 && commit[1] != kNone) {
            ok = platform::WriteRegistryString(HKEY_CURRENT_USER, commit[1], commit[2], commit[3]);
        }
    } else {
        // Newest first, because later changes build on earlier ones: for MOVEDIR app followed by
        // MKDIR app, the new folder must go before the old one can be renamed back.
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            // Undo is called before ok is tested, so one failure does not stop the remaining steps
            // from being tried.
            ok = Undo(*record) && ok;
        }
    }
    // On failure the journal and both folders stay, because the backups may be the only copies of
    // the old files.
    if (!ok) {
        return Recovery::Failed;
    }
    // The journal goes before the backups. A crash in between leaves only stray folders, not a
    // journal whose backups have already been deleted.
    DeleteFile(journalFile);
    SyncFolder(journalFile.parent_path());
    if (!workFolder.empty()) {
        RemoveTree(workFolder);
    }
    if (!backupFolder.empty()) {
        RemoveTree(backupFolder);
    }
    return committed ? Recovery::Finished : Recovery::RolledBack;
}

} // namespace installer
