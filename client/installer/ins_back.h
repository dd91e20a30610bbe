// ins_back.h: CInsBack, the component installer's journal. It does each file step of an update
// (unregister, back up, copy, register), remembers per file name which steps succeeded, and can undo
// them all in a fixed order; its text log gets one line per step. Before each change a record goes
// to the journal file on disk (ins_journal.h), so a crash mid-way is undone at the next start. The install
// script and the patch program drive it, one journal at a time per process.
//
// The object the caller creates is the journal's head entry; the entries of further files are made
// and owned by the journal. User-interface thread (or the patch program's only thread).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CInsBack {
public:
    // Opens the journal: new files are taken from sourceFolder, replaced ones go to backupFolder,
    // the log is appended to logPath when the journal closes. While another journal is open this
    // one is refused (after a message box): its operations then do nothing and return 0.
    CInsBack(const std::string& sourceFolder, const std::string& backupFolder, const std::string& logPath);
    // Destroying the head closes the journal and appends its log block.
    ~CInsBack();
    CInsBack(const CInsBack&) = delete;
    CInsBack& operator=(const CInsBack&) = delete;

    // Unregisters folder/fileName and backs it up. 1 unless the backup of a file that exists fails.
    int UnregisterAndBackUp(const std::string& folder, const std::string& fileName);
    // Backs up, copies the new file over the installed one and registers it: 1 when the copy and
    // the registration succeeded (or were done before for this name).
    int InstallAndRegister(const std::string& folder, const std::string& fileName);
    // Backs up and copies: 1 when the copy succeeded (or was done before).
    int InstallFile(const std::string& folder, const std::string& fileName);
    // Undoes every entry, first to last, then the folder steps, last to first: 1 when every undo
    // step succeeded.
    int RestoreAll();

    // Moves an existing folder into the backup folder (a restore brings it back), and makes a new
    // folder (a restore removes it with everything in it). 1 on success.
    int MoveFolderAside(const std::string& folder);
    int MakeFolder(const std::string& folder);
    // Marks the journal on disk complete: after a crash, recovery finishes the run (writes the
    // string value under HKEY_CURRENT_USER when key is not empty, removes the folders) instead of
    // undoing it. 1 when the mark is durable. The owner removes its folders, then calls
    // installer::EndJournal.
    int Commit(const std::string& key, const std::string& valueName, const std::string& value);

    // The patch program's names for the same steps.
    int Unregister(const std::string& folder, const std::string& file) {
        return UnregisterAndBackUp(folder, file);
    }
    int Copy(const std::string& folder, const std::string& file) { return InstallFile(folder, file); }
    int Register(const std::string& folder, const std::string& file) {
        return InstallAndRegister(folder, file);
    }

    // The module's DllRegisterServer / DllUnregisterServer: 1 when it loads, has the entry point and
    // the entry point reports success.
    static int RegisterServer(const std::string& path);
    static int UnregisterServer(const std::string& path);

private:
    static constexpr std::uint32_t kUnregistered = 0x1;
    static constexpr std::uint32_t kBackedUp = 0x2;
    static constexpr std::uint32_t kCopied = 0x4;
    static constexpr std::uint32_t kRegistered = 0x8;

    CInsBack() = default; // an entry behind the head

    // The entry of that file name (the head while the journal is idle), its names and path set.
    CInsBack* FindEntry(const std::string& folder, const std::string& fileName);
    // The steps on this entry; each runs only if its flag is clear and sets it on success.
    int StepUnregister();
    int StepBackUp();
    int StepCopy();
    int StepRegister();
    int RestoreEntry();
    void Log(const char* format) const;

    std::uint32_t flags_ = 0;
    std::string folder_;
    std::string fileName_;
    std::string backupName_;
    std::string sourceName_;
    std::string path_; // the installed file; empty when the name is not a plain file name
    std::unique_ptr<CInsBack> next_;
};
