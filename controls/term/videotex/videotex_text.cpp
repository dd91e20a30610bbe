// videotex_text.cpp: the text of a videotex picture: the two fonts of the character field, ASCII
// and Korean characters, 2 x 3 mosaic characters (also separated), and the text of an input field.
#include "controls/term/videotex/videotex_renderer.h"

#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace videotex {
namespace {

// A fixed-pitch face of the given character height (pixels), stretched to the given average
// character width. "굴림체" where it is installed, else NanumGothicCoding.
QFont MakeFont(int pixelHeight, int averageWidth) {
    QFont font;
    // No QStringLiteral: Qt's font cache keeps the family, and this code may live in a module that
    // is unloaded before the cache is.
    font.setFamilies(
        {platform::FromCp949("\xB1\xBC\xB8\xB2\xC3\xBC"), QString::fromLatin1("NanumGothicCoding")});
    font.setStyleHint(QFont::Monospace, QFont::NoAntialias);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    font.setKerning(false);
    font.setPixelSize(std::clamp(pixelHeight, 1, 2000));
    const int measured = QFontMetrics(font).averageCharWidth();
    if (measured > 0 && averageWidth > 0) {
        font.setStretch(std::clamp((averageWidth * 100 + measured / 2) / measured, 1, 4000));
    }
    return font;
}

} // namespace

void CVideotexRenderer::RebuildFonts(float width, float height) {
    for (const auto& set : fontSets_) {
        if (set->fieldWidth == width && set->fieldHeight == height) {
            fonts_ = set.get();
            return;
        }
    }
    if (fontSets_.size() >= kFontSetsKept) {
        fontSets_.clear();
    }
    auto set = std::make_unique<FontSet>();
    set->fieldWidth = width;
    set->fieldHeight = height;
    const int pixelHeight = ClampedTrunc(static_cast<double>(image_.height()) * height);
    set->singleByte = MakeFont(pixelHeight, ClampedTrunc(static_cast<double>(image_.width()) * width));
    set->doubleByte = MakeFont(pixelHeight, ClampedTrunc(static_cast<double>(image_.width()) * width * 0.5));
    const QFontMetrics metrics(set->singleByte);
    set->height = metrics.height();
    set->charWidth = metrics.averageCharWidth();
    fonts_ = set.get();
    fontSets_.push_back(std::move(set));
}

QSize CVideotexRenderer::CaretSize() const {
    return fonts_ != nullptr ? QSize(fonts_->charWidth, fonts_->height) : QSize();
}

const CVideotexRenderer::Glyph& CVideotexRenderer::GlyphOf(std::string_view bytes) {
    const bool korean = bytes.size() == 2;
    const int key =
        korean ? 0x10000 | (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1])
               : static_cast<unsigned char>(bytes[0]);
    auto it = fonts_->glyphs.find(key);
    if (it == fonts_->glyphs.end()) {
        // Laid out once per character field: pictures repeat the same characters over and over.
        const QFont& font = korean ? fonts_->doubleByte : fonts_->singleByte;
        const QString text =
            korean ? platform::FromCp949(bytes) : QString(QChar(static_cast<unsigned char>(bytes[0])));
        Glyph glyph{QStaticText(text), QFontMetrics(font).horizontalAdvance(text), korean};
        glyph.text.setTextFormat(Qt::PlainText);
        glyph.text.prepare(QTransform(), font);
        it = fonts_->glyphs.insert(key, glyph);
    }
    return *it;
}

void CVideotexRenderer::Character(QPoint baseline, std::string_view bytes, const VideotexStyle& style) {
    if (fonts_ == nullptr) {
        return;
    }
    const Glyph& glyph = GlyphOf(bytes);
    const QRect cell(baseline.x(), baseline.y() - fonts_->height, glyph.width, fonts_->height);
    if (!cell.intersects(image_.rect())) {
        return;
    }
    // Reverse video draws in the background colour on the drawing colour; mode 2 on the background.
    const bool opaque = style.reverse || style.colorMode == 2;
    const int ink = style.reverse ? style.backColor : style.drawColor;
    const int paper = style.reverse ? style.drawColor : style.backColor;
    QPainter painter(&image_);
    if (opaque) {
        painter.fillRect(cell, QColor(Color(paper)));
    }
    painter.setFont(glyph.korean ? fonts_->doubleByte : fonts_->singleByte);
    painter.setPen(QColor(Color(ink)));
    painter.drawStaticText(cell.topLeft(), glyph.text);
    Damage(cell);
}

