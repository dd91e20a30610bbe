// videotex_palette.cpp: the videotex colour map, its default colours and the match to the host's
// fixed palette.
#include "controls/term/videotex/videotex_palette.h"

#include <limits>

namespace videotex {
namespace {

// Holds sixteen colours and turns a colour index into a device colour. The defaults are loaded on
// construction, and SetEntry overwrites single entries. ColorOf searches the host's fixed palette
// anew on each call, so a changed entry or palette takes effect at the next lookup and the
// borrowed palette must outlive its use here.
constexpr std::uint8_t kDefaultMap[CVideotexPalette::kEntries][3] = {
    {0, 0, 0},       {32, 32, 32},    {64, 64, 64},  {96, 96, 96},  {124, 124, 124}, {188, 188, 188},
    {208, 208, 208}, {252, 252, 252}, {0, 0, 252},   {188, 0, 252}, {252, 0, 124},   {252, 64, 0},
    {252, 252, 0},   {64, 252, 0},    {0, 252, 124}, {0, 188, 252}};

bool ValidIndex(int index) {
    return index >= 0 && index < CVideotexPalette::kEntries;
}

} // namespace

CVideotexPalette::CVideotexPalette() {
    LoadDefaults();
}

void CVideotexPalette::LoadDefaults() {
    for (int i = 0; i < kEntries; ++i) {
        entries_[i] = {kDefaultMap[i][0], kDefaultMap[i][1], kDefaultMap[i][2]};
    }
}

void CVideotexPalette::SetEntry(int index, int red, int green, int blue) {
    if (!ValidIndex(index)) {
        return;
    }
    // Only the low six bits count: 63 is stored as 252, while 64 wraps to 0.
    auto scaled = [](int six) { return static_cast<std::uint8_t>((six & 0x3F) * 4); };
    entries_[index] = {scaled(red), scaled(green), scaled(blue)};
}

void CVideotexPalette::GetEntry(int index, int& red, int& green, int& blue) const {
    // Reading with a bad index falls back to entry 0, whereas SetEntry ignores one.
    const Entry& e = entries_[ValidIndex(index) ? index : 0];
    red = e.red;
    green = e.green;
    blue = e.blue;
}

QRgb CVideotexPalette::ColorOf(int index) const {
    const Entry& e = entries_[ValidIndex(index) ? index : 0];
    if (fixed_ == nullptr || fixed_->isEmpty()) {
        return qRgb(e.red, e.green, e.blue);
    }
    // The nearest fixed entry by squared distance, the first of equals.
    QRgb best = fixed_->front();
    // The largest possible distance is 3 * 255 * 255 = 195075, so the first colour always replaces
    // this start value.
    int bestDistance = std::numeric_limits<int>::max();
    for (QRgb c : *fixed_) {
        const int dr = qRed(c) - e.red, dg = qGreen(c) - e.green, db = qBlue(c) - e.blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

} // namespace videotex
