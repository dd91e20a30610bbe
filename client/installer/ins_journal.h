// ins_journal.h: the install journal on disk, which makes an update survive a crash. Before each
// change to the install (a file replaced, a registration, a folder moved or made) one record goes
// into the journal file beside the backup folder and is flushed to disk; after the last change comes
// one commit mark. At the next start, recovery rolls back a journal without a commit mark, from the
// backups and the registry snapshot it names, and finishes a committed one. The patch program and
// the client's start-up both recover with RecoverInstall, holding the install lock.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace installer {

// The journal file of a run whose backups go to backupFolder: that path followed by ".jnl".
std::filesystem::path JournalFileOf(const std::string& backupFolder);

class DurableJournal {
public:
    DurableJournal() = default;
    ~DurableJournal();
    DurableJournal(const DurableJournal&) = delete;
    DurableJournal& operator=(const DurableJournal&) = delete;

    // Names the run's folders; the file is made with the first record.
    void Start(const std::string& workFolder, const std::string& backupFolder);
    // Appends one record and flushes it to disk. False when it could not be made durable: the
    // change it announces must then not be made.
    bool Record(std::string_view kind, std::initializer_list<std::string_view> fields);
    // Before the first registration change: a copy of the class registrations into the backup
    // folder, recorded, so that recovery puts them back exactly. False when it cannot be taken.
    bool SnapshotRegistrations();
    // The commit mark; finishing writes the string value (when key is not empty) under
    // HKEY_CURRENT_USER, then removes the folders.
    bool Commit(const std::string& key, const std::string& valueName, const std::string& value);
    bool HasRecords() const { return records_ > 0; }
    bool Committed() const { return committed_; }
    // Closes and deletes the file: the run is finished or wholly undone.
    void Remove();

private:
    int fd_ = -1;
    std::filesystem::path file_;
    std::string workFolder_;
    std::string backupFolder_;
    int records_ = 0;
    bool committed_ = false;
    bool snapshot_ = false;
};

// Deletes the journal file of a committed run once its owner has removed the run's folders. A
// journal without its commit mark is never deleted here.
void EndJournal(const std::string& backupFolder);

enum class Recovery { Nothing, RolledBack, Finished, Failed };

// Recovers the journal left in installRoot by a run that did not end (backup folder "~~Back").
// Must run before anything reads the class registrations. Failed keeps the journal and the
// backups for a later try.
Recovery RecoverInstall(const std::filesystem::path& installRoot);

// The journal file at that path, recovered as above.
Recovery RecoverJournal(const std::filesystem::path& journalFile);

} // namespace installer
