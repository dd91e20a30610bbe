// go_combo_box.cpp: the Go box's command and its completion from the Go-name list.
#include "client/shell/toolbars/go_combo_box.h"

#include "client/shell/go/go_name_list.h"
#include "client/shell/toolbars/toolbar_ids.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>

// The object name is what Create looks up to confirm that the edit part exists.
CGoEdit::CGoEdit(QWidget* parent, CGoComboBox& box) : QLineEdit(parent), m_box(box) {
    setObjectName(QString::number(IDC_GOBOX_EDIT));
}

void CGoEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The command is posted, not sent, so the edit finishes with this key before the owner
        // acts on it.
        m_box.PostGoCommand();
    }
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here: the combo box would hand it back to the edit a second time.
        event->accept();
        return;
    }
    // The base class has already inserted the character, so Complete sees the new text. Backspace
    // is left out because completing again would restore what was just deleted.
    if (!event->text().isEmpty() && event->text().front().isPrint() && event->key() != Qt::Key_Backspace) {
        Complete();
    }
}

void CGoEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_box.PostGoCommand();
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void CGoEdit::Complete() {
    const QString shown = text();
    // With the cursor inside the text and nothing selected, the member is editing the middle, and
    // appending a rest would get in the way.
    if (!hasSelectedText() && cursorPosition() != shown.size()) {
        return;
    }
    const CGoNameList* names = m_box.GetGoNameList();
    const std::string typed = platform::ToCp949(shown);
    std::string name;
    // A result of 0 is taken as a match. The length check keeps substr below from throwing on a
    // name shorter than the typed text.
    if (!names || names->Complete(typed, &name) != 0 || name.size() < typed.size()) {
        return;
    }
    // The cut is made in CP949 bytes, where a Hangul syllable takes two, so typed.size() is used
    // and not shown.size(). With "ne" typed and "news" found, "ws" is appended and selected from
    // position 2, and the next key typed replaces it.
    const QString rest = platform::FromCp949(name.substr(typed.size()));
    setText(shown + rest);
    setSelection(static_cast<int>(shown.size()), static_cast<int>(rest.size()));
}

CGoComboBox::CGoComboBox() {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setLineEdit(new CGoEdit(this, *this));
    // Completion is the Go-name list's, not the list items'.
    setCompleter(nullptr);
}

// Must run before a command can be posted, since it sets the owner that PostGoCommand addresses.
BOOL CGoComboBox::Create(QWidget* parent, HWND owner) {
    setParent(parent);
    setObjectName(QString::number(IDC_GOBOX));
    setFocusPolicy(Qt::StrongFocus);
    m_hOwner = owner;
    resize(kCreateSize.width(), sizeHint().height());
    // Turns the drop-down height into a number of items: 300 pixels with a 15-pixel font give 20.
    // The max avoids a division by zero.
    setMaxVisibleItems(kCreateSize.height() / std::max(1, fontMetrics().height()));
    return findChild<CGoEdit*>(QString::number(IDC_GOBOX_EDIT)) != nullptr;
}

std::string CGoComboBox::GetText() const {
    return platform::ToCp949(currentText());
}

void CGoComboBox::SetText(const std::string& text) {
    setEditText(platform::FromCp949(text));
}

int CGoComboBox::GetClientHeight() const {
    return sizeHint().height();
}

void CGoComboBox::PostGoCommand() {
    ::PostMessage(m_hOwner, WM_COMMAND, MAKELONG(static_cast<WORD>(IDC_GOBOX), 0),
                  static_cast<LPARAM>(GetSafeHwnd().Id()));
}
