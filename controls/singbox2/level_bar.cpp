// level_bar.cpp: the bar's position and painting.
#include "controls/singbox2/level_bar.h"

#include <QPainter>

namespace singbox2 {

// Keeps a position within a fixed range and paints it as a row of filled steps. The range and step
// count are set once here; SetPosition changes the position and repaints before it returns.
CLevelBar::CLevelBar(QWidget* parent, int id, const QRect& rect, int minimum, int maximum)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum),
      steps_(maximum - minimum + 1) {
    setObjectName(QString::number(id));
    setGeometry(rect);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CLevelBar::SetPosition(int p) {
    // An out-of-range value is refused, not clamped, and the old position stays.
    if (p == position_ || p < minimum_ || p > maximum_) {
        return false;
    }
    position_ = p;
    repaint();
    return true;
}

void CLevelBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(frame_);
    painter.setBrush(background_);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const double stepWidth = static_cast<double>(width()) / steps_;
    // The minimum itself fills one step: with a range of 0 to 10, position 0 fills 1 of 11 and
    // position 10 fills all.
    const int filled = position_ - minimum_ + 1;
    for (int i = 0; i < steps_; ++i) {
        const int left = static_cast<int>(i * stepWidth);
        const int right = static_cast<int>((i + 1) * stepWidth);
        if (i < filled) {
            // Leaves the left pixel column to the divider and the top and bottom rows to the
            // frame.
            painter.fillRect(QRect(left + 1, 1, right - left - 1, height() - 2), fill_);
        }
        if (i > 0) {
            painter.drawLine(left, 0, left, height() - 1);
        }
    }
}

} // namespace singbox2
