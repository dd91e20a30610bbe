// folder_walk.h: listing, walking and emptying folders without ever following a symbolic link. A
// link is reported as itself and never entered, so a walk cannot leave the tree it was given or loop,
// and emptying a folder (the temporary folder at start-up) removes a link, never what it points at.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class EntryKind { File, Folder, Link, Other };

struct FolderEntry {
    std::string name;           // as stored: CP949 bytes
    std::filesystem::path path; // the walked folder's path joined with the names down to this entry
    EntryKind kind = EntryKind::Other;
    std::uint64_t size = 0;   // a file's length; a link's is the length of its target text
    std::time_t modified = 0; // last modification, seconds since the epoch
    int depth = 0;            // 0 for an entry directly inside the walked folder

    bool IsFolder() const { return kind == EntryKind::Folder; }
};

enum class WalkDepth { ThisFolder, WithSubfolders };
enum class WalkStep { Continue, SkipFolder, Stop };

// Calls visit for every entry except "." and "..", in the order the file system lists them. With
// subfolders, a folder is visited and then walked (unless visit answers SkipFolder) before its next
// sibling; Stop ends the whole walk. The folder itself may be reached through a link; nothing below
// it is. A subfolder that cannot be opened is visited but not walked. False only when folder
// itself cannot be read.
bool WalkFolder(const std::filesystem::path& folder, WalkDepth depth,
                const std::function<WalkStep(const FolderEntry&)>& visit);

// The entries directly inside folder; empty when it cannot be read.
std::optional<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder);

enum class Subfolders { Keep, Delete };

// Deletes every file, link and other non-folder entry directly inside folder; with Delete also
// every subfolder and its contents. Failures are skipped, not fatal: the result is true only when
// everything meant to go has gone.
bool DeleteFolderContents(const std::filesystem::path& folder, Subfolders subfolders = Subfolders::Keep);

// Deletes the regular files directly inside folder whose names (as stored) matches accepts; links,
// folders and anything else stay. The number deleted; 0 for an empty path or an unreadable folder.
int DeleteFilesWhere(const std::filesystem::path& folder,
                     const std::function<bool(const std::string&)>& matches);

} // namespace platform
