// videotex_renderer.cpp: the shapes of a videotex picture: points and lines of the logical pel,
// line textures, rectangles, polygons, arcs, DRCS replay, field scrolling and clearing.
#include "controls/term/videotex/videotex_renderer.h"

#include "controls/term/videotex/videotex_arc.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace videotex {
namespace {

// Paints the shapes into a 32-bit image and reports the changed areas through damaged_. Outlines
// pass through KindLine, which applies texture and highlight, and then through PelLine, which
// sweeps the pel along the line and ends in ThinLine, FillRect or FillPolygon. These three stay
// within the image and report their own damage, so the shapes built on them need not. Styles carry
// colour indices that are resolved at drawing time, so pixels already painted keep their colour
// when the map changes.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// A pel size moved one toward zero: the pel's extent beyond its first pixel.
int Extent(int size) {
    // Sizes 3 and -3 give 2 and -2; 1 and -1 both give 0, which PelLine takes as a pel of one
    // pixel.
    return size > 0 ? size - 1 : (size < 0 ? size + 1 : 0);
}

// The rectangle a pel covers at `p`, right and bottom exclusive.
QRect PelRect(QPoint p, int px, int py) {
    // At (10, 10) with extents 2 and -2 the pel covers columns 10 to 12 and rows 8 to 10.
    const int left = std::min(p.x(), p.x() + px), right = std::max(p.x(), p.x() + px) + 1;
    const int top = std::min(p.y(), p.y() + py), bottom = std::max(p.y(), p.y() + py) + 1;
    return {left, top, right - left, bottom - top};
}

// The sign tells which way the path from o over a to b turns; zero means that the three points lie
// on one line.
long Cross(QPoint o, QPoint a, QPoint b) {
    return static_cast<long>(a.x() - o.x()) * (b.y() - o.y()) -
           static_cast<long>(a.y() - o.y()) * (b.x() - o.x());
}

// Convex hull (monotone chain) of a few points.
std::vector<QPoint> Hull(std::vector<QPoint> pts) {
    std::sort(pts.begin(), pts.end(),
              [](QPoint a, QPoint b) { return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y(); });
    std::vector<QPoint> hull(2 * pts.size());
    std::size_t k = 0;
    for (const QPoint& p : pts) {
        // Zero counts as no turn, so duplicates and points in the middle of an edge drop out as
        // well.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) {
            --k;
        }
        hull[k++] = p;
    }
    // The way back starts at the last point but one, and the lower limit keeps it from removing
    // points of the first pass. The list must not be empty, since the unsigned size minus one
    // would wrap; PelLine passes eight corners.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) {
            --k;
        }
        hull[k++] = pts[i];
    }
    // The way back ends on the starting point, which is already in the list.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

CVideotexRenderer::CVideotexRenderer(const CVideotexPalette& palette, int width, int height,
                                     DamageHandler damaged)
    : palette_(palette), image_(width, height, QImage::Format_RGB32), damaged_(std::move(damaged)) {
    image_.fill(kWhite);
}

void CVideotexRenderer::Damage(const QRect& rect) {
    const QRect r = rect.intersected(image_.rect());
    if (!r.isEmpty() && damaged_) {
        damaged_(r);
    }
}

// Right and bottom are exclusive. Parts outside the image are cut off, and a rectangle wholly
// outside neither paints nor reports damage.
void CVideotexRenderer::FillRect(int left, int top, int right, int bottom, QRgb color) {
    const QRect r = QRect(left, top, right - left, bottom - top).intersected(image_.rect());
    if (r.isEmpty()) {
        return;
    }
    if (r == image_.rect()) {
        image_.fill(color);
    } else {
        QPainter painter(&image_);
        painter.fillRect(r, QColor(color));
    }
    Damage(r);
}

void CVideotexRenderer::Clear(int color) {
    FillRect(0, 0, image_.width(), image_.height(), Color(color));
}

void CVideotexRenderer::PelPoint(QPoint at, const VideotexStyle& style, QRgb color) {
    // The pel height is negated because image rows count downward: a positive height extends up
    // from the point.
    const QRect r = PelRect(at, Extent(style.pelX), -Extent(style.pelY));
    FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), color);
}

void CVideotexRenderer::Point(QPoint at, const VideotexStyle& style) {
    PelPoint(at, style, Color(style.drawColor));
}

