// archive.cpp: byte-level reading and writing of the archive format.
#include "platform/archive/archive.h"

#include "platform/files/atomic_file.h"

#include <cstring>

namespace {

// String length prefix: one byte below 0xFF; else 0xFF and a WORD below 0xFFFE; else 0xFF, 0xFFFF
// and a DWORD. A WORD of 0xFFFE marks a wide-character string, which this format never holds.
constexpr std::uint8_t kLongerByte = 0xFF;
// A length of exactly 0xFFFE must take the DWORD form, since as a WORD it would read back as this
// marker.
constexpr std::uint16_t kWideMarker = 0xFFFE;
constexpr std::uint16_t kLongerWord = 0xFFFF;

} // namespace

CArchive::CArchive(std::string& buffer, Mode mode) : m_mode(mode), m_buffer(buffer) {}

// m_buffer refers to the object's own m_ownBuffer, so Put and Consume need no separate case for
// files.
CArchive::CArchive(const std::filesystem::path& file, Mode mode)
    : m_mode(mode), m_buffer(m_ownBuffer), m_file(file) {
    if (mode == load && !platform::ReadWholeFile(file, m_ownBuffer)) {
        throw CArchiveException(CArchiveException::fileError, "cannot read archive " + file.string());
    }
}

void CArchive::Close() {
    // An empty m_file means a buffer archive, whose bytes are already in the caller's string.
    // Nothing is cleared after a write, so a second Close writes the whole buffer again.
    if (m_mode != store || m_file.empty()) {
        return;
    }
    std::string error;
    if (!platform::WriteFileAtomically(m_file, m_buffer, &error)) {
        throw CArchiveException(CArchiveException::fileError, error);
    }
}

// Emits the low bytes of value, lowest first, whatever the host's byte order: Put(0x1234, 2)
// appends 0x34, 0x12. Higher bytes are dropped, so the caller must choose a width that fits.
void CArchive::Put(std::uint64_t value, int bytes) {
    if (m_mode != store) {
        throw CArchiveException(CArchiveException::readOnly, "archive opened for loading cannot be written");
    }
    for (int i = 0; i < bytes; ++i) {
        m_buffer.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Every load passes through here, the one place where m_readPos moves. The pointer leads into
// m_buffer and holds only until that string changes, so callers copy from it at once. A refused
// call leaves the position as it was.
const char* CArchive::Consume(std::size_t bytes) {
    if (m_mode != load) {
        throw CArchiveException(CArchiveException::writeOnly, "archive opened for storing cannot be read");
    }
    // Comparing with the bytes left, rather than adding to m_readPos, keeps a huge length from
    // wrapping around. The subtraction relies on the buffer not being shortened during loading.
    if (bytes > m_buffer.size() - m_readPos) {
        throw CArchiveException(CArchiveException::endOfFile, "archive ends before the value being read");
    }
    const char* p = m_buffer.data() + m_readPos;
    m_readPos += bytes;
    return p;
}

std::uint64_t CArchive::Take(int bytes) {
    // Bytes are read as unsigned because a negative char would set all the higher bits of value.
    const auto* p = reinterpret_cast<const unsigned char*>(Consume(static_cast<std::size_t>(bytes)));
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    }
    return value;
}

CArchive& CArchive::operator<<(std::uint8_t value) {
    Put(value, 1);
    return *this;
}

CArchive& CArchive::operator<<(std::uint16_t value) {
    Put(value, 2);
    return *this;
}

CArchive& CArchive::operator<<(std::int32_t value) {
    Put(static_cast<std::uint32_t>(value), 4);
    return *this;
}

CArchive& CArchive::operator<<(std::uint32_t value) {
    Put(value, 4);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    std::uint64_t bits;
    // Copies the bit pattern without converting the number: 1.0 becomes 0x3FF0000000000000.
    std::memcpy(&bits, &value, sizeof bits);
    Put(bits, 8);
    return *this;
}

CArchive& CArchive::operator<<(const std::string& text) {
    const std::size_t length = text.size();
    if (length > 0xFFFFFFFFu) {
        throw CArchiveException(CArchiveException::badLength, "string too long for the archive format");
    }
    if (length < kLongerByte) {
        Put(length, 1);
    } else if (length < kWideMarker) {
        Put(kLongerByte, 1);
        Put(length, 2);
    } else {
        Put(kLongerByte, 1);
        Put(kLongerWord, 2);
        Put(length, 4);
    }
    // Needs no mode check of its own, because the prefix's Put has already thrown if the archive
    // is loading.
    m_buffer.append(text);
    return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& value) {
    value = static_cast<std::uint8_t>(Take(1));
    return *this;
}

CArchive& CArchive::operator>>(std::uint16_t& value) {
    value = static_cast<std::uint16_t>(Take(2));
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value) {
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Take(4)));
    return *this;
}

CArchive& CArchive::operator>>(std::uint32_t& value) {
    value = static_cast<std::uint32_t>(Take(4));
    return *this;
}

CArchive& CArchive::operator>>(double& value) {
    const std::uint64_t bits = Take(8);
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(std::string& text) {
    std::uint64_t length = Take(1);
    // The shortest form is not demanded: 0xFF, 0x05, 0x00 also reads as length 5.
    if (length == kLongerByte) {
        length = Take(2);
        if (length == kWideMarker) {
            throw CArchiveException(CArchiveException::badLength, "archive holds a wide-character string");
        }
        if (length == kLongerWord) {
            length = Take(4);
        }
    }
    // Consume checks the length against the data left before anything is allocated.
    const char* p = Consume(static_cast<std::size_t>(length));
    // Reached only when all the bytes are there, so a failed load leaves text unchanged, though
    // the prefix has been consumed.
    text.assign(p, static_cast<std::size_t>(length));
    return *this;
}

void CArchive::WriteCount(std::uint32_t count) {
    // Counts have no wide-character marker, so 0xFFFE still fits the WORD here, unlike a string
    // length.
    if (count < kLongerWord) {
        Put(count, 2);
    } else {
        Put(kLongerWord, 2);
        Put(count, 4);
    }
}

std::uint32_t CArchive::ReadCount() {
    const auto count = static_cast<std::uint32_t>(Take(2));
    return count == kLongerWord ? static_cast<std::uint32_t>(Take(4)) : count;
}
