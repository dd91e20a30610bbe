// glyph_table.h: replacement of the service's private glyph codes in incoming double-byte text.
// Pairs of the private rows 0xAD and 0xAE and a few symbol codes of row 0xA2 become displayable
// KS C 5601 codes; every other pair, and the pairs past the tables' ends (0xAD 0xFF, row 0xAE from
// 0xC3), pass unchanged. One replacement at most: the result is not looked up again.
#pragma once

namespace term {

struct GlyphPair {
    unsigned char lead;
    unsigned char trail;
};

GlyphPair ReplaceGlyphInTables(unsigned char lead, unsigned char trail);

inline GlyphPair ReplaceGlyph(unsigned char lead, unsigned char trail) {
    if (lead != 0xA2 && lead != 0xAD && lead != 0xAE) {
        return {lead, trail};
    }
    return ReplaceGlyphInTables(lead, trail);
}

} // namespace term
