// fileversion.h: CFileVersion, the reader of a file's version information: the fixed part, the
// first translation and its string table (platform/files/version_record.h), read from the file
// without running it. The installer asks it for the installed browser's version, the patch program
// and the service-window library for the versions of installed controls.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/files/version_record.h"

#include <string>
#include <vector>

class CFileVersion {
public:
    CFileVersion();

    // Reads the file's version information: TRUE when its fixed part carries kVersionSignature.
    BOOL Open(const std::string& path);
    // The string value of the first translation's table ("\StringFileInfo\%04x%04x\%s"); empty
    // when nothing was read or the value is missing.
    std::string QueryValue(const std::string& name) const;

private:
    VS_FIXEDFILEINFO fixedInfo_{};
    std::vector<char> block_;
    WORD language_ = 0;
    WORD codePage_ = 1252;
};
