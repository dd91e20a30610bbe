// videotex_palette.h: the 16-entry colour map of a videotex picture. The stream redefines entries
// with six-bit components, kept as four times their value; a colour-map index becomes a device
// colour directly, or as the nearest entry of the host's fixed palette when the host gave one.
#pragma once

#include <QColor>
#include <QList>

#include <array>
#include <cstdint>

namespace videotex {

// The host's fixed palette: the colours a 256-colour display can show.
using FixedPalette = QList<QRgb>;

class CVideotexPalette {
public:
    static constexpr int kEntries = 16;

    CVideotexPalette();

    void LoadDefaults();
    // Six-bit components, stored as four times their value.
    void SetEntry(int index, int red, int green, int blue);
    // The stored 8-bit components.
    void GetEntry(int index, int& red, int& green, int& blue) const;
    QRgb ColorOf(int index) const;
    // Borrowed from the host; none means the colour map's own colours are drawn.
    void SetFixedPalette(const FixedPalette* palette) { fixed_ = palette; }

private:
    struct Entry {
        std::uint8_t red = 0, green = 0, blue = 0;
    };
    std::array<Entry, kEntries> entries_{};
    const FixedPalette* fixed_ = nullptr;
};

} // namespace videotex
