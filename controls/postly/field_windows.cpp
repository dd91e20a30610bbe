// field_windows.cpp: the composer fields' focus notices and the buttons' tool tips.
#include "controls/postly/field_windows.h"

#include "controls/postly/mail_list_variants.h"
#include "controls/postly/postly_texts.h"
#include "listwnd/owner_link.h"
#include "platform/core/messages.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>

namespace {

constexpr int kComboEditId = 1001;

// The window a field's notices go to: the combo box's parent for its edit, else the field's parent.
QWidget* NoticeTarget(QWidget* field) {
    QWidget* parent = field->parentWidget();
    if (auto* combo = qobject_cast<QComboBox*>(parent)) {
        return combo;
    }
    return field;
}

void PostFieldFocus(QWidget* field, int number, LPARAM lParam) {
    QWidget* target = NoticeTarget(field);
    if (target != field) {
        // The combo box passes its edit's notice on to its own parent as field 1.
        listwnd::PostToOwner(target, WM_FIELDFOCUS, 1, lParam);
        return;
    }
    listwnd::PostToOwner(field, WM_FIELDFOCUS, static_cast<WPARAM>(number), lParam);
}

} // namespace

CFieldEdit::CFieldEdit(QWidget* parent) : QLineEdit(parent) {}

void CFieldEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
        PostFieldFocus(this, m_nField, 0);
    }
    QLineEdit::keyPressEvent(event);
}

void CFieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    PostFieldFocus(this, m_nField, -1);
}

bool CFieldEdit::focusNextPrevChild(bool) {
    // The composer moves the focus on its notice.
    return false;
}

CFieldComboBox::CFieldComboBox(QWidget* parent) : QComboBox(parent), m_pEdit(new CFieldEdit(this)) {
    setEditable(true);
    m_pEdit->setObjectName(QString::number(kComboEditId));
    m_pEdit->SetFieldNumber(1);
    setLineEdit(m_pEdit);
}

CTipButton::CTipButton(int stringId, QWidget* parent) : QPushButton(parent) {
    setToolTip(platform::FromCp949(stringId == 201 ? postly::kAddressTip : postly::kFileTip));
}
