// le_win32_file_engine.cpp: the file engine over POSIX files and the specification walk
// (le_win32_file_engine.h).
#include "controls/term/zmodem/le_win32_file_engine.h"

#include "controls/term/zmodem/transfer_codes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace term {
namespace {

// Does two jobs that meet in path: it works on one open POSIX descriptor, and it walks a list of
// file specifications. BeginSpec starts a walk, and each successful NextFile leaves a name in
// path, which GetSize and GetTime then look up; Open sets path as well. The walk keeps a stack of
// folder levels, each holding a listing read when the folder was entered, so NextFile can return
// after one file and resume there on the next call. Operations on the descriptor return
// kEngineNotOpen while fd_ is negative.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares by recursion at a star, trying the rest of the pattern at every later position, the end
// of the name included. For "a*.txt" and "ab.txt" the star first tries "b.txt", which fails, then
// ".txt", which matches.
bool Match(const char* p, const char* n) {
    for (; *p != '\0'; ++p, ++n) {
        if (*p == '*') {
            // A run of stars means the same as one; folding it avoids needless nested searches.
            while (p[1] == '*') {
                ++p;
            }
            for (const char* rest = n;; ++rest) {
                if (Match(p + 1, rest)) {
                    return true;
                }
                if (*rest == '\0') {
                    return false;
                }
            }
        }
        if (*n == '\0' || (*p != '?' && FoldCase(*p) != FoldCase(*n))) {
            return false;
        }
    }
    // The whole name must be used up, so "a" does not match "ab".
    return *n == '\0';
}

} // namespace

bool MatchFilePattern(const std::string& pattern, const std::string& name) {
    // By DOS custom "*.*" means every file; Match alone would demand a dot in the name.
    return pattern == "*.*" || Match(pattern.c_str(), name.c_str());
}

LEWin32FileEngine::~LEWin32FileEngine() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

int LEWin32FileEngine::BeginSpec(const std::string& newSpec, int recurseFlag) {
    path.clear();
    walk_ = std::make_unique<WalkState>();
    spec = newSpec;
    recurse = recurseFlag != 0;
    return 0;
}

int LEWin32FileEngine::Open(const std::string& name, const char* mode) {
    if (fd_ >= 0) {
        return kEngineAlreadyOpen;
    }
    const bool a = std::strchr(mode, 'a') != nullptr;
    const bool w = std::strchr(mode, 'w') != nullptr;
    const bool r = std::strchr(mode, 'r') != nullptr;
    int flags = O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0);
    // These modes keep the existing contents; truncation happens for "w" without "r".
    if (a || (w && r)) {
        flags |= O_RDWR | O_CREAT;
    } else if (w) {
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
    } else {
        flags |= O_RDONLY;
    }
    const int fd = ::open(name.c_str(), flags, 0644);
    if (fd < 0) {
        return kEngineOpenFailed;
    }
    struct stat st {};
    // The check is made on the descriptor, so it concerns the very file that was opened; folders,
    // pipes and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kEngineOpenFailed;
    }
    fd_ = fd;
    path = name;
    // The file is positioned once rather than opened with O_APPEND, so a later Seek decides where
    // writes go.
    if (std::strcmp(mode, "ab") == 0) {
        ::lseek(fd_, 0, SEEK_END);
    }
    return 0;
}

int LEWin32FileEngine::Close() {
    if (fd_ < 0) {
        return kEngineNotOpen;
    }
    const int result = ::close(fd_);
    // Forgotten even if close fails, because the number may soon belong to another file and must
    // not be closed again.
    fd_ = -1;
    return result == 0 ? 0 : kEngineCloseFailed;
}

int LEWin32FileEngine::Seek(std::int64_t offset, int origin) {
    if (fd_ < 0) {
        return kEngineNotOpen;
    }
    return ::lseek(fd_, static_cast<off_t>(offset), origin) < 0 ? kEngineSeekFailed : 0;
}

std::int64_t LEWin32FileEngine::Tell() {
    if (fd_ < 0) {
        return kEngineNotOpen;
    }
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? kEngineTellFailed : static_cast<std::int64_t>(at);
}

int LEWin32FileEngine::SetTime() {
    if (fd_ < 0) {
        return kEngineNotOpen;
    }
    // Writes go straight to the descriptor, so nothing is pending that could change the time later.
    const std::int64_t seconds = GetUnixTime();
    struct timespec times[2];
    // The first entry is the access time, the second the modification time; both get the same
    // value.
    times[0].tv_sec = static_cast<time_t>(seconds);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    return ::futimens(fd_, times) == 0 ? 0 : kEngineSeekFailed;
}

int LEWin32FileEngine::GetTime() {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        SetUnixTime(static_cast<std::int64_t>(st.st_mtime));
    }
    return 0;
}

