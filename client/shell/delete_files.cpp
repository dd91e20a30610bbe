// delete_files.cpp: wildcard deletion inside one folder.
#include "client/shell/delete_files.h"

#include "platform/files/folder_walk.h"
#include "platform/text/cp949.h"

namespace {

// Deletes a folder's files by wildcard: DeleteFilesInFolder lists the folder, skips sub-folders
// and passes each file name to MatchesWildcard, which upper-cases name and pattern for the
// recursive Match.
bool Match(const char* name, const char* pattern) {
    if (*pattern == '\0') {
        return *name == '\0';
    }
    if (*pattern == '*') {
        // The star tries each tail of the name, the empty one included: "*.TMP" on "A.TMP" fails
        // at "A.TMP" and succeeds at ".TMP".
        for (const char* rest = name;; ++rest) {
            if (Match(rest, pattern + 1)) {
                return true;
            }
            if (*rest == '\0') {
                return false;
            }
        }
    }
    if (*name == '\0') {
        return false;
    }
    return (*pattern == '?' || *pattern == *name) && Match(name + 1, pattern + 1);
}

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    // Match alone would demand a dot and pass over a name such as README.
    if (pattern == "*.*") {
        return true;
    }
    return Match(platform::AsciiUpper(name).c_str(), platform::AsciiUpper(pattern).c_str());
}

} // namespace

void DeleteFilesInFolder(const std::string& folder, const std::string& pattern) {
    if (folder.empty()) {
        return;
    }
    const auto entries = platform::ListFolder(folder);
    if (!entries) {
        return;
    }
    for (const platform::FolderEntry& entry : *entries) {
        if (!entry.IsFolder() && MatchesWildcard(entry.name, pattern)) {
            std::error_code ec;
            std::filesystem::remove(entry.path, ec);
        }
    }
}
