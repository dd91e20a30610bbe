// lobby_dialog.cpp: the lobby dialogs' common frame.
#include "controls/reriv/lobbydlgs/lobby_dialog.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace reriv {

// Gives the lobby's modeless dialogs a common base and an upper-case input filter. The filter asks
// on() at each edit, so the rule can change while a dialog is open. The base does not close itself
// on a close event: closeEvent refuses it and calls OnCloseBox, and commands reach the owner
// window through PostToLobby.
void TypeInUpperCase(QLineEdit& edit, std::function<bool()> on) {
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit, on = std::move(on)](const QString& text) {
        if (on() && text != text.toUpper()) {
            // setText moves the cursor to the end, so its place is saved and restored. It does not
            // emit textEdited, so this handler is not entered again.
            const int at = edit.cursorPosition();
            edit.setText(text.toUpper());
            edit.setCursorPosition(at);
        }
    });
}

CLobbyDialog::CLobbyDialog(CWaitRoomWnd& owner, int templateId, const char* caption, int width, int height)
    : QDialog(&owner, Qt::Dialog), owner_(owner),
      units_(listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), caption, width, height)) {
    setObjectName(QString::number(templateId));
    setModal(false);
}

void CLobbyDialog::PostToLobby(UINT command) {
    owner_.PostMessage(WM_COMMAND, command);
}

void CLobbyDialog::Activate() {
    raise();
    activateWindow();
}

QPushButton* CLobbyDialog::AddButton(int id, const char* text, int x, int y, int w, int h) {
    QPushButton* button = listwnd::AddButton(this, units_, id, text, x, y, w, h);
    // Enter reaches a button through its key subclass only.
    button->setAutoDefault(false);
    return button;
}

void CLobbyDialog::CentreOnLobby() {
    chatcommon::CenterOnOwner(*this);
}

void CLobbyDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    OnCloseBox();
}

} // namespace reriv
