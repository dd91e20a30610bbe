// term_palette.h: the terminal's 256-entry palette, which its frame realises while the terminal
// shows text. On the true-colour displays this client drives, realising a palette changes nothing.
#pragma once

#include <QColor>

#include <array>

namespace videotex {

using TermPaletteEntries = std::array<QRgb, 256>;

// The module-wide palette, built on first use.
const TermPaletteEntries& TermPalette();

// TRUE when realising changed the display's colours; never on true colour.
inline bool RealizeTermPalette(const TermPaletteEntries& /*palette*/) {
    return false;
}

} // namespace videotex
