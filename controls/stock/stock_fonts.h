// stock_fonts.h: the stock control's fixed face "굴림체" and the height n text lines of a window take
// (n x (16 + the font's external leading), from CStockUtil::GetLineTextMetrics), which every stock
// layout uses whatever the font. Fonts are made with CStockUtil::MakeFont.
#pragma once

#include "controls/stock/stock_util.h"

#include <QFont>
#include <string>

// CP949 face name.
const std::string& StockFace();

// Pixel height of a font of points: points x 96 / 72, in whole numbers.
constexpr int StockFontPixels(int points) {
    return points * 96 / 72;
}

// The height n text lines of the window take.
int GetLinesHeight(const QWidget* window, int lines);