void CVideotexRenderer::ThinLine(QPoint from, QPoint to, QRgb color) {
    // Built from two corner points, the box includes both, so a level or upright line is still one
    // pixel thick and not empty.
    const QRect box(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                    QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    if (!box.intersects(image_.rect())) {
        return;
    }
    // Bresenham, the end pixel left out.
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int err = dx + dy;
    while (x != to.x() || y != to.y()) {
        // A line that is partly outside is stepped through in full, which keeps its visible pixels
        // where they would be without clipping.
        if (image_.rect().contains(x, y)) {
            image_.setPixel(x, y, color);
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    Damage(box);
}

void CVideotexRenderer::PelLine(QPoint from, QPoint to, const VideotexStyle& style, QRgb color) {
    const int px = Extent(style.pelX), py = -Extent(style.pelY);
    if (px == 0 && py == 0) {
        ThinLine(from, to, color);
        return;
    }
    if (from.y() == to.y() || from.x() == to.x()) {
        // Horizontal or vertical: one rectangle from the first pel to the last.
        const QRect a = PelRect(from, px, py), b = PelRect(to, px, py);
        const QRect r = a.united(b);
        FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), color);
        return;
    }
    // The hull of the pel rectangles at both ends.
    std::vector<QPoint> corners;
    // The far edges are exclusive corners, one pixel past the pel, because a fill without a pen
    // leaves out its right and bottom border pixels.
    for (const QRect& r : {PelRect(from, px, py), PelRect(to, px, py)}) {
        const int right = r.left() + r.width(), bottom = r.top() + r.height();
        corners.insert(corners.end(), {r.topLeft(), {right, r.top()}, {right, bottom}, {r.left(), bottom}});
    }
    FillPolygon(Hull(corners), color);
}

void CVideotexRenderer::FillPolygon(const std::vector<QPoint>& points, QRgb color) {
    if (points.size() < 3) {
        return;
    }
    const QPolygon polygon(QList<QPoint>(points.begin(), points.end()));
    const QRect box = polygon.boundingRect();
    if (!box.intersects(image_.rect())) {
        return;
    }
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color));
    // Odd-even filling leaves areas open that a self-crossing outline encloses twice.
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    Damage(box.adjusted(0, 0, 1, 1));
}

void CVideotexRenderer::KindLine(QPoint from, QPoint to, LineKind kind, const VideotexStyle& style) {
    const bool mode2 = style.colorMode == 2;
    // A highlight outline is solid whatever the texture. It takes the background colour in mode 2
    // and entry 0 otherwise, to stand out from the fill.
    if (kind == HighlightOutline || style.texture == 0) {
        const int color = kind == HighlightOutline ? (mode2 ? style.backColor : 0) : style.drawColor;
        PelLine(from, to, style, Color(color));
        return;
    }
    const QRgb color = Color(style.drawColor);
    // A line without length is a single pel; the dash code below would draw a dash two steps long
    // from it.
    if (from == to) {
        PelPoint(from, style, color);
        return;
    }
    // One step of the pattern: the pel size along the line's longer axis.
    const double vx = to.x() - from.x(), vy = to.y() - from.y();
    double dx = 0, dy = 0;
    if (vy == 0) {
        dx = std::copysign(std::abs(style.pelX), vx);
    } else if (vx == 0) {
        dy = std::copysign(std::abs(style.pelY), vy);
    } else {
        const double scale = std::abs(vx) >= std::abs(vy) ? std::abs(style.pelX) / std::abs(vx)
                                                          : std::abs(style.pelY) / std::abs(vy);
        dx = vx * scale;
        dy = vy * scale;
    }
    // In mode 2 the gaps show the background colour, so the whole line is laid down in it first.
    if (mode2) {
        PelLine(from, to, style, Color(style.backColor));
    }
    const double minX = std::min(from.x(), to.x()), maxX = std::max(from.x(), to.x());
    const double minY = std::min(from.y(), to.y()), maxY = std::max(from.y(), to.y());
    double x = from.x(), y = from.y();
    auto at = [](double px, double py) {
        return QPoint(ClampedTrunc(std::round(px)), ClampedTrunc(std::round(py)));
    };
    bool dot = true; // dot-dash starts with the dot
    while (x >= minX && x <= maxX && y >= minY && y <= maxY) {
        const QPoint p = at(x, y);
        // Counted in pels, a dot takes one and a dash three, since its line runs from step 0 to
        // step 2 with a pel at both ends. Dots advance by 2 and leave gaps of one. Dashes advance
        // by 6 and leave gaps of three. In dot-dash the dot is at 0, the dash at 2 to 4 and the
        // next dot at 6, with gaps of one between them.
        int advance = 0;
        if (style.texture == 1 || (style.texture == 3 && dot)) {
            PelPoint(p, style, color);
            advance = 2;
        } else {
            PelLine(p, at(x + 2 * dx, y + 2 * dy), style, color);
            advance = style.texture == 2 ? 6 : 4;
        }
        dot = !dot;
        x += advance * dx;
        y += advance * dy;
    }
}

