// folder_walk.cpp: folders are opened relative to their parent's descriptor with O_NOFOLLOW, so an
// entry swapped for a link between listing and opening is refused rather than followed.
#include "platform/files/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Lists, walks and empties folders through open directory handles. OpenFolder turns a descriptor
// into a handle that closes itself, and WalkOpen and DeleteOpen recurse by opening each child
// relative to its parent's handle. WalkFolder reports entries to a callback, ListFolder collects
// them from such a walk, and DeleteFilesWhere filters that list. Deletion works from names
// gathered beforehand, so that removing entries does not disturb the listing.
struct FolderCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, FolderCloser>;

// On success the returned handle owns the descriptor, and closedir releases both. O_DIRECTORY
// makes the open fail for anything but a folder, and O_CLOEXEC keeps the descriptor out of
// programs started meanwhile.
DirHandle OpenFolder(int parentFd, const char* name, int flags) {
    int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd < 0) {
        return nullptr;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
    }
    return DirHandle(dir);
}

// The walked folder may itself be a link the caller chose; entries below it never are followed.
DirHandle OpenTop(const std::filesystem::path& folder) {
    return OpenFolder(AT_FDCWD, folder.c_str(), 0);
}
DirHandle OpenChild(DIR* parent, const std::string& name) {
    return OpenFolder(::dirfd(parent), name.c_str(), O_NOFOLLOW);
}

bool IsDotOrDotDot(std::string_view name) {
    return name == "." || name == "..";
}

FolderEntry Describe(DIR* dir, const char* name, const std::filesystem::path& folder, int depth) {
    FolderEntry entry;
    entry.name = name;
    entry.path = folder / entry.name;
    entry.depth = depth;
    struct stat st {};
    // The name is examined relative to the open handle and without following links, so a link to a
    // folder is described as a link.
    if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return entry; // gone since it was listed: reported as Other with no size
    }
    if (S_ISLNK(st.st_mode)) {
        entry.kind = EntryKind::Link;
    } else if (S_ISDIR(st.st_mode)) {
        entry.kind = EntryKind::Folder;
    } else if (S_ISREG(st.st_mode)) {
        entry.kind = EntryKind::File;
    }
    // st_size is signed; a negative value would turn into a huge unsigned size.
    entry.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    entry.modified = st.st_mtime;
    return entry;
}

// Returns false when the walk was stopped.
bool WalkOpen(DIR* dir, const std::filesystem::path& folder, int level, WalkDepth depth,
              const std::function<WalkStep(const FolderEntry&)>& visit) {
    while (const dirent* raw = ::readdir(dir)) {
        if (IsDotOrDotDot(raw->d_name)) {
            continue;
        }
        const FolderEntry entry = Describe(dir, raw->d_name, folder, level);
        const WalkStep step = visit(entry);
        if (step == WalkStep::Stop) {
            return false;
        }
        // A link has the kind Link, so it fails IsFolder and is not entered. The visitor has
        // already seen the folder by now, which is what lets SkipFolder keep its contents out.
        if (depth == WalkDepth::WithSubfolders && step == WalkStep::Continue && entry.IsFolder()) {
            if (DirHandle child = OpenChild(dir, entry.name)) {
                // A Stop deep in the tree returns false through each level above. Entries of the
                // child get level + 1: for "a/b" below the walked folder, "a" has depth 0 and "b"
                // depth 1. Each level keeps its handle open while its children are walked.
                if (!WalkOpen(child.get(), entry.path, level + 1, depth, visit)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool DeleteOpen(DIR* dir, Subfolders subfolders) {
    // Names are gathered first: removing entries while readdir is still listing them is unspecified.
    std::vector<std::pair<std::string, bool>> names; // name, is a folder
    while (const dirent* raw = ::readdir(dir)) {
        if (IsDotOrDotDot(raw->d_name)) {
            continue;
        }
        struct stat st {};
        bool isFolder =
            ::fstatat(::dirfd(dir), raw->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        names.emplace_back(raw->d_name, isFolder);
    }
    bool allGone = true;
    for (const auto& [name, isFolder] : names) {
        if (!isFolder) {
            // The removal stands before "&& allGone" so that it is still tried after an earlier
            // failure; the other way round, one failure would stop the later deletions.
            allGone = ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0 && allGone;
            continue;
        }
        if (subfolders == Subfolders::Keep) {
            // A folder that is to be kept does not count as a failure.
            continue;
        }
        DirHandle child = OpenChild(dir, name);
        bool emptied = child && DeleteOpen(child.get(), subfolders);
        child.reset();
        // The folder is removed only if it was emptied, and its own handle is closed by then. A
        // failure inside it therefore makes the result false at each level above, while siblings
        // are still processed.
        allGone = emptied && ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR) == 0 && allGone;
    }
    return allGone;
}

} // namespace

bool WalkFolder(const std::filesystem::path& folder, WalkDepth depth,
                const std::function<WalkStep(const FolderEntry&)>& visit) {
    DirHandle dir = OpenTop(folder);
    if (!dir) {
        return false;
    }
    // The walk's result is dropped on purpose: a visitor that stops early still had a readable
    // folder.
    WalkOpen(dir.get(), folder, 0, depth, visit);
    return true;
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries;
    bool readable = WalkFolder(folder, WalkDepth::ThisFolder, [&](const FolderEntry& entry) {
        entries.push_back(entry);
        return WalkStep::Continue;
    });
    if (!readable) {
        return std::nullopt;
    }
    return entries;
}

bool DeleteFolderContents(const std::filesystem::path& folder, Subfolders subfolders) {
    DirHandle dir = OpenTop(folder);
    return dir && DeleteOpen(dir.get(), subfolders);
}

int DeleteFilesWhere(const std::filesystem::path& folder,
                     const std::function<bool(const std::string&)>& matches) {
    // An empty path is refused before any listing.
    if (folder.empty()) {
        return 0;
    }
    const auto entries = ListFolder(folder);
    if (!entries) {
        return 0;
    }
    int deleted = 0;
    for (const FolderEntry& entry : *entries) {
        // The kind is tested first, so matches is asked about regular files only.
        if (entry.kind == EntryKind::File && matches(entry.name)) {
            std::error_code error;
            // remove returns false for a file that has vanished since the listing, so the count
            // covers only files this call removed.
            deleted += std::filesystem::remove(entry.path, error) ? 1 : 0;
        }
    }
    return deleted;
}

} // namespace platform
