// forum_pictures.cpp: simple line drawings for the list tool bars (forum_pictures.h).
#include "forum_pictures.h"

#include "list_strips.h"

#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace forum_pictures {
namespace {

// Sets the cell size and the spacing of a strip. The shapes in Draw use literal coordinates for 16
// pixels and do not scale with it.
constexpr int kCell = 16;

// The order of the names has no effect, because the strips list their glyphs one by one and Draw
// picks them by name. A new glyph needs a case in Draw, or its cell stays empty.
enum class Glyph {
    View,
    Previous,
    Next,
    Write,
    Search,
    Purpose,
    Reply,
    Delete,
    Go,
    First,
    More,
    Capture,
    Close,
    Open,
    Apply,
    Agree,
    Disagree,
    People,
    Menu,
    Fax,
    Photo,
    Order,
    NextPicture,
    Refresh,
    SavePicture,
    Sing,
    Record
};

// Draws one glyph with its cell's top left corner at (0, 0), so the caller has to move the painter
// first. Many cases change the pen or brush and leave it so, relying on the save and restore in
// Strip.
void Draw(QPainter& p, Glyph glyph) {
    const QColor ink(40, 40, 40);
    const QColor blue(30, 90, 170);
    p.setPen(QPen(ink, 1.2));
    switch (glyph) {
    case Glyph::View:
        p.drawRect(3, 2, 10, 12);
        for (int y = 5; y <= 11; y += 3) {
            p.drawLine(5, y, 11, y);
        }
        break;
    case Glyph::Previous:
    case Glyph::Next: {
        QPainterPath path;
        // One triangle serves both directions by swapping x 4 and 12. Previous runs (12, 3), (4,
        // 8), (12, 13) and so points left.
        const bool back = glyph == Glyph::Previous;
        path.moveTo(back ? 12 : 4, 3);
        path.lineTo(back ? 4 : 12, 8);
        path.lineTo(back ? 12 : 4, 13);
        path.closeSubpath();
        p.fillPath(path, blue);
        break;
    }
    case Glyph::Write:
    case Glyph::Apply:
        p.drawLine(3, 13, 12, 4);
        p.drawLine(12, 4, 13, 5);
        p.drawLine(2, 14, 14, 14);
        // Apply is the pencil and line of Write with a small plus added in the free upper left
        // corner.
        if (glyph == Glyph::Apply) {
            p.drawLine(3, 3, 7, 3);
            p.drawLine(5, 1, 5, 5);
        }
        break;
    case Glyph::Search:
        p.drawEllipse(QPoint(7, 7), 4, 4);
        p.setPen(QPen(ink, 2));
        p.drawLine(10, 10, 14, 14);
        break;
    case Glyph::Purpose:
        p.drawEllipse(QPoint(8, 8), 6, 6);
        p.drawEllipse(QPoint(8, 8), 2, 2);
        break;
    case Glyph::Reply:
        p.drawRect(2, 4, 12, 9);
        // The two lines meet at (8, 9) and turn the rectangle into an envelope with its flap.
        p.drawLine(2, 4, 8, 9);
        p.drawLine(14, 4, 8, 9);
        break;
    case Glyph::Delete:
        p.setPen(QPen(QColor(190, 40, 30), 2));
        p.drawLine(4, 4, 12, 12);
        p.drawLine(12, 4, 4, 12);
        break;
    case Glyph::Go: {
        QPainterPath path;
        path.moveTo(3, 5);
        path.lineTo(9, 5);
        path.lineTo(9, 2);
        path.lineTo(14, 8);
        path.lineTo(9, 14);
        path.lineTo(9, 11);
        path.lineTo(3, 11);
        path.closeSubpath();
        p.fillPath(path, blue);
        break;
    }
    case Glyph::First:
        p.drawLine(3, 3, 13, 3);
        p.drawLine(8, 5, 8, 14);
        p.drawLine(4, 9, 8, 5);
        p.drawLine(12, 9, 8, 5);
        break;
    case Glyph::More:
        p.drawLine(8, 2, 8, 12);
        p.drawLine(4, 8, 8, 12);
        p.drawLine(12, 8, 8, 12);
        p.drawLine(3, 14, 13, 14);
        break;
    case Glyph::Capture:
        p.drawRect(2, 2, 12, 12);
        p.drawRect(5, 2, 6, 4);
        p.drawRect(4, 9, 8, 5);
        break;
    case Glyph::Close:
        p.drawRect(4, 2, 8, 12);
        p.drawEllipse(QPoint(10, 8), 1, 1);
        break;
    case Glyph::Open:
        p.drawEllipse(QPoint(5, 6), 2, 2);
        p.drawEllipse(QPoint(11, 6), 2, 2);
        p.drawLine(2, 13, 14, 13);
        p.drawArc(2, 8, 6, 6, 0, 180 * 16);
        p.drawArc(8, 8, 6, 6, 0, 180 * 16);
        break;
    case Glyph::Agree:
        p.setPen(QPen(QColor(30, 140, 60), 2));
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 4);
        break;
    case Glyph::Disagree:
        p.setPen(QPen(QColor(190, 40, 30), 2));
        p.drawEllipse(QPoint(8, 8), 5, 5);
        p.drawLine(4, 12, 12, 4);
        break;
    case Glyph::People:
        p.drawEllipse(QPoint(8, 5), 3, 3);
        // The oval reaches down to y 19, outside the cell, but only its upper half is drawn, and
        // that ends at y 14.
        p.drawArc(2, 9, 12, 10, 0, 180 * 16);
        break;
    case Glyph::Menu:
        for (int y = 4; y <= 12; y += 4) {
            p.drawLine(3, y, 13, y);
        }
        break;
    case Glyph::Fax: // as on the text tool bar
        // Fax, Order, NextPicture and SavePicture hand over to list_strips with cell numbers 3,
        // 13, 2 and 16, so these pictures follow whatever that function draws for those numbers.
        list_strips::DrawTextToolbarCell(p, 3);
        break;
    case Glyph::Photo: // a camera
        p.drawRect(2, 5, 12, 9);
        p.drawRect(5, 3, 4, 2);
        // Set only after the two rectangles, so that the camera body stays an outline and just the
        // lens is filled.
        p.setBrush(blue);
        p.drawEllipse(QPoint(8, 9), 3, 3);
        p.setBrush(Qt::NoBrush);
        break;
    case Glyph::Order:
        list_strips::DrawTextToolbarCell(p, 13);
        break;
    case Glyph::NextPicture:
        list_strips::DrawTextToolbarCell(p, 2);
        break;
    case Glyph::Refresh: { // a circling arrow
        p.setPen(QPen(blue, 1.6));
        // The arc starts at 60 degrees and runs 270 degrees counter-clockwise to 330. The quarter
        // left open on the right makes room for the arrow head at its upper end.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(10, 1);
        head.lineTo(14, 4);
        head.lineTo(9, 6);
        head.closeSubpath();
        p.fillPath(head, blue);
        break;
    }
    case Glyph::SavePicture:
        list_strips::DrawTextToolbarCell(p, 16);
        break;
    case Glyph::Sing: { // a note
        p.setBrush(ink);
        p.drawEllipse(QRectF(3, 10, 5, 4));
        // The note head is filled and the brush dropped again; the stem then rises from its right
        // edge, and the thicker blue stroke forms the flag.
        p.setBrush(Qt::NoBrush);
        p.drawLine(8, 12, 8, 2);
        p.setPen(QPen(blue, 2));
        p.drawLine(8, 2, 13, 5);
        break;
    }
    case Glyph::Record: // a corner of a Go board with a black and a white stone
        p.fillRect(1, 1, 14, 14, QColor(225, 180, 100));
        // The lines fall at 3, 8 and 13 in both directions, so the stones at (3, 8) and (8, 8) sit
        // on crossings. The stones come after the grid in order to cover it.
        for (int at = 3; at <= 13; at += 5) {
            p.drawLine(at, 1, at, 14);
            p.drawLine(1, at, 14, at);
        }
        p.setBrush(ink);
        p.drawEllipse(QPoint(3, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(8, 8), 2, 2);
        p.setBrush(Qt::NoBrush);
        break;
    }
}

// Lays the glyphs side by side in list order on a transparent ground, so five glyphs give 80 x 16
// pixels. The list must not be empty, since a picture of width 0 is a null image that cannot be
// painted on.
QImage Strip(std::initializer_list<Glyph> glyphs) {
    QImage strip(kCell * static_cast<int>(glyphs.size()), kCell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    int x = 0;
    for (const Glyph glyph : glyphs) {
        // Saving and restoring around each glyph undoes both the shift and any pen or brush that
        // Draw leaves behind. Without it the shifts would add up, and the third glyph would land
        // at x 0 + 16 + 32 = 48 instead of 32.
        painter.save();
        painter.translate(x, 0);
        Draw(painter, glyph);
        painter.restore();
        x += kCell;
    }
    return strip;
}

} // namespace

// A glyph's place in the list fixes its cell, here as in the strips below: Go is number 4 counting
// from 0 and so starts at x 64. Inserting a glyph moves all those after it.
QImage RoomListStrip() {
    return Strip({Glyph::Open, Glyph::Apply, Glyph::Search, Glyph::Purpose, Glyph::Go, Glyph::First,
                  Glyph::More, Glyph::Capture, Glyph::Close});
}

QImage OpinionStrip() {
    return Strip({Glyph::View, Glyph::Previous, Glyph::Next, Glyph::Write, Glyph::Search, Glyph::Purpose,
                  Glyph::Reply, Glyph::Delete, Glyph::Go, Glyph::First, Glyph::More, Glyph::Capture,
                  Glyph::Close});
}

// Differs from OpinionStrip in having Apply in place of Write, and Agree and People in place of
// Purpose, Reply and Delete, so Go moves from cell 8 to cell 7.
QImage WaitingStrip() {
    return Strip({Glyph::View, Glyph::Previous, Glyph::Next, Glyph::Apply, Glyph::Search, Glyph::Agree,
                  Glyph::People, Glyph::Go, Glyph::First, Glyph::More, Glyph::Capture, Glyph::Close});
}

// Has Agree and Disagree where OpinionStrip has the single Purpose, which puts Reply and
// everything after it one cell further right: Reply starts at x 112 instead of 96.
QImage MultiBoardStrip() {
    return Strip({Glyph::View, Glyph::Previous, Glyph::Next, Glyph::Write, Glyph::Search, Glyph::Agree,
                  Glyph::Disagree, Glyph::Reply, Glyph::Delete, Glyph::Go, Glyph::First, Glyph::More,
                  Glyph::Capture, Glyph::Close});
}

QImage BoardMenuStrip() {
    return Strip({Glyph::Menu, Glyph::First, Glyph::More, Glyph::Capture, Glyph::Close});
}

// The only strip that uses Record, the one glyph here that fills nearly its whole cell with a
// ground colour of its own.
QImage ReviewStrip() {
    return Strip(
        {Glyph::Record, Glyph::Search, Glyph::Go, Glyph::First, Glyph::More, Glyph::Capture, Glyph::Close});
}

// Mixes two sources: Fax in cell 4 and Order in cell 6 come from list_strips, while Photo between
// them is drawn here.
QImage KeywordStrip() {
    return Strip({Glyph::View, Glyph::Search, Glyph::Delete, Glyph::Go, Glyph::Fax, Glyph::Photo,
                  Glyph::Order, Glyph::First, Glyph::More, Glyph::Capture, Glyph::Close});
}

QImage SongListStrip() {
    return Strip({Glyph::Sing, Glyph::More, Glyph::Capture, Glyph::Close});
}

// As wide as OpinionStrip, with 13 cells or 208 pixels, but in an order of its own, so the two
// cannot stand in for each other. Cells 3, 6 and 11 (NextPicture, Fax, SavePicture) come from
// list_strips.
QImage NewsStrip() {
    return Strip({Glyph::View, Glyph::Previous, Glyph::Next, Glyph::NextPicture, Glyph::Search, Glyph::Go,
                  Glyph::Fax, Glyph::First, Glyph::More, Glyph::Refresh, Glyph::Capture, Glyph::SavePicture,
                  Glyph::Close});
}

} // namespace forum_pictures
