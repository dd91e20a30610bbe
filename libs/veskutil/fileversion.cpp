// fileversion.cpp: CFileVersion over the platform's version-information calls.
#include "veskutil/fileversion.h"

#include <cstdio>
#include <cstring>

// Reads a file's version block into memory once and answers string look-ups from that copy. Open
// has to come first: it fills the block and takes from it the language and code page that
// QueryValue needs to name the string table.
CFileVersion::CFileVersion() = default;

BOOL CFileVersion::Open(const std::string& path) {
    codePage_ = 1252;
    fixedInfo_ = {};
    block_.clear();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(path.c_str(), &handle);
    if (size == 0) {
        return FALSE;
    }
    block_.resize(size);
    if (!GetFileVersionInfo(path.c_str(), handle, size, block_.data())) {
        return FALSE;
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block_.data(), "\\", &value, &length) || length < sizeof fixedInfo_) {
        return FALSE;
    }
    std::memcpy(&fixedInfo_, value, sizeof fixedInfo_);
    // Four bytes hold one language and code page pair; further pairs are ignored, and without one
    // code page 1252 stays.
    if (VerQueryValue(block_.data(), "\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        WORD translation[2];
        std::memcpy(translation, value, sizeof translation);
        language_ = translation[0];
        codePage_ = translation[1];
    }
    // The block is kept even when the signature does not match, so QueryValue can still search it.
    return fixedInfo_.dwSignature == kVersionSignature;
}

std::string CFileVersion::QueryValue(const std::string& name) const {
    if (block_.empty()) {
        return {};
    }
    char path[64];
    // Language 0x0409 with code page 1252 (0x04e4) gives "\StringFileInfo\040904e4\".
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\", language_, codePage_);
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block_.data(), (std::string(path) + name).c_str(), &value, &length) || length == 0) {
        return {};
    }
    // The reported length includes the terminating zero, which is left out of the result.
    return std::string(static_cast<const char*>(value), length - 1);
}
