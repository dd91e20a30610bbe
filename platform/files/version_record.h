// version_record.h: the version information of our own programs and modules, with the Win32 calls
// the system reads it through. The build stamps every program and module with a version record: an
// ELF note (owner "LumoWin", type 1) whose descriptor is the record. It is found by parsing the file,
// never by loading it, so an unchecked file runs no code when its version is asked for.
//
// The record (little-endian): the 52-byte fixed information (VS_FIXEDFILEINFO, signature first),
// the language and code page of its one translation (two 16-bit words), then the string table as
// zero-terminated key and value texts (CP949), in pairs, ended by an empty key.
#pragma once

#include "platform/core/wintypes.h"

#include <filesystem>
#include <optional>
#include <string>

struct VS_FIXEDFILEINFO {
    DWORD dwSignature; // kVersionSignature
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType; // VFT_APP or VFT_DLL
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

constexpr DWORD kVersionSignature = 0xFEEF04BD;
constexpr DWORD VFT_APP = 1;
constexpr DWORD VFT_DLL = 2;

// The size of the file's version information; 0 when it has none or cannot be read.
DWORD GetFileVersionInfoSize(LPCSTR lptstrFilename, LPDWORD lpdwHandle);
// Copies the version information (at most dwLen bytes; FALSE when it does not fit or is missing).
BOOL GetFileVersionInfo(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen, void* lpData);
// Looks a value up in a block from GetFileVersionInfo: "\" gives the fixed information,
// "\VarFileInfo\Translation" the language and code page (4 bytes), "\StringFileInfo\llllcccc\Name"
// a string of the translation whose language and code page those hexadecimal digits name (its
// length counts the terminating zero). Names compare without regard to ASCII case. *lplpBuffer
// points into the block.
BOOL VerQueryValue(const void* pBlock, LPCSTR lpSubBlock, void** lplpBuffer, UINT* puLen);

namespace platform {

// The note's owner and type in the file.
inline constexpr char kVersionNoteOwner[] = "LumoWin";
constexpr DWORD kVersionNoteType = 1;

// The descriptor of the version note of an ELF file; empty when the file is not ELF, has no such
// note, or its headers point outside it.
std::optional<std::string> ReadVersionRecord(const std::filesystem::path& file);

} // namespace platform
