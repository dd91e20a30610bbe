// zvml_archive.cpp: the object stream's primitives with their end-of-file, failure and bad-stream
// rules: a read that comes up short clears the stream state and throws; a write is tried twice
// before the stream is marked bad.
#include "zvscore/zvml_archive.h"

#include "zvscore/zvml_obj.h"

#include <cstring>
#include <istream>
#include <vector>

namespace {

// A short read sets eof together with fail, but reading exactly the last byte does not set eof.
// The next read therefore still reaches the stream and fails there.
bool EndOrBad(const std::iostream& s) {
    return s.eof() || s.bad();
}

bool FailOrBad(const std::iostream& s) {
    return s.fail() || s.bad();
}

} // namespace

// A null stream, or one already at its end or bad, yields zeros without an exception. A read that
// starts and comes up short throws instead, and zeroes any bytes that did arrive.
void CZVMLArchive::ReadValue(void* bytes, std::size_t n) {
    std::memset(bytes, 0, n);
    if (m_pStream == nullptr || EndOrBad(*m_pStream)) {
        return;
    }
    m_pStream->read(static_cast<char*>(bytes), static_cast<std::streamsize>(n));
    if (FailOrBad(*m_pStream)) {
        // Clearing lets a caller that catches the exception go on using the stream; the error is
        // reported only by the throw.
        m_pStream->clear();
        std::memset(bytes, 0, n);
        throw CZVMLArchiveException();
    }
}

