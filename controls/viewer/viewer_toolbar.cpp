// viewer_toolbar.cpp: the picture window's tool bar, its button pictures and its mouse rules.
#include "controls/viewer/viewer_toolbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolButton>

namespace {

constexpr int kMargin = 2;

// The three button pictures, 16 x 16: a left and a right arrow, and a slide frame with a play mark.
QIcon ButtonIcon(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x4E, 0x8C));
    if (index == 0) {
        painter.drawPolygon(QPolygon({QPoint(11, 2), QPoint(3, 8), QPoint(11, 14)}));
    } else if (index == 1) {
        painter.drawPolygon(QPolygon({QPoint(5, 2), QPoint(13, 8), QPoint(5, 14)}));
    } else {
        painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(1, 2, 14, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xC8, 0x3C, 0x28));
        painter.drawPolygon(QPolygon({QPoint(6, 5), QPoint(11, 8), QPoint(6, 11)}));
    }
    return QIcon(pixmap);
}

} // namespace

CViewerToolBar::CViewerToolBar(QWidget* parent) : QWidget(parent) {
    static constexpr UINT kCommands[] = {ID_PREV_PICTURE, ID_NEXT_PICTURE, ID_SLIDE_SHOW};
    static constexpr const char* kTips[] = {"Previous Picture", "Next Picture", "Slide Show"};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = new QToolButton(this);
        button->setObjectName(QString::number(kCommands[i]));
        button->setAutoRaise(true);
        button->setIcon(ButtonIcon(i));
        button->setToolTip(QString::fromLatin1(kTips[i]));
        button->setCheckable(i == 2);
        button->setGeometry(ButtonRect(i));
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, command = kCommands[i]] {
            if (onCommand) {
                onCommand(command);
            }
        });
        m_buttons[i] = button;
    }
    setFixedHeight(kButtonHeight + 2 * kMargin);
}

QRect CViewerToolBar::ButtonRect(int index) const {
    return QRect(kMargin + index * kButtonWidth, kMargin, kButtonWidth, kButtonHeight);
}

bool CViewerToolBar::OnStepButton(const QPoint& point) const {
    return ButtonRect(0).contains(point) || ButtonRect(1).contains(point);
}

void CViewerToolBar::UpdateButtons(bool previous, bool next, bool slide, bool slideOn) {
    m_buttons[0]->setEnabled(previous);
    m_buttons[1]->setEnabled(next);
    m_buttons[2]->setEnabled(slide);
    m_buttons[2]->setChecked(slideOn);
}

bool CViewerToolBar::eventFilter(QObject* watched, QEvent* event) {
    // The slide button takes no double click: a second toggle would undo the first.
    if (watched == m_buttons[2] && event->type() == QEvent::MouseButtonDblClick) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CViewerToolBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !OnStepButton(event->position().toPoint()) && onCommand) {
        onCommand(ID_OPTION_DIALOG);
    }
    QWidget::mouseReleaseEvent(event);
}

void CViewerToolBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !OnStepButton(event->position().toPoint()) && onCommand) {
        onCommand(ID_OPTION_DIALOG);
    }
    if (event->button() == Qt::LeftButton && !OnStepButton(event->position().toPoint())) {
        return; // swallowed
    }
    QWidget::mouseDoubleClickEvent(event);
}
