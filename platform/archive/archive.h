// archive.h: the class library's archive byte format, which the system's serializable classes use
// for their saved state. A CArchive stores into or loads from a byte buffer or a file: integers
// little-endian at their fixed widths, strings as CP949 bytes behind a variable length prefix, and
// element counts. Loading never reads past the data: a short or malformed stream throws
// CArchiveException, which the caller's load code catches.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
public:
    enum Cause {
        endOfFile, // the data ended before the value being read
        badLength, // a length or count the format cannot hold
        readOnly,  // a write into an archive opened for loading
        writeOnly, // a read from an archive opened for storing
        fileError, // the file could not be read or written
    };

    CArchiveException(Cause cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}

    Cause m_cause;
};

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Storing appends to buffer; loading reads it from its start. The buffer must outlive the archive.
    CArchive(std::string& buffer, Mode mode);
    // Loading reads the whole file now (fileError when it cannot). Storing collects the bytes and
    // writes them to the file, replacing it in one step, only when Close() is called.
    CArchive(const std::filesystem::path& file, Mode mode);
    // A const or temporary string would otherwise be taken for a file name.
    CArchive(const std::string& buffer, Mode mode) = delete;

    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }

    // Writes the file of a storing file archive (fileError on failure); no effect otherwise.
    void Close();

    CArchive& operator<<(std::uint8_t value);  // BYTE
    CArchive& operator<<(std::uint16_t value); // WORD
    CArchive& operator<<(std::int32_t value);  // LONG, int
    CArchive& operator<<(std::uint32_t value); // DWORD
    CArchive& operator<<(double value);
    CArchive& operator<<(const std::string& text);

    CArchive& operator>>(std::uint8_t& value);
    CArchive& operator>>(std::uint16_t& value);
    CArchive& operator>>(std::int32_t& value);
    CArchive& operator>>(std::uint32_t& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(std::string& text);

    // Element count of a collection: a WORD, or 0xFFFF and then a DWORD from 0xFFFF on.
    void WriteCount(std::uint32_t count);
    std::uint32_t ReadCount();

private:
    void Put(std::uint64_t value, int bytes);
    std::uint64_t Take(int bytes);
    const char* Consume(std::size_t bytes);

    Mode m_mode;
    std::string m_ownBuffer; // the file's bytes, for a file archive
    std::string& m_buffer;
    std::size_t m_readPos = 0;
    std::filesystem::path m_file;
};
