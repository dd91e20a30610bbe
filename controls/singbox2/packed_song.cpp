// packed_song.cpp: unpacking in place. The temporary file is created exclusively and never through
// a link (a leftover of its name is removed first), written whole and flushed, then renamed over the
// packed file: the rename replaces it in one step, so there is no moment without a song.
#include "controls/singbox2/packed_song.h"

#include "controls/singbox2/lzari_decoder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace singbox2 {
namespace {

constexpr std::size_t kHeaderBytes = 6;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// At most `limit` bytes; nothing when the file is larger or cannot be read.
bool ReadAll(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

std::string UnpackTempName(const std::string& path) {
    std::filesystem::path name(path);
    name.replace_extension(name.extension() == ".$$$" ? ".###" : ".$$$");
    return name.string();
}

UnpackResult UnpackSongFile(const std::string& path) {
    Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        return UnpackResult::NotPacked;
    }
    std::uint8_t header[kHeaderBytes];
    if (::read(in.get(), header, sizeof header) != static_cast<ssize_t>(sizeof header) || header[0] != 0xF0 ||
        header[1] != 0xF0) {
        return UnpackResult::NotPacked;
    }
    const std::uint32_t size = header[2] | header[3] << 8 | header[4] << 16 | std::uint32_t{header[5]} << 24;
    if (size == 0) {
        return UnpackResult::NotPacked;
    }
    struct stat status {};
    std::vector<std::uint8_t> code;
    if (size > kMaxSongBytes || ::fstat(in.get(), &status) != 0 || !ReadAll(in.get(), kMaxSongBytes, code)) {
        return UnpackResult::Failed;
    }
    const std::vector<std::uint8_t> song = LzariDecode(code, size);

    const std::string temp = UnpackTempName(path);
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        return UnpackResult::Failed;
    }
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, status.st_mode & 0666));
    if (out.get() < 0) {
        return UnpackResult::Failed;
    }
    if (!WriteAll(out.get(), song) || ::fsync(out.get()) != 0 || !out.Close() ||
        std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return UnpackResult::Failed;
    }
    return UnpackResult::Unpacked;
}

} // namespace singbox2
