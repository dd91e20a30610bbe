// icons.cpp: the glyphs, each a few flat shapes in the 24-unit square.
#include "icons.h"

#include "art.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace icons {

namespace {

using art::kBlue;
using art::kBlueDark;
using art::kBlueLight;
using art::kGreen;
using art::kInk;
using art::kOrange;
using art::kPaper;
using art::kRed;
using art::kSky;
using art::kTeal;

// Paints toolbar and menu glyphs from flat fills and round-ended strokes. DrawGlyph saves the
// caller's painter, maps the design square onto the cell, wraps the painter in a Pad and lets Draw
// choose the shapes by glyph. Pad's drawing methods set both pen and brush each time, so no shape
// inherits colours from the one before. Later shapes cover earlier ones, so the order of calls
// within a glyph is its layering. Helpers that move or rotate the painter put it back themselves,
// because the shapes that follow expect plain design units.
const QColor kNote{0xFF, 0xD1, 0x66};
const QColor kWood{0xE2, 0xB8, 0x6E};
const QColor kFolder{0xF6, 0xB9, 0x3B};
const QColor kFolderBack{0xE0, 0x9A, 0x1F};
// "White" inside glyphs that sit on the white-keyed strip must not be the key colour itself.
const QColor kOffWhite{0xFC, 0xFC, 0xFD};

// Helpers over a painter already scaled to the 24-unit square.
class Pad {
public:
    // Borrows the painter, which must outlive the Pad.
    explicit Pad(QPainter& painter) : p_(painter) {}

    // Without a pen the shape ends exactly at its path; a pen left from an earlier stroke would
    // fatten it.
    void Fill(const QPainterPath& path, const QColor& colour) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour);
        p_.drawPath(path);
    }
    // The brush is cleared because drawPath also fills open paths, which would turn a chevron into
    // a solid triangle.
    void Stroke(const QPainterPath& path, const QColor& colour, qreal width) {
        p_.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }
    // The line is centred on the path, so the shape grows by half the width on each side.
    void FillStroke(const QPainterPath& path, const QColor& fill, const QColor& line, qreal width) {
        p_.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(fill);
        p_.drawPath(path);
    }
    // Round caps carry the line half its width past both ends: from 4 to 20 at width 2.4 it covers
    // 2.8 to 21.2.
    void Line(QPointF a, QPointF b, const QColor& colour, qreal width) {
        QPainterPath path(a);
        path.lineTo(b);
        Stroke(path, colour, width);
    }
    void Dot(QPointF centre, qreal radius, const QColor& colour) { Fill(Circle(centre, radius), colour); }

    static QPainterPath Rect(qreal x, qreal y, qreal w, qreal h, qreal r = 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, w, h), r, r);
        return path;
    }
    static QPainterPath Circle(QPointF centre, qreal radius) {
        QPainterPath path;
        path.addEllipse(centre, radius, radius);
        return path;
    }
    // addPolygon leaves the outline open. Closing it gives a stroke its last edge and a proper
    // join; pass false for chevrons and flaps.
    static QPainterPath Poly(std::initializer_list<QPointF> points, bool closed = true) {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        if (closed) {
            path.closeSubpath();
        }
        return path;
    }

    // For glyphs that need a transform or text, which Pad does not wrap. Save and restore around
    // any change of transform.
    QPainter& painter() { return p_; }

private:
    QPainter& p_;
};

