// videotex_color.cpp: colour selection. In colour mode 0 SET COLOR finds or takes a free colour-map
// entry; in modes 1 and 2 it writes the entries from the drawing colour on, in bit-reversed order so
// that successive colours fill the map from coarse to fine.
#include "controls/term/videotex/videotex.h"

namespace videotex {
namespace {

int Reverse4(int v) {
    return ((v & 1) << 3) | ((v & 2) << 1) | ((v & 4) >> 1) | ((v & 8) >> 3);
}

} // namespace

void CVideotex::ResetColorsToDefault(int mode) {
    style_.colorMode = mode;
    palette_.LoadDefaults();
    style_.drawColor = 7;
    inUse_.fill(false);
    inUse_[7] = true;
}

void CVideotex::SelectColor() {
    const auto first = ReadSingleValue();
    if (!first) {
        style_.colorMode = 0;
        style_.drawColor = 7;
        inUse_[7] = true;
        return;
    }
    const auto second = ReadSingleValue();
    if (!second) {
        style_.colorMode = 1;
        style_.drawColor = *first;
        inUse_[*first] = true;
        return;
    }
    style_.colorMode = 2;
    if (*first != *second) {
        style_.drawColor = *first;
    }
    style_.backColor = *second;
    inUse_[style_.drawColor] = true;
    inUse_[style_.backColor] = true;
}

void CVideotex::SetColor() {
    int index = style_.drawColor;
    int red, green, blue;
    while (ReadColor(red, green, blue)) {
        if (style_.colorMode != 0) {
            palette_.SetEntry(index, red, green, blue);
            index = Reverse4((Reverse4(index) + 1) & 15);
            continue;
        }
        int found = -1;
        for (int i = 0; i < CVideotexPalette::kEntries && found < 0; ++i) {
            int r, g, b;
            palette_.GetEntry(i, r, g, b);
            if (r == red * 4 && g == green * 4 && b == blue * 4) {
                found = i;
            }
        }
        for (int i = 0; i < CVideotexPalette::kEntries && found < 0; ++i) {
            if (!inUse_[i]) {
                palette_.SetEntry(i, red, green, blue);
                found = i;
            }
        }
        if (found >= 0) {
            style_.drawColor = found;
            inUse_[found] = true;
        }
    }
}

} // namespace videotex
