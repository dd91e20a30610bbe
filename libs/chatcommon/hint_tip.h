// hint_tip.h: CChatHintTip, the small yellow tip that the chat control's and the Go lobby's
// quick-phrase bars show below the cursor while it rests on one of their buttons: one line of
// CP949 text centred in a black one-pixel frame on pale yellow. It is a child of the owning window
// (the chat control or the lobby) and lets the mouse through to what lies below it.
#pragma once

#include <QFont>
#include <QPoint>
#include <QWidget>
#include <string>

namespace chatcommon {

class CChatHintTip : public QWidget {
public:
    // A child of window with the given id, painting text in paintFont.
    CChatHintTip(QWidget& window, int id, std::string text, const QFont& paintFont);
    // (average character width, line height) of a font: the tip is that width times the text's
    // length in bytes, and one line high.
    static std::pair<int, int> Measure(const QFont& font);
    // Sized with measureFont and shown, topmost, half a cursor height below the screen position.
    void ShowAt(QPoint screen, const QFont& measureFont);
    const std::string& Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
};

} // namespace chatcommon