void Document(Pad& pad, qreal x, qreal y, qreal w, qreal h, const QColor& lines) {
    // The folded corner scales with the width. At x 3, y 2 and width 14 the fold is 4.48, so the
    // outline leaves the top edge at x 12.52 and meets the right edge at y 6.48.
    const qreal fold = w * 0.32;
    pad.FillStroke(Pad::Poly({{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}}),
                   kOffWhite, kInk, 1.4);
    pad.Stroke(Pad::Poly({{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}, false), kInk, 1.2);
    for (int i = 0; i < 3; ++i) {
        const qreal ly = y + h * 0.45 + i * h * 0.17;
        // The third line stops at 55% of the width, like the end of a paragraph.
        pad.Line({x + w * 0.22, ly}, {x + w * (i == 2 ? 0.55 : 0.78), ly}, lines, 1.4);
    }
}

void Magnifier(Pad& pad, QPointF centre, qreal radius, const QColor& ring, const QColor& glass) {
    // On the diagonal, 0.72 of the radius in both directions lands just outside the circle (0.707
    // would be on it). The handle goes down first so that the ring covers its rounded inner end.
    const qreal reach = radius * 0.72;
    pad.Line(centre + QPointF(reach, reach), centre + QPointF(radius * 1.9, radius * 1.9), kInk,
             radius * 0.55);
    pad.FillStroke(Pad::Circle(centre, radius), glass, ring, radius * 0.38);
}

void Envelope(Pad& pad, qreal x, qreal y, qreal w, qreal h, const QColor& body, const QColor& flap) {
    pad.Fill(Pad::Rect(x, y, w, h, 1.5), body);
    // The flap is an open V laid over the body, with its point at 58% of the height. Closing it
    // would draw a line along the top.
    pad.Stroke(Pad::Poly({{x + 1, y + 1}, {x + w / 2, y + h * 0.58}, {x + w - 1, y + 1}}, false), flap, 1.6);
}

// A head and the shoulders below it.
void Person(Pad& pad, QPointF head, qreal radius, const QColor& colour) {
    pad.Dot(head, radius, colour);
    QPainterPath body;
    // The shoulders are the upper half of an ellipse that begins 1.3 radii below the head's
    // centre, leaving a gap of 0.3 radii under the head.
    const QRectF shoulders(head.x() - 2.1 * radius, head.y() + 1.3 * radius, 4.2 * radius, 4 * radius);
    body.moveTo(shoulders.left(), shoulders.center().y());
    // Qt measures angles anticlockwise, so a sweep of -180 from the left end passes over the top
    // to the right end. closeSubpath then draws the flat base.
    body.arcTo(shoulders, 180, -180);
    body.closeSubpath();
    pad.Fill(body, colour);
}

// Builds a speech bubble as one outline; the tail sits at 22% or 78% of the width and leans
// outwards to a tip 3.6 units below the body.
QPainterPath Bubble(qreal x, qreal y, qreal w, qreal h, bool tailLeft) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), h * 0.45, h * 0.45);
    const qreal tx = tailLeft ? x + w * 0.22 : x + w * 0.78;
    const qreal dir = tailLeft ? -1 : 1;
    path.addPolygon(QPolygonF(
        QList<QPointF>{{tx - 2.2, y + h - 1}, {tx + 2.2, y + h - 1}, {tx + dir * 3.2, y + h + 3.6}}));
    // The tail overlaps the body, and the path's default odd-even fill would leave that overlap as
    // a hole. Simplifying merges the two into one shape.
    return path.simplified();
}

// Alternates outer and inner radius every 36 degrees. Since y grows downwards, -90 degrees puts
// the first point at the top: centre (12, 12.6) with radius 10.5 starts at (12, 2.1).
QPainterPath Star(QPointF centre, qreal outer, qreal inner) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        points << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    return path;
}

// The walls are set in by 14% on each side so that the eaves overhang them.
QPainterPath House(qreal x, qreal y, qreal w, qreal h) {
    return Pad::Poly({{x + w / 2, y},
                      {x + w, y + h * 0.45},
                      {x + w * 0.86, y + h * 0.45},
                      {x + w * 0.86, y + h},
                      {x + w * 0.14, y + h},
                      {x + w * 0.14, y + h * 0.45},
                      {x, y + h * 0.45}});
}

// Two chain links, left and right of the centre; apart opens a gap between them.
void Links(Pad& pad, qreal apart, const QColor& left, const QColor& right) {
    // Both links are drawn along a level axis through the centre and tilted together, right end
    // up. The restore returns later shapes to upright coordinates.
    pad.painter().save();
    pad.painter().translate(12, 12);
    pad.painter().rotate(-40);
    // With apart 0 the paths overlap by one unit, from -0.5 to 0.5. With 2.6 they end at -2.1 and
    // 2.1, which leaves 1.6 units clear between the 2.6-wide strokes.
    pad.Stroke(Pad::Rect(-10.5 - apart, -3.6, 11, 7.2, 3.6), left, 2.6);
    pad.Stroke(Pad::Rect(-0.5 + apart, -3.6, 11, 7.2, 3.6), right, 2.6);
    pad.painter().restore();
}

