// hover_buttons.cpp: the quick-phrase bars' hover buttons and hints.
#include "chatcommon/hover_buttons.h"

#include <QAbstractButton>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace chatcommon {

namespace {

// Ties a hint's life to the pointer being on a button. Moves over the bar are tested against the
// button rectangles, while a button reports its own enter, move and leave events; both ways end in
// ShowHintOf, which captures the mouse and creates the hint. Leaving the button, or ReleaseHover,
// undoes both. At most one hint exists per bar, held in hint_.
bool Holds(const QWidget& widget, QPoint screen) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()).contains(screen);
}

} // namespace

CHoverBar::CHoverBar(QWidget& window, int hintId, FontMaker chatFont)
    : QWidget(&window), window_(window), hintId_(hintId), chatFont_(std::move(chatFont)) {
    // Without tracking, Qt delivers moves only while a mouse button is held down.
    setMouseTracking(true);
}

CHoverBar::~CHoverBar() {
    // The hint belongs to the window, so destroying the bar would not remove it.
    HideHint();
}

void CHoverBar::ShowHintAt(QPoint screen) {
    for (QAbstractButton* button : HoverButtons()) {
        if (button && Holds(*button, screen)) {
            ShowHintOf(*button, screen);
            return;
        }
    }
}

void CHoverBar::ShowHintOf(QAbstractButton& button, QPoint screen) {
    // The capture comes before the early return, so it passes to this button even when a hint is
    // already up.
    button.grabMouse();
    if (hint_) {
        return;
    }
    hint_ = new CChatHintTip(window_, hintId_, HintText(button.objectName().toInt()), chatFont_(9));
    hint_->ShowAt(screen, chatFont_(10));
}

void CHoverBar::HideHint() {
    // The pointer is null if the window has already destroyed the hint, and deleting null does
    // nothing.
    delete hint_.data();
    hint_ = nullptr;
}

void CHoverBar::ReleaseHover() {
    HideHint();
    // Releases whichever widget of the application holds the capture, not only a button of this
    // bar.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

void CHoverBar::mouseMoveEvent(QMouseEvent* event) {
    ShowHintAt(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

CHoverButton::CHoverButton(CHoverBar& bar, const QString& text) : QPushButton(text, &bar), bar_(bar) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

bool CHoverButton::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        bar_.ShowHintOf(*this, QCursor::pos());
        break;
    case QEvent::Leave:
        bar_.HideHint();
        releaseMouse();
        break;
    case QEvent::MouseMove: {
        const QPoint screen = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // While captured, the mouse reports here from outside the button too, so the position
        // tells whether it has left.
        if (rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            bar_.ShowHintOf(*this, screen);
        } else {
            bar_.HideHint();
            releaseMouse();
        }
        break;
    }
    default:
        break;
    }
    return QPushButton::event(event);
}

CHoverBitmapButton::CHoverBitmapButton(CHoverBar& bar, BitmapLoader load, int upBitmap, int downBitmap)
    : CHoverButton(bar, QString()), load_(load), up_(upBitmap), upPicture_(load(upBitmap)),
      downPicture_(downBitmap ? load(downBitmap) : QPixmap()), pressedHasOwn_(downBitmap != 0) {}

void CHoverBitmapButton::SetBitmap(int upBitmap) {
    up_ = upBitmap;
    upPicture_ = load_(upBitmap);
    update();
}

void CHoverBitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A pressed picture that was asked for but is null leads to the plain fill below, not to the
    // up picture.
    const QPixmap& picture = isDown() && pressedHasOwn_ ? downPicture_ : upPicture_;
    if (picture.isNull()) {
        painter.fillRect(rect(), palette().button());
        return;
    }
    painter.drawPixmap(rect(), picture);
}

} // namespace chatcommon
