// lobby_dialog.h: CLobbyDialog, what the Go lobby's modeless lookup, search and settings dialogs
// share: the waiting-room window that owns them, their layout in dialog units of 9-point "굴림",
// the key subclasses' calls, and the close box, which each dialog turns into its own close command
// to the lobby. A dialog never destroys itself and never sends a request.
#pragma once

#include "controls/reriv/lobbychat/key_controls.h"
#include "veskutil/dialogunits.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace reriv {

class CWaitRoomWnd;

// What is typed into edit is turned to upper case while on() holds (member IDs).
void TypeInUpperCase(QLineEdit& edit, std::function<bool()> on);

class CLobbyDialog : public QDialog, public CKeyDialog {
public:
    CLobbyDialog(CWaitRoomWnd& owner, int templateId, const char* caption, int width, int height);

    CWaitRoomWnd& Owner() const { return owner_; }
    // Posts a command (WM_COMMAND) to the lobby window.
    void PostToLobby(UINT command) override;
    void OnOK() override {}
    void OnCancel() override {}
    // Brings the dialog to the front.
    void Activate();

protected:
    const DialogUnits& Units() const { return units_; }
    QPushButton* AddButton(int id, const char* text, int x, int y, int w, int h);
    // Centres the dialog over the lobby window.
    void CentreOnLobby();
    virtual void OnCloseBox() = 0;
    void closeEvent(QCloseEvent* event) override;
    // Esc reaches the dialog only through its key subclasses.
    void reject() override {}

private:
    CWaitRoomWnd& owner_;
    DialogUnits units_;
};

} // namespace reriv
