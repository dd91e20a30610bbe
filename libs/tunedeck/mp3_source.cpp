// mp3_source.cpp: the file and memory sources of the stream reader.
#include "tunedeck/mp3_source.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Serves byte requests either from a file descriptor or by copying out of a caller's memory block
// at a moving position. Both kinds return a short count at the end of the data and let the
// position lie beyond it. The file source owns its descriptor, with -1 for closed, and asks the
// system for the length at each call, so growth shows at once.
CMP3FileSource::~CMP3FileSource() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CMP3FileSource::Open(const std::string& path) {
    // The old file is closed first, so a failed open leaves the source closed and not on the
    // earlier file.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat st {};
    // A directory can also be opened for reading, so the type is checked. The descriptor returns
    // to -1 so that the destructor does not close that number again.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    return true;
}

long CMP3FileSource::Read(void* buffer, long size) {
    if (m_fd < 0 || size < 0)
        return -1;
    long done = 0;
    auto* out = static_cast<char*>(buffer);
    // One read may deliver fewer bytes than asked, so the loop goes on until the request is filled
    // or the file ends.
    while (done < size) {
        const ssize_t n = ::read(m_fd, out + done, static_cast<size_t>(size - done));
        // Bytes already read are reported before the error is; only a failure with nothing read
        // gives -1.
        if (n < 0)
            return done > 0 ? done : -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool CMP3FileSource::Seek(int64_t position) {
    return m_fd >= 0 && position >= 0 && ::lseek(m_fd, position, SEEK_SET) == position;
}

int64_t CMP3FileSource::Tell() const {
    return m_fd >= 0 ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
}

int64_t CMP3FileSource::Length() const {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return 0;
    return st.st_size;
}

long CMP3MemorySource::Read(void* buffer, long size) {
    if (size < 0)
        return -1;
    // After a seek past the end the difference is negative: size 100 at position 150 counts as 0
    // bytes left.
    const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(m_size) - m_position);
    const long n = static_cast<long>(std::min<int64_t>(left, size));
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, static_cast<size_t>(n));
    m_position += n;
    return n;
}

bool CMP3MemorySource::Seek(int64_t position) {
    if (position < 0)
        return false;
    m_position = position;
    return true;
}
