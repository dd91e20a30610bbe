// cache_mgr.cpp: cache paths, the stamp test and cache.db over the 1.85 interface of Berkeley DB.
#include "zvscore/cache_mgr.h"

#include "zvscore/zvs_util.h"

#include "platform/files/file_names.h"
#include "platform/files/folder_walk.h"

#include <db_185.h>
#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Decides whether a file in one of the cache folders will do for a wanted stamp, and keeps the
// stamps in a hash database keyed by file name. A lookup turns slot folder and name into a path
// with MakeFPF, then asks the database and the disk. Stamps can be stored or compared only between
// OpenCacheDB and CloseCacheDB, which count their users and so must be paired. Slot 1 holds
// cache.db, slots 0 and 2 are the folders it is rebuilt from, and slot 9 serves names that start
// with $CD\.
constexpr char kCDPrefix[] = "$CD\\";
constexpr std::size_t kStampBytes = 12;

bool EndsWithSeparator(const char* dir) {
    const std::size_t n = std::strlen(dir);
    return n > 0 && (dir[n - 1] == '/' || dir[n - 1] == '\\');
}

// path must have room for kSlotChars; longer text is cut to fit and still terminated.
void CopyPath(char* path, const std::string& text) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(CCacheMgr::kSlotChars - 1));
    std::memcpy(path, text.data(), n);
    path[n] = '\0';
}

// Changes only a to z, whatever the locale, so other bytes of a name are compared as they are.
std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// The first 12 bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadStamp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string stamp(kStampBytes, '\0');
    in.read(stamp.data(), kStampBytes);
    // A file shorter than 12 bytes gives a shorter stamp, not a failure.
    stamp.resize(static_cast<std::size_t>(in.gcount()));
    return stamp;
}

// The file names of a folder in byte order (links and folders left out).
std::vector<std::string> FileNames(const char* dir) {
    std::vector<std::string> names;
    const auto entries = platform::ListFolder(dir);
    if (!entries) {
        return names;
    }
    for (const platform::FolderEntry& e : *entries) {
        if (e.kind == platform::EntryKind::File) {
            names.push_back(e.name);
        }
    }
    // Sorting makes PatchDB pick the same first match on each run, whatever order the folder is
    // listed in.
    std::sort(names.begin(), names.end());
    return names;
}

// The length test must come first: for a name shorter than the suffix the subtraction would wrap.
bool HasSuffixNoCase(const std::string& name, const std::string& suffix) {
    return name.size() >= suffix.size() && Upper(name.substr(name.size() - suffix.size())) == Upper(suffix);
}

