// band_layout_file.h: the band layout files (".Sav") of the band bar's five layouts: a 12-byte
// header (header size 12, record count, 0), the small-buttons flag and one 56-byte band record per
// band, all little-endian 32-bit words. Reading takes the whole file or nothing.
#pragma once

#include "platform/core/wintypes.h"

#include <QColor>
#include <filesystem>
#include <vector>

// The platform's band record as the file keeps it, field by field.
struct BandRecord {
    static constexpr DWORD kSize = 56;

    DWORD cbSize = kSize;
    DWORD fMask = 0;
    DWORD fStyle = 0;
    DWORD clrFore = 0; // 0x00BBGGRR
    DWORD clrBack = 0;
    DWORD lpText = 0;
    DWORD cch = 0;
    DWORD iImage = 0;
    DWORD hwndChild = 0;
    DWORD cxMinChild = 0;
    DWORD cyMinChild = 0;
    DWORD cx = 0;
    DWORD hbmBack = 0;
    DWORD wID = 0;
};

struct BandLayout {
    DWORD smallButtons = 0;
    std::vector<BandRecord> bands;
};

constexpr DWORD kBandLayoutHeaderSize = 12;

// FALSE unless the file opens, its record count equals expectedCount and is above 1, and that many
// records follow whole.
BOOL ReadBandLayout(const std::filesystem::path& file, int expectedCount, BandLayout& layout);
// FALSE when the file cannot be written; the old file then stays as it was.
BOOL WriteBandLayout(const std::filesystem::path& file, const BandLayout& layout);

DWORD ToColorRef(const QColor& colour);
QColor FromColorRef(DWORD colour);
