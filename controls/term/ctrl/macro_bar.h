// macro_bar.h: CMacroBar, the dialog bar 10114 under the terminal: the key button 32775 at its left
// (owner-drawn from the pictures "SETKEYU", "SETKEYD", "SETKEYF", "SETKEYX"), which opens the
// settings sheet, and the ten macro buttons 30781-30790 captioned with the macros' names. Every
// button sends its command to the frame. The buttons are laid out in one row over the bar's width.
#pragma once

#include "platform/core/wintypes.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <array>
#include <functional>

class QPushButton;

// The key button: a bitmap button with its up, down, focused and disabled pictures.
class CSetKeyButton : public QAbstractButton {
public:
    explicit CSetKeyButton(QWidget* parent);
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QPixmap, 4> pictures_; // up, down, focused, disabled
};

class CMacroBar : public QFrame {
public:
    static constexpr int kMacros = 10;

    CMacroBar(QWidget* parent, std::function<void(UINT)> command);
    // Each button n takes the name of macro n as its caption (no caption for an empty name).
    void LoadCaptions();
    QPushButton* MacroButton(int n) const { return buttons_[n - 1]; }
    CSetKeyButton* KeyButton() const { return keyButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(UINT)> command_;
    CSetKeyButton* keyButton_;
    std::array<QPushButton*, kMacros> buttons_{};
};