// On a null or bad stream this does nothing and reports nothing, so once badbit is set by a second
// failure, later values are dropped quietly.
void CZVMLArchive::WriteValue(const void* bytes, std::size_t n) {
    if (m_pStream == nullptr || m_pStream->bad()) {
        return;
    }
    m_pStream->write(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    if (!FailOrBad(*m_pStream)) {
        return;
    }
    // The stream refuses output while a failure flag is set, so the state must be cleared before
    // the second attempt, which sends all n bytes again.
    m_pStream->clear();
    m_pStream->write(static_cast<const char*>(bytes), static_cast<std::streamsize>(n));
    if (FailOrBad(*m_pStream)) {
        m_pStream->setstate(std::ios::badbit);
        throw CZVMLArchiveException();
    }
}

CZVMLArchive& CZVMLArchive::operator>>(BYTE& value) {
    ReadValue(&value, 1);
    return *this;
}

CZVMLArchive& CZVMLArchive::operator>>(WORD& value) {
    // Zeroed first so that the caller's variable holds 0 if ReadValue throws.
    value = 0;
    BYTE b[2];
    ReadValue(b, 2);
    // The low byte comes first: bytes 34 12 give 0x1234 whatever the host's byte order.
    value = static_cast<WORD>(b[0] | (b[1] << 8));
    return *this;
}

CZVMLArchive& CZVMLArchive::operator>>(DWORD& value) {
    value = 0;
    BYTE b[4];
    ReadValue(b, 4);
    // Each byte is widened to DWORD before its shift; as an int, a top byte of 0x80 or more would
    // run into the sign bit.
    value = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
            (static_cast<DWORD>(b[3]) << 24);
    return *this;
}

CZVMLArchive& CZVMLArchive::operator<<(BYTE value) {
    WriteValue(&value, 1);
    return *this;
}

CZVMLArchive& CZVMLArchive::operator<<(WORD value) {
    const BYTE b[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    WriteValue(b, 2);
    return *this;
}

CZVMLArchive& CZVMLArchive::operator<<(DWORD value) {
    const BYTE b[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                       static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    WriteValue(b, 4);
    return *this;
}

CZVMLArchive& CZVMLArchive::operator>>(std::string& text) {
    text.clear();
    BYTE shortLength = 0;
    *this >> shortLength;
    std::size_t length = shortLength;
    // Lengths 0 to 254 fit the single byte, and 0xFF announces a WORD length: 300 bytes arrive as
    // FF 2C 01.
    if (shortLength == 0xFF) {
        WORD longLength = 0;
        *this >> longLength;
        length = longLength;
    }
    // This return also covers a null or ended stream, for which ReadValue delivers length 0, so
    // m_pStream can be used below.
    if (length == 0) {
        return *this;
    }
    // Must come before the buffer is allocated, so that a false length fails without costing
    // memory.
    Require(length);
    std::vector<char> buffer(length);
    m_pStream->read(buffer.data(), static_cast<std::streamsize>(length));
    if (FailOrBad(*m_pStream)) {
        m_pStream->clear();
        throw CZVMLArchiveException();
    }
    text.assign(buffer.data(), length);
    return *this;
}

CZVMLArchive& CZVMLArchive::operator<<(const std::string& text) {
    // Checked before the prefix goes out, so a text that is too long leaves the stream untouched.
    if (text.size() > kMaxString) {
        throw CZVMLArchiveException();
    }
    if (text.size() < 0xFF) {
        *this << static_cast<BYTE>(text.size());
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(text.size());
    }
    if (text.empty() || m_pStream == nullptr) {
        return *this;
    }
    m_pStream->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (FailOrBad(*m_pStream)) {
        m_pStream->clear();
        throw CZVMLArchiveException();
    }
    return *this;
}

// Unlike ReadValue this never throws for a short read: it sets the first byte to 0, so a text
// buffer reads as empty, while the bytes after it are unspecified. With n of 0 or less the buffer
// is not touched.
void CZVMLArchive::Read(void* buffer, int n) {
    if (n <= 0) {
        return;
    }
    auto* bytes = static_cast<char*>(buffer);
    if (m_pStream == nullptr || EndOrBad(*m_pStream)) {
        bytes[0] = 0;
        return;
    }
    m_pStream->read(bytes, n);
    if (FailOrBad(*m_pStream)) {
        m_pStream->clear();
        bytes[0] = 0;
    }
}

void CZVMLArchive::Write(const void* buffer, int n) {
    if (m_pStream == nullptr || m_pStream->bad() || n <= 0) {
        return;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    m_pStream->write(bytes, n);
    if (!FailOrBad(*m_pStream)) {
        return;
    }
    m_pStream->clear();
    m_pStream->write(bytes, n);
    if (FailOrBad(*m_pStream)) {
        // The bad mark is the only sign of failure here, since raw blocks raise no exception; it
        // also stops later writes at the entry checks.
        m_pStream->setstate(std::ios::badbit);
    }
}

CZVMLArchive& CZVMLArchive::Serialize(CZVMLObj* obj) {
    obj->Serialization(*this);
    return *this;
}

void CZVMLArchive::Require(std::size_t bytes) {
    if (!IsLoading() || m_pStream == nullptr) {
        return;
    }
    // Works on the stream buffer directly, so measuring the size does not alter the stream's state
    // flags.
    std::streambuf* buffer = m_pStream->rdbuf();
    const auto here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here == std::streampos(-1)) {
        return;
    }
    const auto end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    // The read position is put back before either result is judged, so every way out leaves the
    // stream where it was. With position 100 and end 120, a request for 20 bytes passes and one
    // for 21 throws.
    buffer->pubseekpos(here, std::ios::in);
    if (end == std::streampos(-1)) {
        return;
    }
    if (static_cast<std::size_t>(end - here) < bytes) {
        throw CZVMLArchiveException();
    }
}

void CZVMLArchive::EnterContainer() {
    if (++m_nDepth > kMaxDepth) {
        // The refused level is taken back because its caller gets no matching LeaveContainer;
        // level 64 is accepted and 65 throws.
        --m_nDepth;
        throw CZVMLArchiveException();
    }
}

void CZVMLArchive::CountObject() {
    // Nothing lowers this count, so it runs on for the life of the archive; object 65,535 passes
    // and the next one throws.
    if (++m_nObjects > kMaxObjects) {
        throw CZVMLArchiveException();
    }
}
