// memo_icons.cpp: drawing the memo control's icons.
#include "controls/memo/memo_icons.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_settings.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QColor FromRef(memo::COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A small face: the sender icons.
void Face(QPainter& p, QColor colour) {
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(colour);
    p.drawEllipse(QRectF(4, 2, 24, 24));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 9, 4, 5));
    p.drawEllipse(QRectF(18, 9, 4, 5));
    p.setPen(QPen(Qt::white, 2));
    p.drawArc(QRectF(10, 12, 12, 9), 200 * 16, 140 * 16);
}

void Letter(QPainter& p, QColor back, const QString& text, QColor fore = Qt::white) {
    p.setPen(QPen(back.darker(150), 1));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    p.setPen(fore);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(text.size() > 2 ? 11 : 16);
    p.setFont(font);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, text);
}

QPixmap Draw(int resource) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (resource >= memoid::kIconFirstSlot && resource < memoid::kIconFirstSlot + 12) {
        Face(p,
             FromRef(memo::kDefaultSlotColours[static_cast<std::size_t>(resource - memoid::kIconFirstSlot)]));
        return pixmap;
    }
    switch (resource) {
    case memoid::kIconOwn:
        Face(p, QColor(40, 40, 40));
        break;
    case memoid::kIconOther:
        Face(p, FromRef(memo::kDefaultOtherColour));
        break;
    case memoid::kIconNoticeA: // the ticker's lit letter and the transfer board's mark
        Letter(p, QColor(230, 120, 0), "M");
        break;
    case memoid::kIconTickerOff:
        Letter(p, QColor(170, 170, 170), "M");
        break;
    case memoid::kIconNoteKind1: // connected
        Face(p, QColor(0, 160, 60));
        break;
    case memoid::kIconNoteKind2: // left
        Face(p, QColor(150, 150, 150));
        break;
    case memoid::kIconNote:
        Letter(p, QColor(30, 90, 200), "i");
        break;
    case memoid::kIconWait: {
        p.setPen(QPen(QColor(120, 70, 0), 2));
        p.setBrush(QColor(250, 220, 120));
        QPainterPath glass;
        glass.moveTo(8, 3);
        glass.lineTo(24, 3);
        glass.lineTo(16, 16);
        glass.lineTo(24, 29);
        glass.lineTo(8, 29);
        glass.lineTo(16, 16);
        glass.closeSubpath();
        p.drawPath(glass);
        break;
    }
    case 301:
        Letter(p, QColor(60, 130, 60), "+");
        break;
    case 302:
        Letter(p, QColor(60, 130, 60), "++");
        break;
    case 303:
        Letter(p, QColor(170, 50, 50), "-");
        break;
    case 304:
        Letter(p, QColor(40, 90, 170), "1:1");
        break;
    case 305:
        Letter(p, QColor(40, 90, 170), "\u2192");
        break;
    case memoid::kIconToIdList:
        Letter(p, QColor(100, 100, 160), "m");
        break;
    case memoid::kIconToMemo:
        Letter(p, QColor(100, 100, 160), "ID");
        break;
    case memoid::kIconRefused:
        Letter(p, QColor(190, 40, 40), "X");
        break;
    case memoid::kIconAllowed:
        Letter(p, QColor(40, 150, 70), "O");
        break;
    default:
        Letter(p, QColor(120, 120, 120), "?");
        break;
    }
    return pixmap;
}

} // namespace

QIcon MemoIcon(int resource) {
    // Drawn each time: a cache would outlive the module, whose code draws them.
    return QIcon(Draw(resource));
}
