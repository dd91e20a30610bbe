// text_edit.cpp: creating the connect dialog's password field, and its Enter key.
#include "client/shell/widgets/text_edit.h"

#include "client/shell/widgets/dialog_keys.h"

#include <QKeyEvent>

// Places the password field in its parent and handles its Enter key. Create leaves the field
// untouched when parent is null and otherwise shows it last; keyPressEvent consumes Enter, so the
// star field does not see it.
BOOL CTextEdit::Create(const QRect& rect, QWidget* parent, UINT id) {
    if (!parent) {
        return FALSE;
    }
    setParent(parent);
    setObjectName(QString::number(id));
    setGeometry(rect);
    setFocusPolicy(Qt::StrongFocus);
    if (auto* owner = dynamic_cast<MessageWindow*>(parent)) {
        SetOwner(owner->GetSafeHwnd());
    }
    show();
    return TRUE;
}

void CTextEdit::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(*event)) {
        PressDialogOk(*this);
        return;
    }
    CStarEdit::keyPressEvent(event);
}
