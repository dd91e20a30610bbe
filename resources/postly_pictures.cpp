// postly_pictures.cpp: the mail control module's pictures, drawn from the shared glyphs.
#include "postly_pictures.h"

#include "icons.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {

using icons::Glyph;

// Cells side by side on a key colour that the module treats as clear.
QImage KeyedStrip(const std::vector<Glyph>& glyphs, QSize cell, QColor key) {
    QImage strip(cell.width() * static_cast<int>(glyphs.size()), cell.height(), QImage::Format_RGB32);
    strip.fill(key);
    QPainter painter(&strip);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        icons::DrawGlyph(painter, glyphs[i],
                         QRectF(static_cast<qreal>(i) * cell.width(), 0, cell.width(), cell.height()));
    }
    return strip;
}

// A pointing hand, its finger's tip at (9, 1).
QImage HandCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(7, 1, 4.5, 14), 2, 2); // the finger
    hand.addRoundedRect(QRectF(5, 10, 15, 12), 3, 3); // the palm and folded fingers
    hand.addRoundedRect(QRectF(2, 12, 5, 6), 2, 2);   // the thumb
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
    return image;
}

} // namespace

std::vector<ModulePicture> PostlyPictures() {
    const QColor grey(192, 192, 192);
    return {
        // The list tool bar: view, reply, forward, search, refuse, download, delete, first list,
        // capture, close.
        {"BIN/res/POSTLY/bitmap-1.png",
         ToolBarStrip({Glyph::MailRead, Glyph::MailWrite, Glyph::Forward, Glyph::Search, Glyph::Stop,
                       Glyph::Archive, Glyph::Disconnect, Glyph::Top, Glyph::FileView, Glyph::Back},
                      {16, 16})},
        // The tabs of a mailbox: new, read, replied.
        {"BIN/res/POSTLY/bitmap-201.png",
         KeyedStrip({Glyph::Mail, Glyph::MailRead, Glyph::MailWrite}, {16, 15}, grey)},
        // The reading tool bar: previous, next, reply, forward, refuse, download, delete, capture, close.
        {"BIN/res/POSTLY/bitmap-202.png",
         ToolBarStrip({Glyph::Back, Glyph::Forward, Glyph::MailWrite, Glyph::Forward, Glyph::Stop,
                       Glyph::Archive, Glyph::Disconnect, Glyph::FileView, Glyph::Top},
                      {16, 16})},
        // The composer's tabs: plain letter, multimedia letter.
        {"BIN/res/POSTLY/bitmap-205.png", KeyedStrip({Glyph::MailWrite, Glyph::Web}, {16, 15}, grey)},
        // The letter list's rows: new, read, replied, marked for deletion.
        {"BIN/res/POSTLY/bitmap-263.png",
         KeyedStrip({Glyph::Mail, Glyph::MailRead, Glyph::MailWrite, Glyph::Stop}, {16, 15}, Qt::white)},
        // The reading view's attachment button.
        {"BIN/res/POSTLY/bitmap-226.png", KeyedStrip({Glyph::Archive}, {32, 32}, grey)},
        {"BIN/res/POSTLY/cursor-222.png", HandCursor()},
        // The composer's tool bar: send, find a letter, options, English name, special characters,
        // head and tail words, attach, save, close.
        {"BIN/res/POSTLY/bitmap-237.png",
         ToolBarStrip({Glyph::MailWrite, Glyph::FolderOpen, Glyph::Service, Glyph::MemberInfo, Glyph::Font,
                       Glyph::Memo, Glyph::Archive, Glyph::FileView, Glyph::Back},
                      {16, 16})},
        // The composer's address-book and file buttons.
        {"BIN/res/POSTLY/bitmap-213.png", KeyedStrip({Glyph::Buddy}, {16, 15}, grey)},
        {"BIN/res/POSTLY/bitmap-211.png", KeyedStrip({Glyph::FolderOpen}, {16, 15}, grey)},
        // The address book: ID rows, group rows, new, delete and change group.
        {"BIN/res/POSTLY/bitmap-101.png",
         KeyedStrip({Glyph::MemberInfo, Glyph::Buddy, Glyph::MemberInfo, Glyph::Buddy, Glyph::MemberInfo,
                     Glyph::Buddy, Glyph::MemberInfo, Glyph::Buddy, Glyph::MemberInfo, Glyph::Buddy},
                    {16, 16}, grey)},
        {"BIN/res/POSTLY/bitmap-102.png", KeyedStrip({Glyph::FolderClosed}, {16, 16}, grey)},
        {"BIN/res/POSTLY/bitmap-103.png", KeyedStrip({Glyph::FolderOpen}, {16, 16}, grey)},
        {"BIN/res/POSTLY/bitmap-104.png", KeyedStrip({Glyph::Stop}, {16, 16}, grey)},
        {"BIN/res/POSTLY/bitmap-105.png", KeyedStrip({Glyph::Memo}, {16, 16}, grey)},
    };
}

} // namespace pictures
