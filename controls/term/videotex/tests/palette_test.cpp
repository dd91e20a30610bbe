// palette_test.cpp: the videotex colour map and the terminal palette.
#include "controls/term/videotex/term_palette.h"
#include "controls/term/videotex/videotex_palette.h"

#include <gtest/gtest.h>

namespace videotex {
namespace {

// Checks the colours that the videotex map gives for its entries, by default, after a change and
// under a fixed palette of the host, then samples the separate terminal table. Entries are set in
// six-bit components and read back as eight-bit colours.
TEST(VideotexPaletteTest, DefaultsEntriesAndTheHostsFixedPalette) {
    CVideotexPalette palette;
    EXPECT_EQ(palette.ColorOf(7), qRgb(252, 252, 252));
    EXPECT_EQ(palette.ColorOf(9), qRgb(188, 0, 252));
    palette.SetEntry(9, 63, 0, 0);
    int r, g, b;
    palette.GetEntry(9, r, g, b);
    // Six-bit components come back times four, so 63 reads as 252.
    EXPECT_EQ(qRgb(r, g, b), qRgb(252, 0, 0));
    palette.LoadDefaults();
    EXPECT_EQ(palette.ColorOf(9), qRgb(188, 0, 252));

    const FixedPalette fixed = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(200, 0, 255), qRgb(0, 0, 128)};
    palette.SetFixedPalette(&fixed);
    // Entry 9 is (188, 0, 252) by default, and the answer is now its closest colour in the fixed
    // list.
    EXPECT_EQ(palette.ColorOf(9), qRgb(200, 0, 255));
    EXPECT_EQ(palette.ColorOf(2), qRgb(0, 0, 0));
    EXPECT_EQ(palette.ColorOf(7), qRgb(255, 255, 255));
}

// The pairs 9/10, 216/217 and 245/246 are neighbours, so a run of entries shifted by one place
// would show up here.
TEST(TermPaletteTest, SystemColoursCubeAndBlues) {
    const TermPaletteEntries& p = TermPalette();
    const std::pair<int, QRgb> expected[] = {{0, qRgb(0, 0, 0)},         {6, qRgb(0, 28, 128)},
                                             {9, qRgb(166, 202, 240)},   {10, qRgb(0, 0, 85)},
                                             {41, qRgb(51, 0, 0)},       {216, qRgb(255, 255, 170)},
                                             {217, qRgb(57, 57, 173)},   {245, qRgb(8, 49, 132)},
                                             {246, qRgb(255, 251, 240)}, {255, qRgb(255, 255, 255)}};
    for (const auto& [index, color] : expected) {
        EXPECT_EQ(p[index], color) << index;
    }
}

} // namespace
} // namespace videotex
