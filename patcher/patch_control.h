// patch_control.h: the update package's control file ("vesk98_patch.tim", an INI file) and the plan
// of a run made from it: the package date, what to unregister, which files go into which folders,
// the components to register with their browser variants, and the program to start afterwards.
// Lists are split at ',' with CBufferParser and trimmed; each value is cut to its reader limit.
// Every key and file name must be one plain path component, so no destination leaves its folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace patcher {

// The reader limits of the control file's values (bytes, the terminating zero included).
constexpr unsigned kShortValue = 400;
constexpr unsigned kFileList = 1000;
constexpr unsigned kNewFolderList = 2000;
// Each list of keys or files holds at most this many entries.
constexpr std::size_t kMaxEntries = 30;

// One value of the control file, read with an empty default and cut to limit - 1 bytes.
std::string ReadControlValue(const std::string& controlFile, const char* section, const char* key,
                             unsigned limit);
// The entries of a comma-separated value, each trimmed of blanks: "a,b" and "a,b," give a and b,
// "a,,b" gives a, an empty entry and b.
std::vector<std::string> SplitList(const std::string& value);
// A package date: twelve digits, year to minute ("199711011200").
bool IsPatchDate(const std::string& date);
// A name that may stand for a file or folder: letters, digits, '_', '-' and '.', not "." or "..".
bool IsPackageName(const std::string& name);

// The files to place into one folder.
struct Placement {
    std::filesystem::path folder;
    std::vector<std::string> files;
};

struct PatchPlan {
    bool valid = false;
    std::string error; // why the control file was refused (for the log)
    std::string date;
    std::vector<std::string> unregister;      // in the program folder
    std::vector<Placement> windows;           // WinDir keys with files
    std::vector<Placement> destination;       // client folders
    std::vector<Placement> newFolders;        // CRECOPY: folders made anew
    std::vector<std::string> components;      // REGISTER/OCX, into BIN and registered
    std::vector<std::string> browserVersions; // REGISTER/HTML, untrimmed texts
    std::string postDir;
    std::string postExec;

    // Every file the run takes from the work folder, each once (case ignored).
    std::vector<std::string> PackageFiles() const;
};

// Reads the whole control file. A missing date or one that is not a package date, a name that is not a
// package name, or a list of more than kMaxEntries entries makes the plan invalid.
PatchPlan ReadPatchPlan(const std::string& controlFile, const std::filesystem::path& installRoot);

} // namespace patcher
