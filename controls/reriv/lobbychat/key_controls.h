// key_controls.h: Enter, Esc, Tab and Space in the Go lobby's modeless dialogs, which the dialog
// manager's own handling does not reach inside the control. Each dialog attaches CKeyEdit to its
// edits and CKeyButton to its buttons with a kind number; one table gives, per kind, what each key
// does on an edit and on a button: confirm (OK), cancel, the dialog's own Tab or Space handler,
// a close command to the lobby, the edit toggle, nothing, or the default handling. These are the Go
// module's own classes (namespace reriv): the chat control's key subclasses behave otherwise.
#pragma once

#include "platform/core/wintypes.h"

#include <QObject>

class QWidget;

namespace reriv {

// What the key subclasses call on their dialog.
class CKeyDialog {
public:
    virtual ~CKeyDialog() = default;
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    // Moves the focus to the dialog's next field.
    virtual void OnTabKey() {}
    // Checks the focused radio button and records the choice.
    virtual void OnSpaceKey() {}
    // Moves the focus between the dialog's two edits.
    virtual void OnToggleEdits() {}
    // A key other than Enter, Esc, Tab and Space, after its default handling.
    virtual void OnKeyFilter(int) {}
    // Posts a close command to the lobby window.
    virtual void PostToLobby(UINT) {}
};

enum class KeyAction { Default, Ignore, OK, Cancel, Own, Toggle, CloseHelp, CloseProfile };
enum class LobbyKey { Enter, Escape, Tab, Space, Other };

// The action of key on an edit or a button of kind.
KeyAction EditKeyAction(int kind, LobbyKey key);
KeyAction ButtonKeyAction(int kind, LobbyKey key);
LobbyKey KeyOf(int qtKey);

class CKeyControl : public QObject {
public:
    // Attaches to widget, which the dialog owns; the object goes with the widget.
    CKeyControl(CKeyDialog& owner, int kind, bool button, QWidget& widget);
    int Kind() const { return kind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Apply(KeyAction action, LobbyKey key);

    CKeyDialog& owner_;
    int kind_;
    bool button_;
};

class CKeyEdit : public CKeyControl {
public:
    CKeyEdit(CKeyDialog& owner, int kind, QWidget& edit) : CKeyControl(owner, kind, false, edit) {}
};

class CKeyButton : public CKeyControl {
public:
    CKeyButton(CKeyDialog& owner, int kind, QWidget& button) : CKeyControl(owner, kind, true, button) {}
};

} // namespace reriv
