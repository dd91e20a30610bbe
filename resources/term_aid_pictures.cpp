// term_aid_pictures.cpp: the macro bar's key button and the smart mouse's hand (term_aid_pictures.h).
#include "term_aid_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace term_aid_pictures {
namespace {

// Pairs each output path with a callable that paints the picture, so nothing is drawn until a
// caller takes an entry from All and runs its function. The four button entries share KeyButton,
// which turns the state into edge colours, an offset, an ink and a focus ring, while the cursor
// entry uses HandCursor. Every call starts from a fresh image and no state is shared, so the
// entries can be run in any order.
enum class KeyState { Up, Down, Focused, Disabled };

// A key cap with a small keyboard on it: raised when up, sunken when down, a dotted ring when it
// has the focus, grey when disabled.
QImage KeyButton(KeyState state) {
    constexpr int kSize = 22;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    const bool down = state == KeyState::Down;
    // Swapping the two edge colours is what makes the cap look pressed. Focused and Disabled keep
    // the raised edges.
    const QColor light = down ? QColor(128, 128, 128) : Qt::white;
    const QColor dark = down ? Qt::white : QColor(128, 128, 128);
    p.setPen(light);
    p.drawLine(0, 0, kSize - 2, 0);
    p.drawLine(0, 0, 0, kSize - 2);
    p.setPen(dark);
    p.drawLine(kSize - 1, 0, kSize - 1, kSize - 1);
    p.drawLine(0, kSize - 1, kSize - 1, kSize - 1);
    const int shift = down ? 1 : 0;
    const QColor ink = state == KeyState::Disabled ? QColor(140, 140, 140) : QColor(30, 30, 120);
    p.setPen(ink);
    p.setBrush(state == KeyState::Disabled ? QColor(210, 210, 210) : QColor(250, 240, 190));
    p.drawRect(4 + shift, 6 + shift, 13, 9);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Keys start at x 6, 9, 12 and 15, two pixels wide with a one-pixel gap. Adding shift
            // moves them together with the outline.
            p.fillRect(6 + shift + col * 3, 8 + shift + row * 3, 2, 2, ink);
        }
    }
    // The ring is drawn last with the brush cleared, as the brush still set from the keyboard
    // would fill the rectangle and hide it.
    if (state == KeyState::Focused) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(2, 2, kSize - 5, kSize - 5);
    }
    return image;
}

// A pointing hand, its fingertip at (9, 1).
QImage HandCursor() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(8, 1);
    hand.lineTo(11, 1);
    hand.lineTo(11, 10);
    hand.lineTo(19, 11);
    hand.lineTo(19, 21);
    hand.lineTo(16, 26);
    hand.lineTo(8, 26);
    hand.lineTo(3, 16);
    hand.lineTo(8, 15);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 230, 200));
    p.drawPath(hand);
    p.drawLine(QPointF(14, 11), QPointF(14, 16));
    p.drawLine(QPointF(17, 12), QPointF(17, 17));
    return image;
}

} // namespace

std::vector<std::pair<QString, std::function<QImage()>>> All() {
    const QString folder = QStringLiteral("BIN/res/TERM/");
    return {
        {folder + "bitmap-SETKEYU.png", [] { return KeyButton(KeyState::Up); }},
        {folder + "bitmap-SETKEYD.png", [] { return KeyButton(KeyState::Down); }},
        {folder + "bitmap-SETKEYF.png", [] { return KeyButton(KeyState::Focused); }},
        {folder + "bitmap-SETKEYX.png", [] { return KeyButton(KeyState::Disabled); }},
        {folder + "cursor-143.png", HandCursor},
    };
}

} // namespace term_aid_pictures