std::int64_t LEWin32FileEngine::GetSize() {
    // The size is cached until NextFile finds another file or ResetSize is called. As lstat is
    // used, a symbolic link yields its own size, not its target's.
    if (size < 0) {
        struct stat st {};
        size = ::lstat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
    }
    return size;
}

int LEWin32FileEngine::Write(const void* buffer, int count) {
    if (fd_ < 0) {
        return kEngineNotOpen;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    int done = 0;
    // The system may take part of a block, so the loop goes on until all is written. A result
    // below count tells the caller of a failure, which is how WriteOut detects one.
    while (done < count) {
        const ssize_t n = ::write(fd_, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<int>(n);
    }
    return done;
}

int LEWin32FileEngine::Read(void* buffer, int count) {
    if (fd_ < 0) {
        return kEngineNotOpen;
    }
    auto* bytes = static_cast<char*>(buffer);
    int done = 0;
    // Short reads are joined the same way; a result below count means the end of the file or an
    // error.
    while (done < count) {
        const ssize_t n = ::read(fd_, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<int>(n);
    }
    return done;
}

int LEWin32FileEngine::WriteByte(int byte) {
    const char c = static_cast<char>(byte);
    return Write(&c, 1);
}

int LEWin32FileEngine::ReadByte(int& byte) {
    unsigned char c = 0;
    const int n = Read(&c, 1);
    // The byte goes through unsigned char, so 0xFF arrives as 255 and stays distinct from -1.
    byte = n == 1 ? c : -1;
    return n;
}

int LEWin32FileEngine::Flush() {
    return fd_ < 0 ? kEngineNotOpen : 0;
}

bool LEWin32FileEngine::NextSpecName() {
    WalkState& w = *walk_;
    while (w.specPos < spec.size() && (spec[w.specPos] == ',' || spec[w.specPos] == ';')) {
        ++w.specPos;
    }
    const std::size_t end = spec.find_first_of(",;", w.specPos);
    const std::string entry =
        spec.substr(w.specPos, end == std::string::npos ? std::string::npos : end - w.specPos);
    w.specPos = end == std::string::npos ? spec.size() : end;
    const std::size_t split = entry.find_last_of("/\\");
    w.folder = split == std::string::npos ? std::string() : entry.substr(0, split + 1);
    std::replace(w.folder.begin(), w.folder.end(), '\\', '/');
    w.pattern = split == std::string::npos ? entry : entry.substr(split + 1);
    return !w.pattern.empty();
}

LEWin32FileEngine::Level LEWin32FileEngine::ReadLevel(const std::string& folder) const {
    Level level;
    level.folder = folder;
    // An empty folder is listed as ".", but level.folder stays empty, so the paths built from it
    // get no "./" prefix.
    const auto entries = platform::ListFolder(folder.empty() ? std::string(".") : folder);
    if (!entries) {
        // An unreadable folder becomes an empty level, which NextFile simply pops.
        return level;
    }
    for (const platform::FolderEntry& entry : *entries) {
        // The pattern filters files alone; subfolders are kept whatever their names, for a
        // recursive walk.
        if (entry.kind == platform::EntryKind::File && MatchFilePattern(walk_->pattern, entry.name)) {
            level.files.push_back(entry.name);
        } else if (entry.kind == platform::EntryKind::Folder) {
            level.folders.push_back(entry.name);
        }
    }
    std::sort(level.files.begin(), level.files.end());
    std::sort(level.folders.begin(), level.folders.end());
    return level;
}

bool LEWin32FileEngine::NextFile() {
    if (!walk_) {
        return false;
    }
    WalkState& w = *walk_;
    if (singleCheck) {
        if (!NextSpecName()) {
            return false;
        }
        // In this mode the entry is taken as a literal name, without wildcards or a listing.
        path = w.folder + w.pattern;
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }
    for (;;) {
        if (w.levels.empty()) {
            if (!NextSpecName()) {
                return false;
            }
            w.levels.push_back(ReadLevel(w.folder));
        }
        Level& level = w.levels.back();
        // A level's files come before its subfolders, and the index is advanced so that the next
        // call continues after this file.
        if (level.nextFile < level.files.size()) {
            path = level.folder + level.files[level.nextFile++];
            size = -1;
            return true;
        }
        const int depth = static_cast<int>(w.levels.size()) - 1;
        if (recurse && depth < kMaxDepth && level.nextFolder < level.folders.size()) {
            // The index moves on before the push, so this folder is not entered again when its
            // parent is back on top. The loop then fetches back() afresh instead of using level
            // further.
            const std::string sub = level.folder + level.folders[level.nextFolder++] + "/";
            w.levels.push_back(ReadLevel(sub));
            continue;
        }
        // With the last level gone, the next round takes the next entry of the specification.
        w.levels.pop_back();
    }
}

} // namespace term
