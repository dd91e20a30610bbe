// key_controls.cpp: the lobby's kind-by-key grid and the filters that apply it.
#include "controls/reriv/lobbychat/key_controls.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QWidget>

namespace reriv {

namespace {

using A = KeyAction;

// One row per kind: edit Enter, Esc, Tab; button Enter, Esc, Tab, Space. A kind subclasses only
// some controls; the others' cells are never asked. Kinds without a row ignore Enter, Esc and
// Tab and give Space its default handling.
struct KeyRow {
    // RowOf searches by this number. The grid fills the fields by position, so their order must
    // match its columns; swapping two of them would compile and silently exchange keys.
    int kind;
    A editEnter, editEscape, editTab;
    A buttonEnter, buttonEscape, buttonTab, buttonSpace;
};

// clang-format off
constexpr KeyRow kGrid[] = {
    {3,  A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::Ignore,       A::Ignore, A::Default},
    {4,  A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::OK,           A::Ignore, A::Default},
    {5,  A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::Ignore,       A::Ignore, A::Default},
    {6,  A::OK,     A::Cancel, A::Ignore,       A::Ignore, A::Cancel,       A::Ignore, A::Default},
    {9,  A::OK,     A::Cancel, A::Own,          A::OK,     A::Cancel,       A::Own,    A::Own},
    {10, A::OK,     A::Cancel, A::Own,          A::OK,     A::Cancel,       A::Own,    A::Own},
    {11, A::OK,     A::Cancel, A::Ignore,       A::Ignore, A::Cancel,       A::Ignore, A::Default},
    {12, A::OK,     A::Cancel, A::Ignore,       A::Ignore, A::Cancel,       A::Ignore, A::Default},
    {19, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::OK,           A::Ignore, A::Default},
    {20, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::OK,           A::Ignore, A::Default},
    {49, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::CloseHelp,    A::Ignore, A::Default},
    {50, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::Ignore,       A::Ignore, A::Default},
    {51, A::OK,     A::Cancel, A::Ignore,       A::OK,     A::Cancel,       A::Ignore, A::Default},
    {52, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::Ignore,       A::Ignore, A::Default},
    {54, A::Ignore, A::Ignore, A::Ignore,       A::Cancel, A::Ignore,       A::Ignore, A::Default},
    {55, A::OK,     A::CloseProfile, A::Ignore, A::OK,     A::CloseProfile, A::Ignore, A::Default},
    {56, A::Ignore, A::Ignore, A::Ignore,       A::Cancel, A::Ignore,       A::Ignore, A::Default},
    {57, A::OK,     A::Cancel, A::Own,          A::Ignore, A::Cancel,       A::Ignore, A::Default},
    {59, A::Ignore, A::Ignore, A::Ignore,       A::Cancel, A::Ignore,       A::Ignore, A::Default},
    {60, A::OK,     A::Cancel, A::Own,          A::OK,     A::Cancel,       A::Own,    A::OK},
    {61, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::Ignore,       A::Own,    A::OK},
    {62, A::Ignore, A::Ignore, A::Ignore,       A::Cancel, A::Ignore,       A::Ignore, A::Cancel},
    {64, A::OK,     A::Cancel, A::Ignore,       A::Ignore, A::Ignore,       A::Ignore, A::Default},
    {65, A::OK,     A::Cancel, A::Ignore,       A::Ignore, A::Ignore,       A::Ignore, A::Default},
    {66, A::OK,     A::Cancel, A::Toggle,       A::Ignore, A::Ignore,       A::Ignore, A::Default},
    {67, A::OK,     A::Ignore, A::Ignore,       A::OK,     A::Cancel,       A::Ignore, A::Default},
    {68, A::OK,     A::Cancel, A::Ignore,       A::OK,     A::Cancel,       A::Ignore, A::Default},
    {69, A::OK,     A::Cancel, A::Ignore,       A::OK,     A::Cancel,       A::Ignore, A::Default},
    {70, A::OK,     A::Cancel, A::Ignore,       A::Ignore, A::Ignore,       A::Ignore, A::Default},
    {71, A::Ignore, A::Ignore, A::Ignore,       A::OK,     A::Cancel,       A::Ignore, A::Default},
    {72, A::OK,     A::Cancel, A::Ignore,       A::OK,     A::Cancel,       A::Ignore, A::Default},
};
// clang-format on

const KeyRow* RowOf(int kind) {
    // A linear search that takes the first match, so a second row for the same kind would have no
    // effect.
    for (const KeyRow& row : kGrid) {
        if (row.kind == kind) {
            return &row;
        }
    }
    // Callers must handle null: it is the normal result for a kind without a row, such as 7.
    return nullptr;
}

} // namespace

KeyAction EditKeyAction(int kind, LobbyKey key) {
    const KeyRow* row = RowOf(kind);
    switch (key) {
    case LobbyKey::Enter:
        // Ignore is not the same as Default: CKeyControl swallows an ignored key, while a default
        // one goes on to the widget. A kind without a row therefore loses Enter, Esc and Tab on
        // its edits.
        return row ? row->editEnter : A::Ignore;
    case LobbyKey::Escape:
        return row ? row->editEscape : A::Ignore;
    case LobbyKey::Tab:
        return row ? row->editTab : A::Ignore;
    // Space has no edit column because it must reach the edit as typed text.
    case LobbyKey::Space:
    case LobbyKey::Other:
        break;
    }
    return A::Default;
}

KeyAction ButtonKeyAction(int kind, LobbyKey key) {
    const KeyRow* row = RowOf(kind);
    switch (key) {
    case LobbyKey::Enter:
        // The grid decides what Enter means, and it need not be OK: on a button of kind 54 it
        // gives Cancel, and on one of kind 6 it is ignored.
        return row ? row->buttonEnter : A::Ignore;
    case LobbyKey::Escape:
        return row ? row->buttonEscape : A::Ignore;
    case LobbyKey::Tab:
        return row ? row->buttonTab : A::Ignore;
    case LobbyKey::Space:
        // The fallback here is Default, unlike the other three keys, so that Space still presses a
        // button whose kind has no row.
        return row ? row->buttonSpace : A::Default;
    case LobbyKey::Other:
        break;
    }
    return A::Default;
}

LobbyKey KeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    // Qt reports the keypad's Enter separately from Return; both count as Enter here.
    case Qt::Key_Enter:
        return LobbyKey::Enter;
    case Qt::Key_Escape:
        return LobbyKey::Escape;
    case Qt::Key_Tab:
    // Qt sends Shift+Tab as Key_Backtab. It is treated as a plain Tab, so the direction is lost
    // and OnTabKey can't tell the two apart.
    case Qt::Key_Backtab:
        return LobbyKey::Tab;
    case Qt::Key_Space:
        return LobbyKey::Space;
    default:
        return LobbyKey::Other;
    }
}

