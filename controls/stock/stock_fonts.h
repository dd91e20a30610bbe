// stock_fonts.h: the stock control's fonts and line measures: a face at a point size made as the
// screens make it (height -(points x 96 / 72) pixels, normal weight), the fixed face "굴림체", and
// the line height of 16 pixels that the layouts use whatever the font.
#pragma once

#include <QFont>
#include <string>

// CP949 face name.
QFont MakeStockFont(const std::string& face, int points);
const std::string& StockFace();

// Pixel height of a font of points: points x 96 / 72, in whole numbers.
constexpr int StockFontPixels(int points) {
    return points * 96 / 72;
}

constexpr int kStockLineHeight = 16;

// The height n text lines take: n x (16 + external leading).
int GetLinesHeight(int lines, int externalLeading = 0);
