// historycombobox.cpp: the history box's field keys, passed on to the dialog as posted messages.
#include "listwnd/historycombobox.h"

#include "listwnd/listwnd_messages.h"
#include "listwnd/owner_link.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QLineEdit>

// Catches Enter and Escape in the edit field and relays them to the owner in two steps. AttachEdit
// installs the event filter, and without that call the keys keep their normal Qt behaviour. The
// filter swallows the key and posts WM_FINDCOMMAND to this box itself, whose WindowProc passes the
// message on unchanged. The text methods convert between CP949 and Qt strings at the border.
CHistoryComboBox::CHistoryComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxCount(64);
}

// The filter sits on the line edit that exists now; if the box is given another one, this has to
// be called again.
int CHistoryComboBox::AttachEdit() {
    QLineEdit* edit = lineEdit();
    if (!edit) {
        return -1;
    }
    edit->setObjectName(QString::number(kEditId));
    edit->installEventFilter(this);
    return 0;
}

std::string CHistoryComboBox::Item(int index) const {
    return platform::ToCp949(itemText(index));
}

// At the limit of 64 items, inserting at the front makes Qt drop the last entry, so the oldest
// text falls out if new ones go in at 0.
void CHistoryComboBox::InsertItem(int index, const std::string& text) {
    insertItem(index, platform::FromCp949(text));
}

std::string CHistoryComboBox::Text() const {
    return platform::ToCp949(currentText());
}

void CHistoryComboBox::SetText(const std::string& text) {
    setEditText(platform::FromCp949(text));
}

bool CHistoryComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Posting lets the key event finish before the dialog acts. Returning true keeps the
            // key from the box and from the dialog, where Enter could also press the default
            // button.
            PostMessage(WM_FINDCOMMAND, 1, 2);
            return true;
        }
        if (key == Qt::Key_Escape) {
            PostMessage(WM_FINDCOMMAND, 2, 2);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

LRESULT CHistoryComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_FINDCOMMAND) {
        listwnd::PostToOwner(this, msg, wParam, lParam);
    }
    return 0;
}
