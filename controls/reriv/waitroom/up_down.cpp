// up_down.cpp: the arrow pair, stacked over the control's height.
#include "controls/reriv/waitroom/up_down.h"

#include <QToolButton>
#include <algorithm>

namespace reriv {

// Two auto-repeating arrow buttons move a clamped position, and both go through Step with +1 or
// -1. Only Step reports a change; SetRange and SetPos adjust the position silently, so the dialog
// must refresh its edit itself after calling them.
CUpDown::CUpDown(QWidget* parent, int id)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    setObjectName(QString::number(id));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDown::SetRange(int low, int high) {
    // low must not exceed high, as std::clamp requires.
    low_ = low;
    high_ = high;
    pos_ = std::clamp(pos_, low_, high_);
}

void CUpDown::SetPos(int pos) {
    pos_ = std::clamp(pos, low_, high_);
}

void CUpDown::Step(int delta) {
    const int next = std::clamp(pos_ + delta, low_, high_);
    // At a limit nothing is reported: with range 0 to 100, position 100 and +1 clamps back to 100.
    if (next == pos_) {
        return;
    }
    pos_ = next;
    if (changed_) {
        changed_(pos_);
    }
}

void CUpDown::resizeEvent(QResizeEvent*) {
    // The lower button takes the odd pixel: height 21 gives 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace reriv
