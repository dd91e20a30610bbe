// hover_buttons.h: the hover machinery of the quick-phrase bars of the chat control and the Go lobby.
// CHoverBar is the bar: while the mouse rests on one of its buttons the button captures the mouse
// (so that it learns when the mouse leaves) and the bar shows the button's hint, a CChatHintTip
// child of the owning window, until the mouse leaves the button or a button is pressed.
// CHoverButton is a text button of such a bar, CHoverBitmapButton an owner-drawn picture button
// with an up and a pressed picture. Hint texts are CP949.
#pragma once

#include "chatcommon/hint_tip.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;

namespace chatcommon {

class CHoverBar : public QWidget {
public:
    // The chat font of the owning window at a size in points.
    using FontMaker = std::function<QFont(int points)>;
    // A child of window; its hints are children of window with hintId, measured in the 10-point
    // and painted in the 9-point chat font.
    CHoverBar(QWidget& window, int hintId, FontMaker chatFont);
    ~CHoverBar() override;

    // The first of HoverButtons() whose rectangle holds the screen position is hovered (see
    // ShowHintOf); nothing outside the buttons.
    void ShowHintAt(QPoint screen);
    // The button captures the mouse and, unless a hint is shown already, its hint shows below the
    // screen position.
    void ShowHintOf(QAbstractButton& button, QPoint screen);
    void HideHint();
    // Hides the hint and releases the mouse capture: the first step of every button command.
    void ReleaseHover();
    CChatHintTip* Hint() const { return hint_; }
    // The hint text of button id (its object name).
    virtual std::string HintText(int id) const = 0;

protected:
    // The bar's buttons in the order the cursor is tested against them.
    virtual std::vector<QAbstractButton*> HoverButtons() const = 0;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget& window_;
    int hintId_;
    FontMaker chatFont_;
    // The hint is the window's child, so the window may destroy it before the bar.
    QPointer<CChatHintTip> hint_;
};

class CHoverButton : public QPushButton {
public:
    CHoverButton(CHoverBar& bar, const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    CHoverBar& bar_;
};

class CHoverBitmapButton : public CHoverButton {
public:
    // The module's picture of an id (a null picture when it has none).
    using BitmapLoader = QPixmap (*)(int id);
    // downBitmap 0: the up picture also while pressed.
    CHoverBitmapButton(CHoverBar& bar, BitmapLoader load, int upBitmap, int downBitmap);
    void SetBitmap(int upBitmap);
    int Bitmap() const { return up_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BitmapLoader load_;
    int up_;
    // Loaded once: the buttons repaint on every hover and press.
    QPixmap upPicture_;
    QPixmap downPicture_;
    bool pressedHasOwn_;
};

} // namespace chatcommon