CKeyControl::CKeyControl(CKeyDialog& owner, int kind, bool button, QWidget& widget)
    : QObject(&widget), owner_(owner), kind_(kind), button_(button) {
    // The widget is also the QObject parent, so it deletes this filter when it is destroyed. The
    // owner is held by reference and must live at least as long as key events can arrive.
    widget.installEventFilter(this);
}

bool CKeyControl::eventFilter(QObject*, QEvent* event) {
    // Only presses are filtered; key releases and other events pass through untouched. The check
    // also has to come before the cast to QKeyEvent.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int qtKey = static_cast<QKeyEvent*>(event)->key();
    const LobbyKey key = KeyOf(qtKey);
    const KeyAction action = button_ ? ButtonKeyAction(kind_, key) : EditKeyAction(kind_, key);
    if (action == A::Default) {
        // Only the edits of kind 10 report ordinary keys. The call is queued so that it runs after
        // this event has been handled, and qtKey is captured by value because the event may be
        // gone by then. With this object as context, Qt drops the call if the control is destroyed
        // first.
        if (key == LobbyKey::Other && kind_ == 10 && !button_) {
            // The dialog's filter sees the key after the edit has taken it.
            QMetaObject::invokeMethod(
                this, [this, qtKey] { owner_.OnKeyFilter(qtKey); }, Qt::QueuedConnection);
        }
        // Returning false hands the key to the widget, which then handles it as usual.
        return false;
    }
    Apply(action, key);
    // Returning true stops the key here even when Apply did nothing, which is how Ignore takes
    // effect.
    return true;
}

void CKeyControl::Apply(KeyAction action, LobbyKey key) {
    switch (action) {
    case A::OK:
        owner_.OnOK();
        break;
    case A::Cancel:
        owner_.OnCancel();
        break;
    case A::Own:
        // Own serves two keys, so the key itself selects the handler. In the grid only Tab and
        // Space cells hold Own, which is why the other branch can assume Tab.
        if (key == LobbyKey::Space) {
            owner_.OnSpaceKey();
        } else {
            owner_.OnTabKey();
        }
        break;
    case A::Toggle:
        owner_.OnToggleEdits();
        break;
    case A::CloseHelp:
        // The close commands are posted to the lobby instead of calling OnCancel, so the dialog's
        // own cancel handling isn't run from here.
        owner_.PostToLobby(33390);
        break;
    case A::CloseProfile:
        owner_.PostToLobby(33394);
        break;
    case A::Default:
    // Default doesn't get this far from eventFilter; it is listed so that the switch covers each
    // action.
    case A::Ignore:
        break;
    }
}

} // namespace reriv