void Arrow(Pad& pad, bool right, const QColor& disc) {
    pad.Dot({12, 12}, 10, disc);
    // The sign mirrors the arrow about x 12: the tip is at 17 when pointing right and at 7 when
    // pointing left.
    const qreal s = right ? 1 : -1;
    pad.Line({12 - s * 5, 12}, {12 + s * 4.5, 12}, kOffWhite, 2.6);
    pad.Stroke(Pad::Poly({{12 + s * 0.5, 7.5}, {12 + s * 5, 12}, {12 + s * 0.5, 16.5}}, false), kOffWhite,
               2.6);
}

void Folder(Pad& pad, bool open, bool highlighted) {
    const QColor back = highlighted ? kBlueDark : kFolderBack;
    const QColor front = highlighted ? kBlueLight : kFolder;
    pad.Fill(Pad::Poly({{2, 5}, {9, 5}, {11, 7.5}, {21, 7.5}, {21, 20}, {2, 20}}), back);
    if (open) {
        // The paper spans y 9 to 17 and the slanted front starts at 11.5, so a strip 2.5 units
        // high shows above it. The front must therefore be drawn last.
        pad.Fill(Pad::Rect(5, 9, 14, 8, 0.5), kOffWhite);
        pad.Fill(Pad::Poly({{5, 11.5}, {23, 11.5}, {20, 20}, {2, 20}}), front);
    } else {
        pad.Fill(Pad::Rect(2, 10, 19, 10, 1), front);
    }
}

