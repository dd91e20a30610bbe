// zvml_archive.h: the binary object stream the engine's pages, backs and object units travel in, and
// the engine's three exception classes. The archive reads or writes little-endian u8, u16 and u32
// values, length-prefixed texts, raw blocks and whole objects on a caller-opened iostream; each
// object class's Serialization reads or writes its own record through it.
//
// Reading trusts no length or count beyond the bytes the stream still holds: what cannot fit fails
// the read (CZVMLArchiveException) before anything is allocated. A loading archive also bounds the
// tree it builds: containers nest at most kMaxDepth deep, and one tree holds at most kMaxObjects.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <iosfwd>
#include <string>

class CZVMLObj;

class CZVMLException {
public:
    virtual ~CZVMLException() = default;
};

class CZVMLArchiveException : public CZVMLException {};

class CCopyObjException : public CZVMLException {
public:
    explicit CCopyObjException(int reason) : m_nReason(reason) {}
    int GetReason() const { return m_nReason; }

private:
    int m_nReason;
};

class CZVMLArchive {
public:
    static constexpr DWORD kLoading = 1;
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxObjects = 65535;
    static constexpr std::size_t kMaxString = 0xFFFF;

    CZVMLArchive() = default;
    CZVMLArchive(std::iostream* stream, DWORD mode) : m_pStream(stream), m_dwMode(mode) {}

    void SetStream(std::iostream* stream) { m_pStream = stream; }
    std::iostream* GetStream() const { return m_pStream; }
    void SetMode(DWORD mode) { m_dwMode = mode; }
    bool IsLoading() const { return (m_dwMode & kLoading) != 0; }

    CZVMLArchive& operator>>(BYTE& value);
    CZVMLArchive& operator>>(WORD& value);
    CZVMLArchive& operator>>(DWORD& value);
    // An empty text stands for the stream's "no string" (length 0).
    CZVMLArchive& operator>>(std::string& text);
    CZVMLArchive& operator<<(BYTE value);
    CZVMLArchive& operator<<(WORD value);
    CZVMLArchive& operator<<(DWORD value);
    // Throws CZVMLArchiveException for a text the stream cannot express (over 65,535 bytes).
    CZVMLArchive& operator<<(const std::string& text);
    CZVMLArchive& operator<<(const char* text) = delete;

    void Read(void* buffer, int n);
    void Write(const void* buffer, int n);

    CZVMLArchive& Serialize(CZVMLObj* obj);

    // Loading: throws CZVMLArchiveException unless the stream still holds `bytes` bytes (a stream
    // that cannot tell its size passes).
    void Require(std::size_t bytes);
    // Loading: bounds of the tree being read; each throws when its limit is passed.
    void EnterContainer();
    void LeaveContainer() { --m_nDepth; }
    void CountObject();

private:
    void ReadValue(void* bytes, std::size_t n);
    void WriteValue(const void* bytes, std::size_t n);

    std::iostream* m_pStream = nullptr;
    DWORD m_dwMode = kLoading;
    int m_nDepth = 0;
    int m_nObjects = 0;
};
