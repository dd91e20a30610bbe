// lzari_model.cpp: the starting state and the update rule of the LZARI models.
#include "controls/singbox2/lzari_model.h"

namespace singbox2 {

LzariModel::LzariModel() {
    symCum[kLzariSymbols] = 0;
    for (int sym = kLzariSymbols; sym >= 1; --sym) {
        const int ch = sym - 1;
        charToSym[ch] = sym;
        symToChar[sym] = ch;
        symFreq[sym] = 1;
        symCum[sym - 1] = symCum[sym] + symFreq[sym];
    }
    symFreq[0] = 0; // differs from every real frequency, so the search in Update stops there
    positionCum[kLzariRingSize] = 0;
    for (int i = kLzariRingSize; i >= 1; --i) {
        positionCum[i - 1] = positionCum[i] + 10000 / (i + 200);
    }
}

void LzariModel::Update(int sym) {
    if (symCum[0] >= kLzariMaxCum) {
        std::uint32_t c = 0;
        for (int i = kLzariSymbols; i > 0; --i) {
            symCum[i] = c;
            c += (symFreq[i] = (symFreq[i] + 1) >> 1);
        }
        symCum[0] = c;
    }
    int i = sym;
    while (symFreq[i] == symFreq[i - 1]) {
        --i;
    }
    if (i < sym) {
        const int chI = symToChar[i];
        const int chSym = symToChar[sym];
        symToChar[i] = chSym;
        symToChar[sym] = chI;
        charToSym[chI] = sym;
        charToSym[chSym] = i;
    }
    ++symFreq[i];
    while (--i >= 0) {
        ++symCum[i];
    }
}

} // namespace singbox2