// Holds one recipe per glyph in design units. Only the two folders and FavoriteItem react to
// highlighted; the others look the same either way. There is no default case, so a new enum value
// draws nothing until it gets its own.
void Draw(Pad& pad, Glyph glyph, bool highlighted) {
    switch (glyph) {
    case Glyph::Connect:
        Links(pad, 0, kBlue, kBlueLight);
        pad.Dot({19.5, 19.5}, 3.2, kGreen);
        break;
    case Glyph::Disconnect:
        Links(pad, 2.6, art::kGrey, art::kGrey);
        pad.Line({12.5, 3}, {13.5, 6.5}, kRed, 1.8);
        pad.Line({21, 11}, {17.5, 11.5}, kRed, 1.8);
        pad.Line({3, 13}, {6.5, 12.5}, kRed, 1.8);
        break;
    case Glyph::FileView:
        Document(pad, 3, 2, 14, 19, kBlueLight);
        Magnifier(pad, {16, 15}, 3.6, kBlue, kSky);
        break;
    case Glyph::Print:
        pad.FillStroke(Pad::Rect(7, 2.5, 10, 7), kOffWhite, kInk, 1.3);
        // The body hides the lower end of the upper sheet, and the printed sheet then goes on top
        // of the body.
        pad.Fill(Pad::Rect(2.5, 8.5, 19, 9.5, 2.2), kBlue);
        pad.FillStroke(Pad::Rect(7, 14, 10, 7.5), kOffWhite, kInk, 1.3);
        pad.Line({9, 17}, {15, 17}, kBlueLight, 1.2);
        pad.Dot({18.2, 11.3}, 1.1, kGreen);
        break;
    case Glyph::Top:
        pad.Line({4, 3.5}, {20, 3.5}, kInk, 2.4);
        pad.Fill(Pad::Poly({{12, 6}, {19.5, 13.5}, {15, 13.5}, {15, 21}, {9, 21}, {9, 13.5}, {4.5, 13.5}}),
                 kBlue);
        break;
    case Glyph::Search:
        Magnifier(pad, {10, 10}, 6.2, kBlue, kSky);
        pad.Stroke(Pad::Poly({{7, 9.5}, {8.5, 7.2}, {11, 6.5}}, false), kOffWhite, 1.4);
        break;
    case Glyph::Memo:
        pad.Fill(Pad::Poly({{3, 3}, {21, 3}, {21, 15}, {15, 21}, {3, 21}}), kNote);
        // Fills the corner missing from the note with a darker fold. The third text line ends at x
        // 12 to stay clear of it.
        pad.Fill(Pad::Poly({{21, 15}, {15, 15}, {15, 21}}), kFolderBack);
        for (int i = 0; i < 3; ++i) {
            pad.Line({6.5, 7.5 + i * 3.6}, {i == 2 ? 12.0 : 17.5, 7.5 + i * 3.6}, kInk, 1.4);
        }
        break;
    case Glyph::Talk:
        // The rear bubble comes first so that the front one overlaps it. The dots are centred in
        // the front body: 2.5 + 10.5 / 2 = 7.75.
        pad.Fill(Bubble(9, 11, 13, 8.5, false), kTeal);
        pad.Fill(Bubble(2, 2.5, 15, 10.5, true), kBlue);
        for (int i = 0; i < 3; ++i) {
            pad.Dot({6.0 + i * 3.5, 7.75}, 1.2, kOffWhite);
        }
        break;
    case Glyph::MemberInfo:
        pad.FillStroke(Pad::Rect(2, 4.5, 20, 15, 2.5), kSky, kBlue, 1.4);
        Person(pad, {7.5, 9.3}, 2.2, kBlue);
        pad.Line({13, 9.5}, {19, 9.5}, kInk, 1.4);
        pad.Line({13, 13}, {19, 13}, kInk, 1.4);
        pad.Line({13, 16.5}, {17, 16.5}, kInk, 1.4);
        break;
    case Glyph::Buddy:
        Person(pad, {15.5, 6}, 3.1, kBlueLight);
        Person(pad, {9, 9}, 3.6, kBlue);
        // The pale outline separates the badge from the shoulders beneath it.
        pad.FillStroke(Pad::Circle({19.5, 18.5}, 3.4), kGreen, kOffWhite, 1.3);
        break;
    case Glyph::Navigator:
        pad.FillStroke(Pad::Rect(2, 3, 20, 18, 2), kOffWhite, kInk, 1.4);
        // Inset by 0.7, half the frame's line width, so the side panel meets the inner edge of the
        // frame.
        pad.Fill(Pad::Rect(2.7, 3.7, 7.3, 16.6, 1.3), kBlue);
        for (int i = 0; i < 4; ++i) {
            pad.Line({4.6, 7.5 + i * 3.4}, {8, 7.5 + i * 3.4}, kOffWhite, 1.3);
        }
        pad.Line({13, 8}, {19, 8}, kBlueLight, 1.4);
        pad.Line({13, 11.5}, {19, 11.5}, kBlueLight, 1.4);
        break;
    // The braces give the path its own scope; a later case label may not jump past an initialised
    // local.
    case Glyph::Help: {
        pad.Dot({12, 12}, 10, kBlue);
        QPainterPath hook;
        hook.moveTo(8.4, 9.2);
        // An arch and then a bend down to the stem. Both curves run vertically where they meet at
        // (15.6, 9.2), so the join does not show.
        hook.cubicTo(8.4, 5.2, 15.6, 5.2, 15.6, 9.2);
        hook.cubicTo(15.6, 11.8, 12, 11.8, 12, 14.6);
        pad.Stroke(hook, kOffWhite, 2.6);
        pad.Dot({12, 18.4}, 1.6, kOffWhite);
        break;
    }
    case Glyph::Home:
        pad.FillStroke(House(2.5, 2.5, 19, 19), kOffWhite, kInk, 1.4);
        // The roof repeats the peak and eaves that House computes, 2.5 + 19 * 0.45 = 11.05, so
        // these numbers have to change together.
        pad.Fill(Pad::Poly({{12, 2.5}, {21.5, 11}, {2.5, 11}}), kBlue);
        pad.Fill(Pad::Rect(10, 14.5, 4.5, 7), kOrange);
        break;
    case Glyph::Refresh: {
        QPainterPath arc;
        // Moves to the start of the arc first; otherwise arcTo would draw a line to it from the
        // origin. The sweep runs anticlockwise from 70 to 330 degrees, leaving the gap at the
        // upper right, and the arrowhead sits at the 70 degree end.
        arc.arcMoveTo(QRectF(4, 4, 16, 16), 70);
        arc.arcTo(QRectF(4, 4, 16, 16), 70, 260);
        pad.Stroke(arc, kGreen, 2.8);
        pad.Fill(Pad::Poly({{10, 1.8}, {16.2, 4.6}, {10.4, 8.6}}), kGreen);
        break;
    }
    case Glyph::Font:
        art::DrawText(pad.painter(), QRectF(0, 0, 17, 22), QString::fromUtf8("\xEA\xB0\x80"),
                      art::TextFont(17, true),
                      kBlue); // "가"
        // The two text boxes overlap, so the letter is drawn last and lies over the syllable.
        art::DrawText(pad.painter(), QRectF(12, 8, 12, 16), QStringLiteral("A"), art::TitleFont(12), kInk);
        break;
    case Glyph::Favorite:
        // Outlining in the fill colour rounds the points of the star.
        pad.FillStroke(Star({12, 12.6}, 10.5, 4.6), kOrange, kOrange, 1.2);
        break;
    case Glyph::Mail:
        Envelope(pad, 2, 5, 20, 14, kBlue, kOffWhite);
        break;
    case Glyph::Service:
        art::DrawMark(pad.painter(), QRectF(2, 2, 20, 20));
        break;
    case Glyph::MailRead:
        pad.Fill(Pad::Poly({{2, 10}, {12, 3}, {22, 10}, {22, 21}, {2, 21}}), kBlueDark);
        // The letter lies between the dark back and the front pocket, whose V notch drops to y
        // 16.5 and hides the letter's lower edge at 17.
        pad.Fill(Pad::Rect(5, 6, 14, 11), kOffWhite);
        pad.Line({7.5, 9}, {16.5, 9}, kBlueLight, 1.4);
        pad.Line({7.5, 12}, {14, 12}, kBlueLight, 1.4);
        pad.Fill(Pad::Poly({{2, 10}, {12, 16.5}, {22, 10}, {22, 21}, {2, 21}}), kBlue);
        break;
    case Glyph::MailWrite:
        Envelope(pad, 1.5, 7, 17, 12.5, kBlue, kOffWhite);
        pad.painter().save();
        // The pencil is drawn upright around this point and then turned 45 degrees clockwise,
        // which brings its tip from 7.5 below the point to about (12.2, 14.3).
        pad.painter().translate(17.5, 9);
        pad.painter().rotate(45);
        pad.Fill(Pad::Rect(-2, -9, 4, 13, 0.6), kOrange);
        pad.Fill(Pad::Poly({{-2, 4}, {2, 4}, {0, 7.5}}), kInk);
        pad.painter().restore();
        break;
    case Glyph::ChatRoom:
        pad.Fill(Bubble(2, 3.5, 20, 13, true), kTeal);
        for (int i = 0; i < 3; ++i) {
            pad.Dot({7.0 + i * 5, 10}, 1.7, kOffWhite);
        }
        break;
    case Glyph::Archive:
        pad.Fill(Pad::Rect(2, 4, 20, 5, 1), kBlueDark);
        pad.Fill(Pad::Rect(3.5, 8, 17, 13, 1), kBlue);
        pad.Line({12, 10.5}, {12, 17.5}, kOffWhite, 2.2);
        pad.Stroke(Pad::Poly({{8.8, 14.5}, {12, 17.7}, {15.2, 14.5}}, false), kOffWhite, 2.2);
        break;
    case Glyph::Web: {
        pad.Dot({12, 12}, 10, kTeal);
        // Each moveTo starts a separate piece, so one stroke draws the whole grid with no joining
        // lines. The parallels at y 7 and 17 stop at x 4.2 and 19.8, inside the disc's edge at
        // about 3.3 and 20.7.
        QPainterPath lines;
        lines.addEllipse(QPointF(12, 12), 4.2, 9.4);
        lines.moveTo(2.6, 12);
        lines.lineTo(21.4, 12);
        lines.moveTo(4.2, 7);
        lines.lineTo(19.8, 7);
        lines.moveTo(4.2, 17);
        lines.lineTo(19.8, 17);
        pad.Stroke(lines, kOffWhite, 1.3);
        break;
    }
    case Glyph::Stock:
        pad.Line({2.5, 21}, {21.5, 21}, kInk, 1.6);
        // All three bars end at y 20, just above the ground line; a new height needs a matching y.
        pad.Fill(Pad::Rect(4, 14, 3.6, 6), kBlueLight);
        pad.Fill(Pad::Rect(10, 10.5, 3.6, 9.5), kBlueLight);
        pad.Fill(Pad::Rect(16, 7, 3.6, 13), kBlueLight);
        pad.Stroke(Pad::Poly({{3, 13}, {9, 8.5}, {13, 10.5}, {20, 3.5}}, false), kRed, 2.2);
        pad.Fill(Pad::Poly({{21.5, 2}, {21.5, 7.5}, {16, 2}}), kRed);
        break;
    case Glyph::Baduk: {
        pad.Fill(Pad::Rect(2, 2, 20, 20, 2), kWood);
        QPainterPath grid;
        for (int i = 0; i < 4; ++i) {
            // Grid lines fall at 5.5, 9.83, 14.16 and 18.49. The stones below are centred on the
            // second and third crossings.
            const qreal at = 5.5 + i * 4.33;
            grid.moveTo(at, 5.5);
            grid.lineTo(at, 18.5);
            grid.moveTo(5.5, at);
            grid.lineTo(18.5, at);
        }
        pad.Stroke(grid, kInk, 0.9);
        pad.Dot({9.83, 9.83}, 3.2, kInk);
        pad.FillStroke(Pad::Circle({14.16, 14.16}, 3.1), kOffWhite, kInk, 0.9);
        break;
    }
    case Glyph::Back:
        Arrow(pad, false, kBlue);
        break;
    case Glyph::Forward:
        Arrow(pad, true, kBlue);
        break;
    case Glyph::Stop: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting half a step round, at 22.5 degrees, gives the octagon flat sides at the top
            // and bottom.
            const qreal angle = qDegreesToRadians(22.5 + i * 45.0);
            octagon << QPointF(12 + 10 * std::cos(angle), 12 + 10 * std::sin(angle));
        }
        QPainterPath path;
        path.addPolygon(octagon);
        path.closeSubpath();
        pad.Fill(path, kRed);
        pad.Line({8.3, 8.3}, {15.7, 15.7}, kOffWhite, 2.6);
        pad.Line({15.7, 8.3}, {8.3, 15.7}, kOffWhite, 2.6);
        break;
    }
    case Glyph::FolderClosed:
        Folder(pad, false, highlighted);
        break;
    case Glyph::FolderOpen:
        Folder(pad, true, highlighted);
        break;
    case Glyph::ModemInit:
        pad.FillStroke(Pad::Rect(2, 9, 20, 9, 2), kSky, kInk, 1.3);
        pad.Dot({6.5, 13.5}, 1.5, kGreen);
        pad.Dot({11, 13.5}, 1.5, kGreen);
        pad.Line({15, 13.5}, {19, 13.5}, kInk, 1.4);
        pad.Stroke(Pad::Poly({{8, 6.5}, {12, 2.5}, {16, 6.5}}, false), kBlue, 1.8);
        break;
    case Glyph::SpeakerOn:
    // Both states share the cone and differ only in the waves or the red cross.
    case Glyph::SpeakerOff: {
        pad.Fill(Pad::Poly({{3, 9}, {7.5, 9}, {13, 4}, {13, 20}, {7.5, 15}, {3, 15}}), kBlue);
        if (glyph == Glyph::SpeakerOn) {
            QPainterPath waves;
            waves.moveTo(16, 8.5);
            waves.quadTo(18.5, 12, 16, 15.5);
            waves.moveTo(18.5, 5.5);
            waves.quadTo(23, 12, 18.5, 18.5);
            pad.Stroke(waves, kTeal, 1.8);
        } else {
            pad.Line({16, 9}, {21.5, 15}, kRed, 2);
            pad.Line({21.5, 9}, {16, 15}, kRed, 2);
        }
        break;
    }
    case Glyph::FavoriteItem:
        Document(pad, 3.5, 2, 15, 20, highlighted ? kBlue : kBlueLight);
        // The pale outline keeps the star distinct from the page, which matters most when
        // highlighting gives the star and the text lines the same blue.
        pad.FillStroke(Star({16.5, 16.5}, 6.6, 2.9), highlighted ? kBlue : kOrange, kOffWhite, 1.1);
        break;
    }
}

} // namespace

void DrawGlyph(QPainter& painter, Glyph glyph, const QRectF& cell, bool highlighted) {
    // The shorter side sets the size. A 22 by 16 cell gives side 16, an offset of 3 units across
    // and a scale of 16 / 24.
    const qreal side = std::min(cell.width(), cell.height());
    // Saved before Prepare, so the restore also undoes any painter settings it changes.
    painter.save();
    art::Prepare(painter);
    // The move comes before the scale because the offset is in the cell's units; the other way
    // round it would shrink with the glyph.
    painter.translate(cell.center().x() - side / 2, cell.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    Pad pad(painter);
    Draw(pad, glyph, highlighted);
    painter.restore();
}

} // namespace icons
