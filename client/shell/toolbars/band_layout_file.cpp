// band_layout_file.cpp: reading and writing the band layout files word by word.
#include "client/shell/toolbars/band_layout_file.h"

#include "platform/files/atomic_file.h"

#include <array>
#include <fstream>

namespace {

// 56 / 4 = 14 words, which must match the number of pointers that Fields returns.
constexpr std::size_t kWords = BandRecord::kSize / 4;

// The order of this list is the file format: reader and writer both walk it, so moving an entry
// changes the files already saved. The pointers point into r and must not outlive it.
std::array<DWORD*, kWords> Fields(BandRecord& r) {
    return {&r.cbSize, &r.fMask,     &r.fStyle,     &r.clrFore,    &r.clrBack, &r.lpText,  &r.cch,
            &r.iImage, &r.hwndChild, &r.cxMinChild, &r.cyMinChild, &r.cx,      &r.hbmBack, &r.wID};
}

// On a short read the value is left as it was.
bool ReadWord(std::istream& in, DWORD& value) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) {
        return false;
    }
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    return true;
}

void PutWord(std::string& out, DWORD value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

BOOL ReadBandLayout(const std::filesystem::path& file, int expectedCount, BandLayout& layout) {
    std::ifstream in(file, std::ios::binary);
    DWORD headerSize = 0;
    DWORD count = 0;
    DWORD reserved = 0;
    if (!in || !ReadWord(in, headerSize) || !ReadWord(in, count) || !ReadWord(in, reserved)) {
        return FALSE;
    }
    // The count is matched before it drives the loop, so a damaged one cannot cause a long run of
    // reads. The header size and reserved word must be present, but their values are not compared.
    if (expectedCount <= 1 || count != static_cast<DWORD>(expectedCount)) {
        return FALSE;
    }
    // Filled apart from the caller's layout, which stays untouched if a later record is cut short.
    BandLayout read;
    if (!ReadWord(in, read.smallButtons)) {
        return FALSE;
    }
    for (DWORD i = 0; i < count; ++i) {
        BandRecord record;
        for (DWORD* field : Fields(record)) {
            if (!ReadWord(in, *field)) {
                return FALSE;
            }
        }
        read.bands.push_back(record);
    }
    layout = std::move(read);
    return TRUE;
}

BOOL WriteBandLayout(const std::filesystem::path& file, const BandLayout& layout) {
    std::string out;
    PutWord(out, kBandLayoutHeaderSize);
    PutWord(out, static_cast<DWORD>(layout.bands.size()));
    PutWord(out, 0);
    PutWord(out, layout.smallButtons);
    // Each record is a copy because Fields needs one it can point into for writing.
    for (BandRecord record : layout.bands) {
        for (DWORD* field : Fields(record)) {
            PutWord(out, *field);
        }
    }
    return platform::WriteFileAtomically(file, out) ? TRUE : FALSE;
}

// Red goes in the low byte: red 255, green 128, blue 0 gives 0x000080FF. Alpha is dropped.
DWORD ToColorRef(const QColor& colour) {
    return static_cast<DWORD>(colour.red()) | (static_cast<DWORD>(colour.green()) << 8) |
           (static_cast<DWORD>(colour.blue()) << 16);
}

// The top byte is ignored, and the result is opaque.
QColor FromColorRef(DWORD colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
