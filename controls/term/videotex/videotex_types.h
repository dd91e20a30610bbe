// videotex_types.h: the values that pass between the videotex decoder and whatever draws its
// pictures: unit-screen points, the drawing attributes in force for one operation, recorded DRCS
// drawing lists, and the mapping from the unit screen to the pixels of the drawing area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace videotex {

// The unit screen: x from 0 to 1.0 to the right, y from 0 to 0.78125 upwards.
constexpr float kUnitWidth = 1.0f;
constexpr float kUnitHeight = 0.78125f;
constexpr float kDefaultCharWidth = 0.025f;
constexpr float kDefaultCharHeight = 0.0390625f;

// Pixel coordinates are held well inside the int range, so that positions that wandered far off the
// drawing area (relative operands add up without limit) cannot overflow the arithmetic that follows.
constexpr int kPixelLimit = 32767;

struct VtPoint {
    float x = 0;
    float y = 0;
};

inline VtPoint operator+(VtPoint a, VtPoint b) {
    return {a.x + b.x, a.y + b.y};
}

// Unit to pixel for a drawing area of width x height pixels: (0, 0.78125) is the top-left pixel and
// (1.0, 0) maps to (width, height).
class VideotexMapping {
public:
    VideotexMapping() = default;
    VideotexMapping(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int PixelX(float x) const;
    int PixelY(float y) const;
    QPoint Pixel(VtPoint p) const { return {PixelX(p.x), PixelY(p.y)}; }

private:
    int width_ = 0;
    int height_ = 0;
};

// Trunc toward zero of a pixel value, held inside +-kPixelLimit.
int ClampedTrunc(double value);

// The drawing attributes of the decoder that an operation draws with.
struct VideotexStyle {
    int colorMode = 0; // 0, 1 or 2; mode 2 draws text and patterns on the background colour
    int drawColor = 7; // colour-map index
    int backColor = 0; // colour-map index, meaningful in colour mode 2
    int pelX = 1;      // logical pel in pixels, signed, never 0
    int pelY = 1;
    float pelUnitX = 0; // the same in unit coordinates
    float pelUnitY = 0;
    int texture = 0; // line texture 0 solid, 1 dotted, 2 dashed, 3 dot-dash
    bool highlight = false;
    bool reverse = false;
    bool underline = false; // also selects separated mosaics
    int rotation = 0;       // degrees: 0, 90, 180, 270
    float charWidth = kDefaultCharWidth;
    float charHeight = kDefaultCharHeight;
};

// One record of a DRCS drawing list, in unit coordinates.
struct DrcsRecord {
    enum Kind { Point, Line, ArcOutlined, ArcFilled };
    Kind kind = Point;
    VtPoint p[3];
};

struct DrcsList {
    std::vector<DrcsRecord> records;
    float pelUnitX = 0; // the logical pel when the DRCS was defined
    float pelUnitY = 0;
};

// Where the contents of the text field move when the field scrolls.
enum class ScrollDirection { Up, Down, Left, Right };

} // namespace videotex

namespace videotex {

// Where a client area of `client` pixels puts the 4:3 drawing area: its size and its offset.
QRect DrawingArea(QSize client);
// The offset of a drawing area of size `drawing` after the client area was resized.
QPoint DrawingOffset(QSize client, QSize drawing);

} // namespace videotex
