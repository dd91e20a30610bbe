// stock_fonts.cpp: fonts and line measures.
#include "controls/stock/stock_fonts.h"

#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

QFont MakeStockFont(const std::string& face, int points) {
    QFont font(platform::FromCp949(face));
    font.setPixelSize(StockFontPixels(points));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

const std::string& StockFace() {
    static const std::string face = stock_text::kGulimChe;
    return face;
}

int GetLinesHeight(int lines, int externalLeading) {
    return lines * (kStockLineHeight + externalLeading);
}
