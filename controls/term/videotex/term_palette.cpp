// term_palette.cpp: the entries of the terminal palette: the system colours, a colour cube and the
// blues of the service's pictures.
#include "controls/term/videotex/term_palette.h"

#include <algorithm>
#include <cstdint>

namespace videotex {
namespace {

// Fills a 256-entry table once and hands out a reference to it. The order is fixed: kLow takes
// entries 0-9, the reduced cube 10-216, kBlues 217-245 and kHigh 246-255. The counts must add up
// exactly, 10 + (6 x 9 x 4 - 9) + 29 + 10 = 256, because the fill has no bounds check: one more
// colour in kLow, kBlues or kHigh would write past the array.
constexpr std::uint8_t kLow[10][3] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},  {128, 128, 0},
                                      {0, 0, 128},     {128, 0, 128},  {0, 28, 128}, {192, 192, 192},
                                      {192, 220, 192}, {166, 202, 240}};

constexpr std::uint8_t kBlues[29][3] = {
    {57, 57, 173},   {0, 16, 115},    {8, 24, 123},    {24, 41, 148},  {8, 33, 148},   {33, 66, 173},
    {57, 90, 198},   {16, 49, 148},   {24, 66, 181},   {57, 90, 181},  {99, 132, 222}, {16, 57, 165},
    {33, 74, 181},   {41, 82, 189},   {49, 90, 198},   {66, 107, 206}, {57, 90, 173},  {74, 99, 165},
    {107, 132, 198}, {132, 156, 214}, {156, 173, 214}, {24, 66, 156},  {57, 99, 198},  {57, 99, 189},
    {66, 107, 198},  {82, 123, 214},  {82, 115, 189},  {8, 82, 239},   {8, 49, 132}};

constexpr std::uint8_t kHigh[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                       {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                       {0, 255, 255},   {255, 255, 255}};

// Cube colours already among the first and last ten entries.
constexpr QRgb kLeftOut[] = {qRgb(0, 0, 0),     qRgb(0, 0, 255),   qRgb(0, 128, 0),
                             qRgb(0, 255, 0),   qRgb(0, 255, 255), qRgb(255, 0, 0),
                             qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};

TermPaletteEntries Build() {
    TermPaletteEntries entries{};
    std::size_t n = 0;
    for (const auto& c : kLow) {
        entries[n++] = qRgb(c[0], c[1], c[2]);
    }
    constexpr int kReds[] = {0, 51, 102, 153, 204, 255};
    constexpr int kGreens[] = {0, 32, 64, 96, 128, 159, 191, 223, 255};
    constexpr int kBlueSteps[] = {0, 85, 170, 255};
    for (int r : kReds) {
        for (int g : kGreens) {
            for (int b : kBlueSteps) {
                const QRgb c = qRgb(r, g, b);
                // Both sides come from qRgb, so their alpha bytes agree and whole values can be
                // compared. Blue changes fastest: with black skipped, entry 10 is (0, 0, 85) and
                // 11 is (0, 0, 170); (0, 0, 255) is skipped too, so 12 is (0, 32, 0).
                if (std::find(std::begin(kLeftOut), std::end(kLeftOut), c) == std::end(kLeftOut)) {
                    entries[n++] = c;
                }
            }
        }
    }
    for (const auto& c : kBlues) {
        entries[n++] = qRgb(c[0], c[1], c[2]);
    }
    for (const auto& c : kHigh) {
        entries[n++] = qRgb(c[0], c[1], c[2]);
    }
    return entries;
}

} // namespace

const TermPaletteEntries& TermPalette() {
    // A local static is initialised once, even if threads make the first call together, and the
    // returned reference stays valid until program exit.
    static const TermPaletteEntries entries = Build();
    return entries;
}

} // namespace videotex