void CVideotexRenderer::Line(QPoint from, QPoint to, const VideotexStyle& style) {
    KindLine(from, to, Normal, style);
}

// Joins neighbouring points only, so a closed figure must repeat its first point at the end. The
// texture starts anew on each edge.
void CVideotexRenderer::Outline(const std::vector<QPoint>& points, LineKind kind,
                                const VideotexStyle& style) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        KindLine(points[i], points[i + 1], kind, style);
    }
}

void CVideotexRenderer::Rect(QPoint corner, QPoint farCorner, bool filled, const VideotexStyle& style) {
    const int x1 = std::min(corner.x(), farCorner.x()), x2 = std::max(corner.x(), farCorner.x());
    const int y1 = std::min(corner.y(), farCorner.y()), y2 = std::max(corner.y(), farCorner.y());
    const std::vector<QPoint> edges = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    if (!filled) {
        Outline(edges, Normal, style);
        return;
    }
    const int px = Extent(style.pelX), py = -Extent(style.pelY);
    // The fill grows by the pel's extent and so covers what a solid outline would. Corners (10, 5)
    // and (20, 8) with a 3 by 3 pel fill columns 10 to 22 and rows 3 to 8.
    FillRect(std::min(x1, x1 + px), std::min(y1, y1 + py), std::max(x2, x2 + px) + 1,
             std::max(y2, y2 + py) + 1, Color(style.drawColor));
    if (style.highlight) {
        Outline(edges, HighlightOutline, style);
    }
}

void CVideotexRenderer::Polygon(const std::vector<QPoint>& vertices, bool filled,
                                const VideotexStyle& style) {
    if (vertices.empty() || vertices.size() > 255) {
        return;
    }
    std::vector<QPoint> points = vertices;
    // Outline draws no closing edge by itself. A list that already ends on its first vertex is
    // left as it is, which avoids an extra edge without length.
    if (points.back() != points.front()) {
        points.push_back(points.front());
    }
    if (filled) {
        FillPolygon(points, Color(style.drawColor));
    }
    // The edge is drawn for filled polygons too, since the fill follows the bare vertices and
    // takes no account of the pel size.
    Outline(points, filled && style.highlight ? HighlightOutline : Normal, style);
}

void CVideotexRenderer::Arc(QPoint start, QPoint middle, QPoint end, bool filled,
                            const VideotexStyle& style) {
    // ArcPoints decides what the three points amount to. A dot or a straight line has no area, so
    // fill and highlight apply to a real curve only.
    const ArcShape shape = ArcPoints(start, middle, end);
    switch (shape.kind) {
    case ArcShape::Dot:
        PelPoint(shape.start, style, Color(style.drawColor));
        return;
    case ArcShape::Straight:
        KindLine(shape.start, shape.end, Normal, style);
        return;
    case ArcShape::Curve:
        break;
    }
    if (filled) {
        FillPolygon(shape.points, Color(style.drawColor));
    }
    Outline(shape.points, filled && style.highlight ? HighlightOutline : Normal, style);
}