bool HasPrefixNoCase(const std::string& name, const std::string& prefix) {
    return name.size() >= prefix.size() && Upper(name.substr(0, prefix.size())) == Upper(prefix);
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// Moves a damaged database out of the way, under a name no other file has.
void KeepAside(const fs::path& path) {
    const std::string stem = path.string() + ".corrupt-" + Timestamp();
    fs::path aside = stem;
    std::error_code ec;
    // The time in the name counts whole seconds, so a second copy within the same one needs the
    // counter.
    for (int n = 2; fs::exists(aside, ec); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
}

DB* OpenHash(const std::string& path, int flags) {
    HASHINFO info{};
    info.bsize = 32768;
    return dbopen(path.c_str(), flags, 0644, DB_HASH, &info);
}

} // namespace

CCacheMgr::CCacheMgr() {
    std::ifstream table("/proc/self/mounts");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string mounts((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    SetCDPath(FirstCdRomRoot(mounts).c_str());
}

// Takes the first line whose type is iso9660 or udf, or whose device name starts like a CD drive,
// and returns its mount point with a closing slash. Lines with fewer than three fields are passed
// over, and no match gives an empty string.
std::string CCacheMgr::FirstCdRomRoot(std::string_view mounts) {
    std::istringstream lines{std::string(mounts)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string point;
        std::string type;
        if (!(fields >> device >> point >> type)) {
            continue;
        }
        const bool cdDevice = device.rfind("/dev/sr", 0) == 0 || device.rfind("/dev/scd", 0) == 0 ||
                              device.rfind("/dev/cdrom", 0) == 0;
        if (type != "iso9660" && type != "udf" && !cdDevice) {
            continue;
        }
        // The table writes a blank, tab, new line or backslash of a path as a three-digit octal escape.
        std::string root;
        for (std::size_t i = 0; i < point.size(); ++i) {
            if (point[i] == '\\' && i + 3 < point.size() &&
                std::isdigit(static_cast<unsigned char>(point[i + 1])) &&
                std::isdigit(static_cast<unsigned char>(point[i + 2])) &&
                std::isdigit(static_cast<unsigned char>(point[i + 3]))) {
                // For \040 this is 0 * 64 + 4 * 8 + 0 = 32, a blank, so /media/My\040Disc is
                // returned as /media/My Disc/.
                root += static_cast<char>((point[i + 1] - '0') * 64 + (point[i + 2] - '0') * 8 +
                                          (point[i + 3] - '0'));
                i += 3;
            } else {
                root += point[i];
            }
        }
        return root.back() == '/' ? root : root + "/";
    }
    return {};
}

// Closes the database even if some users never called CloseCacheDB.
CCacheMgr::~CCacheMgr() {
    if (m_pDB != nullptr) {
        m_pDB->close(m_pDB);
        m_pDB = nullptr;
    }
}

void CCacheMgr::SetSlot(int slot, const char* dir) {
    CopyPath(m_szDir[slot], dir != nullptr ? dir : "");
}

bool CCacheMgr::IsSafeName(const char* name) {
    if (name == nullptr) {
        return false;
    }
    std::string_view n(name);
    if (n.starts_with(kCDPrefix)) {
        n.remove_prefix(std::strlen(kCDPrefix));
    }
    if (n.size() >= 2 && n[1] == ':') {
        return false;
    }
    if (n.find("..") != std::string_view::npos || n.find(':') != std::string_view::npos) {
        return false;
    }
    for (const char c : n) {
        // The cast matters where char is signed: bytes above 0x7F would be negative and count as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return platform::IsPlainFileName(n);
}

int CCacheMgr::MakeFPF(char* path, const char* dir, const char* name) const {
    path[0] = '\0';
    if (!IsSafeName(name)) {
        return 0;
    }
    if (std::strncmp(name, kCDPrefix, std::strlen(kCDPrefix)) == 0) {
        if (m_szDir[9][0] == '\0') {
            return 0;
        }
        dir = m_szDir[9];
        name += std::strlen(kCDPrefix);
    }
    std::string full = (dir == nullptr || dir[0] == '\0') ? std::string("./") : std::string(dir);
    if (!EndsWithSeparator(full.c_str())) {
        full += '/';
    }
    full += name;
    // Tested before CopyPath, which would cut the path silently and so name a different file.
    if (full.size() >= static_cast<std::size_t>(kSlotChars)) {
        return 0;
    }
    CopyPath(path, full);
    return 1;
}

int CCacheMgr::IsFile(const char* path) const {
    if (path == nullptr || path[0] == '\0') {
        return 0;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return 0;
    }
    // Opening the file shows that it can be read, which its type alone does not tell.
    std::ifstream in(path, std::ios::binary);
    return in ? 1 : 0;
}

// Despite the name, a stored stamp passes whenever CompareTimeStamp gives 0 or more, not just when
// equal. An empty wanted stamp gives 1 even without a database; otherwise a closed database or a
// missing record gives 0.
int CCacheMgr::IsEqualTimeStamp(const char* name, const char* stamp) {
    if (stamp == nullptr || stamp[0] == '\0') {
        return 1;
    }
    if (m_pDB == nullptr || name == nullptr) {
        return 0;
    }
    DBT key{const_cast<char*>(name), std::strlen(name)};
    DBT value{};
    if (m_pDB->get(m_pDB, &key, &value, 0) != 0) {
        return 0;
    }
    // Copied at once, since value.data points to memory of the library that a later call can
    // reuse.
    std::string stored(static_cast<const char*>(value.data), std::min(value.size, kStampBytes));
    stored = stored.c_str(); // zero padding ends the stamp
    return ZVSUtil::CompareTimeStamp(stored.c_str(), stamp) >= 0 ? 1 : 0;
}

int CCacheMgr::IsCacheFile(const char* name, const char* path, const char* stamp) {
    if (stamp == nullptr || stamp[0] == '\0') {
        return IsFile(path);
    }
    // Both tests are needed: a record can outlive its file, and a file can be present with a stamp
    // that no longer passes.
    return (IsEqualTimeStamp(name, stamp) == 1 && IsFile(path) == 1) ? 1 : 0;
}

// The slot only selects the folder; the database key is the name alone, so equal names in two
// slots share one record.
int CCacheMgr::IsSlotCacheFile(int slot, const char* name, const char* stamp) {
    char path[kSlotChars];
    if (MakeFPF(path, m_szDir[slot], name) != 1) {
        return 0;
    }
    return IsCacheFile(name, path, stamp);
}

// Only the first user opens the file. The count rises even when opening fails, so a new attempt is
// made only after it has gone back to 0.
void CCacheMgr::OpenCacheDB() {
    if (m_nOpenCount++ != 0) {
        return;
    }
    std::string path = m_szDir[1];
    if (!path.empty() && !EndsWithSeparator(path.c_str())) {
        path += '/';
    }
    path += "cache.db";
    std::error_code ec;
    if (fs::exists(path, ec)) {
        m_pDB = OpenHash(path, O_RDWR);
        if (m_pDB != nullptr) {
            return;
        }
        // A file that exists but cannot be opened is taken as damaged. Moving it away lets the
        // create below start afresh, and PatchDB refills the new database.
        KeepAside(path);
    }
    m_pDB = OpenHash(path, O_RDWR | O_CREAT);
    if (m_pDB != nullptr) {
        PatchDB();
    }
}

void CCacheMgr::CloseCacheDB() {
    // The zero test stands before the decrement, so a surplus close does not push the count below
    // 0.
    if (m_nOpenCount == 0 || --m_nOpenCount != 0 || m_pDB == nullptr) {
        return;
    }
    m_pDB->sync(m_pDB, 0);
    m_pDB->close(m_pDB);
    m_pDB = nullptr;
}

// Needs an open database, which both callers check. The stamp is cut or zero-padded to 12 bytes
// and replaces an earlier record. The key has no terminator, just as in the lookup of
// IsEqualTimeStamp.
void CCacheMgr::Store(const char* name, const char* stamp12) {
    char value[kStampBytes] = {};
    std::memcpy(value, stamp12, std::min(std::strlen(stamp12), kStampBytes));
    DBT key{const_cast<char*>(name), std::strlen(name)};
    DBT data{value, kStampBytes};
    m_pDB->put(m_pDB, &key, &data, 0);
}

void CCacheMgr::WriteTimeStamp(const char* name, const char* stamp) {
    if (stamp == nullptr || stamp[0] == '\0' || m_pDB == nullptr || name == nullptr || name[0] == '\0') {
        return;
    }
    Store(name, stamp);
    // Flushed after each stamp, so the record does not wait for the last CloseCacheDB.
    m_pDB->sync(m_pDB, 0);
}

// Refills the database from stamps kept in files: each .dtm file in slot 2 supplies one for a
// picture in slot 0, and certain .tim files supply one for the .jpg beside them.
void CCacheMgr::PatchDB() {
    if (m_pDB == nullptr) {
        return;
    }
    const std::vector<std::string> pictures = FileNames(m_szDir[0]);
    for (const std::string& dtm : FileNames(m_szDir[2])) {
        if (!HasSuffixNoCase(dtm, ".dtm")) {
            continue;
        }
        const auto stamp = ReadStamp(fs::path(m_szDir[2]) / dtm);
        if (!stamp) {
            continue;
        }
        // The dot ends the stem: a12.dtm looks for a12. and finds A12.gif but not a123.gif. If
        // several pictures match, only the first in byte order gets the stamp, under its name as
        // spelled on disk.
        const std::string prefix = dtm.substr(0, dtm.size() - 4) + ".";
        const auto found = std::find_if(pictures.begin(), pictures.end(),
                                        [&](const std::string& p) { return HasPrefixNoCase(p, prefix); });
        if (found != pictures.end()) {
            Store(found->c_str(), stamp->c_str());
        }
    }
    // Runs second, so where both passes reach the same .jpg name, the stamp from the .tim file
    // replaces the one from the .dtm file.
    for (const std::string& tim : pictures) {
        if (!HasPrefixNoCase(tim, "98") || !HasSuffixNoCase(tim, ".tim")) {
            continue;
        }
        const auto stamp = ReadStamp(fs::path(m_szDir[0]) / tim);
        const std::string jpg = tim.substr(0, tim.size() - 4) + ".jpg";
        std::error_code ec;
        if (stamp && fs::exists(fs::path(m_szDir[0]) / jpg, ec)) {
            Store(jpg.c_str(), stamp->c_str());
        }
    }
    m_pDB->sync(m_pDB, 0);
}