void CVideotexRenderer::Mosaic(QPoint baseline, QSize cell, int code, const VideotexStyle& style) {
    if ((code & 0x20) == 0 && (code & 0x7F) != 0x5F) {
        return;
    }
    const int w = cell.width(), h = cell.height();
    const bool mode2 = style.colorMode == 2;
    int blockW = w, blockH = h;
    if (style.underline) {
        // Separated: a pel-sized block at each sub-cell's lower-left corner, when the pel is small enough.
        if (!(style.pelUnitX < style.charWidth / 2 &&
              std::fabs(style.pelUnitY) < std::fabs(style.charHeight) / 3)) {
            return;
        }
        blockW = ClampedTrunc(std::fabs(image_.width() * style.pelUnitX) + 0.5);
        blockH = ClampedTrunc(std::fabs(image_.height() * style.pelUnitY) + 0.5);
        if (style.rotation == 90 || style.rotation == 270) {
            std::swap(blockW, blockH);
        }
    }
    struct SubCell {
        int bit, u0, u1, v0, v1; // columns to the right, rows up from the baseline
    };
    const SubCell cells[] = {{0x01, 0, w / 2, 2 * h / 3, h},     {0x02, w / 2, w, 2 * h / 3, h},
                             {0x04, 0, w / 2, h / 3, 2 * h / 3}, {0x08, w / 2, w, h / 3, 2 * h / 3},
                             {0x10, 0, w / 2, 0, h / 3},         {0x40, w / 2, w, 0, h / 3}};
    // Text directions in pixels (y down): along the text, and up from the baseline.
    QPoint along(1, 0), up(0, -1);
    switch (style.rotation) {
    case 90:
        along = {0, -1};
        up = {-1, 0};
        break;
    case 180:
        along = {-1, 0};
        up = {0, 1};
        break;
    case 270:
        along = {0, 1};
        up = {1, 0};
        break;
    default:
        break;
    }
    for (const SubCell& c : cells) {
        const bool set = (code & c.bit) != 0;
        int color;
        if (!style.reverse) {
            if (!set && !mode2) {
                continue;
            }
            color = set ? style.drawColor : style.backColor;
        } else {
            if (set && !mode2) {
                continue;
            }
            color = set ? style.backColor : style.drawColor;
        }
        const int u1 = style.underline ? std::min(c.u0 + blockW, c.u1) : c.u1;
        const int v1 = style.underline ? std::min(c.v0 + blockH, c.v1) : c.v1;
        if (u1 <= c.u0 || v1 <= c.v0) {
            continue;
        }
        // Corners of the sub-cell as pixel offsets; a pixel row v lies just above the baseline row.
        const QPoint a = baseline + along * c.u0 + up * c.v0;
        const QPoint b = baseline + along * u1 + up * v1;
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        FillRect(left, top, right, bottom, Color(color));
    }
}

int CVideotexRenderer::FieldText(QPoint topLeft, const std::string& text) {
    if (fonts_ == nullptr) {
        return 0;
    }
    const QString shown = platform::FromCp949(text);
    const QFontMetrics metrics(fonts_->singleByte);
    const int width = metrics.horizontalAdvance(shown);
    if (!shown.isEmpty()) {
        QPainter painter(&image_);
        painter.setFont(fonts_->singleByte);
        painter.setPen(QColor(Color(0)));
        painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), shown);
        Damage(QRect(topLeft, QSize(width, fonts_->height)));
    }
    return width;
}

} // namespace videotex