void CVideotexRenderer::Drcs(QPoint baseline, const DrcsList& drcs, const VideotexStyle& style) {
    const int w = ClampedTrunc(static_cast<double>(image_.width()) * style.charWidth);
    const int h = ClampedTrunc(static_cast<double>(image_.height()) * style.charHeight);
    // The replay works on a copy of the style: colours and texture come from the caller, but the
    // pel is scaled to the character cell. A pel unit of 0.1 in a cell 20 pixels wide gives 2
    // pixels.
    VideotexStyle replay = style;
    auto pel = [](double size) {
        const int p = ClampedTrunc(size + 0.5);
        return p == 0 ? 1 : p;
    };
    replay.pelX = pel(drcs.pelUnitX * w);
    replay.pelY = pel(drcs.pelUnitY * h);
    const int x0 = baseline.x() - (replay.pelX < 0 ? w : 0);
    const int y0 = baseline.y() - (replay.pelY >= 0 ? h : 0);
    auto map = [&](VtPoint p) {
        // Recorded y grows upward, so it is subtracted from the unit height to give a row counted
        // from the top of the cell.
        return QPoint(x0 + ClampedTrunc(static_cast<double>(w) * p.x),
                      y0 + ClampedTrunc(static_cast<double>(h) * (kUnitHeight - p.y)));
    };
    for (const DrcsRecord& r : drcs.records) {
        switch (r.kind) {
        case DrcsRecord::Point:
            PelPoint(map(r.p[0]), replay, Color(replay.drawColor));
            break;
        case DrcsRecord::Line:
            KindLine(map(r.p[0]), map(r.p[1]), Normal, replay);
            break;
        case DrcsRecord::ArcOutlined:
            // An outlined arc is filled here as well. The second call draws the normal edge over a
            // highlight that the first may have left.
            Arc(map(r.p[0]), map(r.p[1]), map(r.p[2]), true, replay);
            Arc(map(r.p[0]), map(r.p[1]), map(r.p[2]), false, replay);
            break;
        case DrcsRecord::ArcFilled:
            Arc(map(r.p[0]), map(r.p[1]), map(r.p[2]), true, replay);
            break;
        }
    }
}

void CVideotexRenderer::Scroll(QRect field, ScrollDirection direction, float distance,
                               const VideotexStyle& style) {
    // Rows are measured as the unit-to-pixel mapping measures them.
    const bool vertical = direction == ScrollDirection::Up || direction == ScrollDirection::Down;
    const double scale = vertical ? image_.height() * 1.28 : image_.width();
    // With a height of 200, a distance of 0.04 gives 10.24 and so 10 pixels. A negative distance
    // counts as zero and moves nothing.
    const int d = std::max(ClampedTrunc(scale * distance + 0.5), 0);
    // The outermost pixel on each side of the field neither moves nor is cleared.
    const QRect inside = field.normalized().adjusted(1, 1, -1, -1).intersected(image_.rect());
    if (inside.isEmpty() || d == 0) {
        return;
    }
    // The contents move inside the picture's own rows, without a copy of the field.
    const int l = inside.left(), t = inside.top(), w = inside.width(), h = inside.height();
    const std::size_t pixel = sizeof(QRgb);
    auto row = [this, l](int y) { return reinterpret_cast<QRgb*>(image_.scanLine(y)) + l; };
    QRect strip;
    switch (direction) {
    case ScrollDirection::Up:
        // Rows are copied from the top because each source lies below its target and must be read
        // before it is overwritten; scrolling down runs from the bottom for the same reason. With
        // 100 rows and a distance of 10, rows 0 to 89 receive rows 10 to 99 and the strip is rows
        // 90 to 99. A distance of the full height or more copies nothing and clears everything.
        for (int y = t; y + d < t + h; ++y) {
            std::memmove(row(y), row(y + d), w * pixel);
        }
        strip = QRect(l, std::max(t + h - d, t), w, std::min(d, h));
        break;
    case ScrollDirection::Down:
        for (int y = t + h - 1; y - d >= t; --y) {
            std::memmove(row(y), row(y - d), w * pixel);
        }
        strip = QRect(l, t, w, std::min(d, h));
        break;
    case ScrollDirection::Left:
        // The test d < w keeps w - d positive; a negative count would turn into a huge unsigned
        // size. Source and target share a row and overlap, which memmove allows.
        for (int y = t; d < w && y < t + h; ++y) {
            std::memmove(row(y), row(y) + d, (w - d) * pixel);
        }
        strip = QRect(std::max(l + w - d, l), t, std::min(d, w), h);
        break;
    case ScrollDirection::Right:
        for (int y = t; d < w && y < t + h; ++y) {
            std::memmove(row(y) + d, row(y), (w - d) * pixel);
        }
        strip = QRect(l, t, std::min(d, w), h);
        break;
    }
    // Outside mode 2 the strip is plain black, whatever the colour map holds in entry 0.
    const QRgb fill = style.colorMode == 2 ? Color(style.backColor) : kBlack;
    for (int y = strip.top(); y < strip.top() + strip.height(); ++y) {
        std::fill_n(row(y) + (strip.left() - l), strip.width(), fill);
    }
    Damage(inside);
}

void CVideotexRenderer::FieldBackground(QRect field) {
    const QRect r = field.normalized();
    // The field is painted in fixed white, without asking the colour map.
    FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), kWhite);
}

} // namespace videotex
