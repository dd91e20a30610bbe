// videotex_renderer.h: draws a videotex picture into a retained image of the drawing size, pixel
// for pixel (no anti-aliasing), and reports each changed rectangle so that the owner view repaints
// from the image. Colours are colour-map indices, turned into colours by the colour map.
#pragma once

#include "controls/term/videotex/videotex_canvas.h"
#include "controls/term/videotex/videotex_palette.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>

#include <functional>
#include <memory>
#include <vector>

namespace videotex {

class CVideotexRenderer : public CVideotexCanvas {
public:
    using DamageHandler = std::function<void(const QRect&)>;

    // A white picture of width x height pixels.
    CVideotexRenderer(const CVideotexPalette& palette, int width, int height, DamageHandler damaged);

    const QImage& Picture() const { return image_; }

    void Clear(int color) override;
    void Point(QPoint at, const VideotexStyle& style) override;
    void Line(QPoint from, QPoint to, const VideotexStyle& style) override;
    void Rect(QPoint corner, QPoint farCorner, bool filled, const VideotexStyle& style) override;
    void Polygon(const std::vector<QPoint>& vertices, bool filled, const VideotexStyle& style) override;
    void Arc(QPoint start, QPoint middle, QPoint end, bool filled, const VideotexStyle& style) override;
    void Character(QPoint baseline, std::string_view bytes, const VideotexStyle& style) override;
    void Mosaic(QPoint baseline, QSize cell, int code, const VideotexStyle& style) override;
    void Drcs(QPoint baseline, const DrcsList& drcs, const VideotexStyle& style) override;
    void Scroll(QRect field, ScrollDirection direction, float distance, const VideotexStyle& style) override;
    void RebuildFonts(float width, float height) override;
    void FieldBackground(QRect field) override;
    int FieldText(QPoint topLeft, const std::string& text) override;
    QSize CaretSize() const override;

private:
    enum LineKind { Normal = 1, HighlightOutline = 2 };
    struct Glyph {
        QStaticText text;
        int width = 0;
        bool korean = false;
    };

    const Glyph& GlyphOf(std::string_view bytes);

    QRgb Color(int index) const { return palette_.ColorOf(index); }
    // Left, top, right and bottom, the right and bottom exclusive.
    void FillRect(int left, int top, int right, int bottom, QRgb color);
    void PelPoint(QPoint at, const VideotexStyle& style, QRgb color);
    void PelLine(QPoint from, QPoint to, const VideotexStyle& style, QRgb color);
    void ThinLine(QPoint from, QPoint to, QRgb color);
    void KindLine(QPoint from, QPoint to, LineKind kind, const VideotexStyle& style);
    void Outline(const std::vector<QPoint>& points, LineKind kind, const VideotexStyle& style);
    void FillPolygon(const std::vector<QPoint>& points, QRgb color);
    void Damage(const QRect& rect);

    const CVideotexPalette& palette_;
    QImage image_;
    DamageHandler damaged_;
    // The fonts of one character field size with the characters laid out in them.
    struct FontSet {
        float fieldWidth = 0;
        float fieldHeight = 0;
        QFont singleByte;
        QFont doubleByte;
        int height = 0;    // of the single-byte font
        int charWidth = 0; // its average character width
        QHash<int, Glyph> glyphs;
    };
    static constexpr std::size_t kFontSetsKept = 8;

    std::vector<std::unique_ptr<FontSet>> fontSets_; // pictures switch among a few sizes
    FontSet* fonts_ = nullptr;
};

} // namespace videotex
