// image_button.cpp: the button's keys and the owner's drawing of it.
#include "client/shell/widgets/image_button.h"

#include "client/shell/widgets/child_control.h"
#include "client/shell/widgets/dialog_keys.h"

#include <QKeyEvent>
#include <QPainter>

CImageButton::CImageButton(QWidget* parent) : QPushButton(parent) {
    // Inside a QDialog push buttons are auto-default unless this is turned off, and the dialog
    // could then make this one its default button.
    setAutoDefault(false);
}

BOOL CImageButton::Create(const QRect& rect, QWidget* parent, UINT id) {
    return CreateChildControl(*this, rect, parent, id);
}

void CImageButton::paintEvent(QPaintEvent*) {
    DrawItem item;
    // The id comes back from the object name that Create sets; a name that is not a number gives
    // 0.
    item.id = objectName().toUInt();
    item.action = m_pending;
    item.disabled = !isEnabled();
    item.focused = hasFocus();
    item.selected = isDown();
    // Reset after each paint, so one that no focus or mouse change asked for reports a full draw.
    m_pending = DrawAction::kDrawEntire;
    if (m_draw) {
        QPainter painter(this);
        m_draw(painter, item);
    }
}

void CImageButton::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        // click() does nothing on a disabled button.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CImageButton::focusInEvent(QFocusEvent* event) {
    m_pending = DrawAction::kFocus;
    QPushButton::focusInEvent(event);
    update();
}

void CImageButton::focusOutEvent(QFocusEvent* event) {
    m_pending = DrawAction::kFocus;
    QPushButton::focusOutEvent(event);
    update();
}

void CImageButton::mousePressEvent(QMouseEvent* event) {
    // Set before the base call, which can repaint at once.
    m_pending = DrawAction::kSelect;
    QPushButton::mousePressEvent(event);
}

void CImageButton::mouseReleaseEvent(QMouseEvent* event) {
    m_pending = DrawAction::kSelect;
    QPushButton::mouseReleaseEvent(event);
}
