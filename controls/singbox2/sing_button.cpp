// sing_button.cpp: painting and the command.
#include "controls/singbox2/sing_button.h"

#include <QPainter>

namespace singbox2 {

// A button drawn from two pictures, which posts its id to the dialog as WM_COMMAND when clicked.
// The up picture's size, when there is one, overrides that of rect, and a click leaves the
// keyboard focus where it was.
CSingButton::CSingButton(QWidget* parent, HWND dialog, int id, const QRect& rect, const QImage& up,
                         const QImage& down)
    : QAbstractButton(parent), id_(id), up_(up), down_(down) {
    setObjectName(QString::number(id));
    setFocusPolicy(Qt::NoFocus);
    const QSize size = up.isNull() ? rect.size() : up.size();
    setGeometry(QRect(rect.topLeft(), size));
    connect(this, &QAbstractButton::clicked, [dialog, id] { ::PostMessage(dialog, WM_COMMAND, id, 0); });
}

void CSingButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = isDown() ? down_ : up_;
    if (picture.isNull()) {
        painter.fillRect(rect(), isDown() ? Qt::darkGray : Qt::lightGray);
        painter.setPen(Qt::black);
        // The outline reaches one pixel past the given size, so a 40-pixel width is passed as 39.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    painter.drawImage(0, 0, picture);
}

} // namespace singbox2
