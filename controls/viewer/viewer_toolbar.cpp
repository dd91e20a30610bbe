// viewer_toolbar.cpp: the picture window's tool bar, its button pictures and its mouse rules.
#include "controls/viewer/viewer_toolbar.h"

#include <QMouseEvent>
#include <QToolButton>

namespace {

// Lays three buttons side by side on a plain widget and turns their clicks into command ids for
// onCommand. The index 0, 1 or 2 ties together a button's command, tip, picture, place and slot in
// m_buttons, so the tables must keep one order. The constructor fills m_buttons before anything
// else uses it, because LoadPictures and UpdateButtons take the pointers unchecked. The mouse
// rules test points with the same ButtonRect that placed the buttons.
constexpr int kMargin = 2;
constexpr int kPicture = 16;

} // namespace

CViewerToolBar::CViewerToolBar(QWidget* parent) : QWidget(parent) {
    static constexpr UINT kCommands[] = {ID_PREV_PICTURE, ID_NEXT_PICTURE, ID_SLIDE_SHOW};
    static constexpr const char* kTips[] = {"Previous Picture", "Next Picture", "Slide Show"};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = new QToolButton(this);
        button->setObjectName(QString::number(kCommands[i]));
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(kTips[i]));
        button->setCheckable(i == 2);
        button->setGeometry(ButtonRect(i));
        button->installEventFilter(this);
        // The command is copied into the lambda because i is gone by the time of a click.
        // onCommand is tested at the click, so the owner may set it after construction.
        connect(button, &QToolButton::clicked, this, [this, command = kCommands[i]] {
            if (onCommand) {
                onCommand(command);
            }
        });
        m_buttons[i] = button;
    }
    setFixedHeight(kButtonHeight + 2 * kMargin);
    LoadPictures(QString());
}

void CViewerToolBar::LoadPictures(const QString& stripPath) {
    static constexpr const char* kTexts[] = {"<", ">", "S"};
    const QImage strip = stripPath.isEmpty() ? QImage() : QImage(stripPath);
    for (int i = 0; i < 3; ++i) {
        // The strip must measure at least 48 x 16; a file that fails to load gives a null image of
        // width 0 and falls back to the texts.
        if (strip.width() >= 3 * kPicture && strip.height() >= kPicture) {
            m_buttons[i]->setIcon(QIcon(QPixmap::fromImage(strip.copy(i * kPicture, 0, kPicture, kPicture))));
            m_buttons[i]->setText(QString());
        } else {
            m_buttons[i]->setIcon(QIcon());
            m_buttons[i]->setText(QString::fromLatin1(kTexts[i]));
        }
    }
}

QRect CViewerToolBar::ButtonRect(int index) const {
    // Button 2 starts at x = 2 + 2 * 24 = 50.
    return QRect(kMargin + index * kButtonWidth, kMargin, kButtonWidth, kButtonHeight);
}

bool CViewerToolBar::OnStepButton(const QPoint& point) const {
    return ButtonRect(0).contains(point) || ButtonRect(1).contains(point);
}

void CViewerToolBar::UpdateButtons(bool previous, bool next, bool slide, bool slideOn) {
    m_buttons[0]->setEnabled(previous);
    m_buttons[1]->setEnabled(next);
    m_buttons[2]->setEnabled(slide);
    // setChecked does not emit clicked, so showing the state sends no command.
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
    // QToolButton ignores the right button, so a right click on the slide button travels up to
    // this parent and counts here too.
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
