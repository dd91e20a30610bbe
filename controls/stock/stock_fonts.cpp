// stock_fonts.cpp: fonts and line measures.
#include "controls/stock/stock_fonts.h"

#include "controls/stock/stock_texts.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

namespace {

// The layouts count 16 pixels a text line, whatever the font.
constexpr int kLineTextHeight = 16;

} // namespace

QFont CStockUtil::MakeFont(const std::string& face, int points) {
    QFont font(platform::FromCp949(face));
    font.setPixelSize(StockFontPixels(points));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

StockTextMetrics CStockUtil::GetLineTextMetrics(const QWidget* window) {
    StockTextMetrics metrics;
    if (window != nullptr) {
        // The leading between lines, never negative as a device's external leading is.
        metrics.externalLeading = std::max(0, QFontMetrics(window->font()).leading());
    }
    metrics.height = kLineTextHeight;
    return metrics;
}

const std::string& StockFace() {
    // "굴림체" is drawn by the Nanum coding face, whose Hangul is exactly two columns wide, so that
    // the byte-counted columns of the screens line up on the screen and on paper.
    static const std::string face = [] {
        // Not a literal: the substitution table outlives this module.
        QFont::insertSubstitution(platform::FromCp949(stock_text::kGulimChe),
                                  QString::fromLatin1("NanumGothicCoding"));
        return std::string(stock_text::kGulimChe);
    }();
    return face;
}

int GetLinesHeight(const QWidget* window, int lines) {
    const StockTextMetrics metrics = CStockUtil::GetLineTextMetrics(window);
    return lines * (metrics.height + metrics.externalLeading);
}
