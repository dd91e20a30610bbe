// mp3_source.h: where the stream reader takes its bytes from. A file opened by its path (CP949
// bytes, the name as it lies on disk), for reading only and never locking out a download that goes
// on writing it; or a block of memory (benchmarks and fuzzing decode without touching the disk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMP3Source {
public:
    virtual ~CMP3Source() = default;
    // Reads up to `size` bytes at the current position; the count read, -1 on failure.
    virtual long Read(void* buffer, long size) = 0;
    // Moves to `position` from the start; false when that fails (a negative position).
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Tell() const = 0;
    // The length the source has now (a file that is being written grows).
    virtual int64_t Length() const = 0;
};

class CMP3FileSource : public CMP3Source {
public:
    ~CMP3FileSource() override;
    // Opens an existing file for reading; false when it cannot be opened.
    bool Open(const std::string& path);
    long Read(void* buffer, long size) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override;
    int64_t Length() const override;

private:
    int m_fd = -1;
};

class CMP3MemorySource : public CMP3Source {
public:
    // The bytes stay the caller's and must outlive the source.
    CMP3MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    long Read(void* buffer, long size) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return m_position; }
    int64_t Length() const override { return static_cast<int64_t>(m_size); }

private:
    const uint8_t* m_data;
    size_t m_size;
    int64_t m_position = 0;
};
