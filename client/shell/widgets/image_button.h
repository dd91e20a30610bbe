// image_button.h: CImageButton, an owner-drawn push button of the connect dialog. The dialog draws it
// (its picture for the button's state); the button itself only adds its keys: Enter is its command,
// Tab moves on through the dialog.
#pragma once

#include "platform/core/wintypes.h"

#include <QPushButton>
#include <functional>

class CImageButton : public QPushButton {
public:
    // What the owner is asked to draw, as an owner-drawn button reports it.
    enum class DrawAction { kDrawEntire, kSelect, kFocus };
    struct DrawItem {
        UINT id = 0; // the button's control id
        DrawAction action = DrawAction::kDrawEntire;
        bool disabled = false;
        bool focused = false;
        bool selected = false; // pressed
    };
    using DrawHandler = std::function<void(QPainter&, const DrawItem&)>;

    explicit CImageButton(QWidget* parent = nullptr);

    // Makes the button a child of parent at rect, named by its id, and shows it.
    BOOL Create(const QRect& rect, QWidget* parent, UINT id);
    // The owner's drawing of the button; without one the button shows nothing.
    void SetDrawHandler(DrawHandler handler) { m_draw = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DrawHandler m_draw;
    // The change that asked for the next paint.
    DrawAction m_pending = DrawAction::kDrawEntire;
};
