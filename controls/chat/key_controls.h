// key_controls.h: Enter, Esc and Tab in the chat control's modeless dialogs, which the dialog
// manager's own handling does not reach inside the control. Each dialog attaches CKeyEdit to its
// edit fields, CKeyButton to its buttons, radio buttons and check boxes and CKeyStatic to some
// static texts; a per-dialog key table decides whether a key confirms (OK), cancels, moves the
// focus, closes the dialog, is swallowed, or takes its default handling.
#pragma once

#include <QObject>

class QWidget;

// What the key subclasses call on their dialog.
class CKeyDialog {
public:
    virtual ~CKeyDialog() = default;
    virtual void OnOK() = 0;
    virtual void OnCancel() = 0;
    // Moves the focus to the dialog's next field.
    virtual void OnFocusStep() {}
    // Closes the dialog (the start notice's Esc).
    virtual void OnCloseDialog() {}
};

enum class KeyAction { Default, Swallow, OK, Cancel, FocusStep, Close };
enum class KeyControl { Edit, Button, Static };
enum class DialogKey { Enter, Escape, Tab };

// The action of a key in a control of dialog template dialogId; Default for a dialog without a
// table and for keys other than Enter, Esc and Tab.
KeyAction DialogKeyAction(int dialogId, KeyControl control, DialogKey key);

class CKeyControl : public QObject {
public:
    // Attaches to widget, which the dialog owns; the object goes with the widget.
    CKeyControl(CKeyDialog& owner, int dialogId, KeyControl kind, QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    CKeyDialog& owner_;
    int dialogId_;
    KeyControl kind_;
};

class CKeyEdit : public CKeyControl {
public:
    // With noBlank set the blank key is refused.
    CKeyEdit(CKeyDialog& owner, int dialogId, bool noBlank, QWidget& edit);
    void SetNoBlank(bool noBlank) { noBlank_ = noBlank; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool noBlank_;
};

class CKeyButton : public CKeyControl {
public:
    CKeyButton(CKeyDialog& owner, int dialogId, QWidget& button)
        : CKeyControl(owner, dialogId, KeyControl::Button, button) {}
};

class CKeyStatic : public CKeyControl {
public:
    CKeyStatic(CKeyDialog& owner, int dialogId, QWidget& text)
        : CKeyControl(owner, dialogId, KeyControl::Static, text) {}
};
