// key_controls.cpp: the per-dialog key tables and the filters that apply them.
#include "controls/chat/key_controls.h"

#include <QKeyEvent>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace {

// The key kind of each dialog template; the static text of the short notice 2406 takes the long
// notice's kind.
int KindOf(int dialogId, KeyControl control) {
    // This test must come before the table, which gives 2406 kind 5 for its other controls.
    // StaticAction answers Enter and Esc with OK for kind 5 but swallows them for kind 3.
    if (dialogId == 2406 && control == KeyControl::Static) {
        return 3;
    }
    // The second number is what the action functions below test, mostly as ranges. A new dialog
    // given a number inside an existing range takes on that range's actions, so check each list
    // before choosing one.
    static constexpr std::pair<int, int> kKinds[] = {
        {2401, 2},  {2405, 3},  {2422, 4},  {2406, 5},  {2408, 6},  {2416, 7},  {2420, 8},  {2002, 9},
        {2001, 10}, {2003, 11}, {2004, 12}, {2051, 13}, {2066, 14}, {2081, 15}, {2091, 16}, {2131, 25},
        {2141, 26}, {2161, 27}, {2162, 28}, {2163, 29}, {2164, 30}, {2165, 31}, {2166, 32}, {2201, 51},
        {2202, 52}, {2231, 63}, {2232, 64}, {2251, 72}, {3060, 73}, {3052, 74}, {3063, 75}, {3071, 76},
        {3025, 77}, {3029, 78}, {3040, 79}, {3044, 80}, {3048, 81}, {3011, 83}, {3074, 84},
    };
    for (const auto& [dialog, kind] : kKinds) {
        if (dialog == dialogId) {
            return kind;
        }
    }
    // Zero stands for a dialog without a table; DialogKeyAction turns it into default handling,
    // and no entry above uses it.
    return 0;
}

// kind is one of the numbers, or within one of the ranges [first, last].
bool In(int kind, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [first, last] : ranges) {
        if (kind >= first && kind <= last) {
            return true;
        }
    }
    return false;
}

// Swallow is the fallback for all three keys, so a kind missing from a list has the key blocked
// rather than handled by Qt. Dialog 2231 has kind 63, which is in none of these lists, so Enter
// and Esc do nothing in its edit fields; 2232 has kind 64, where Enter confirms and Esc cancels.
KeyAction EditAction(int kind, DialogKey key) {
    switch (key) {
    case DialogKey::Enter:
        return In(kind, {{6, 16}, {27, 28}, {30, 32}, {51, 52}, {64, 64}, {74, 74}, {78, 78}, {83, 83}})
                   ? KeyAction::OK
                   : KeyAction::Swallow;
    case DialogKey::Tab:
        return In(kind, {{9, 10}, {12, 12}, {28, 28}, {83, 83}}) ? KeyAction::FocusStep : KeyAction::Swallow;
    case DialogKey::Escape:
        // For these kinds Esc confirms, just as OK would. No kind is in both this list and the
        // cancel list below.
        if (In(kind, {{3, 3}, {7, 8}, {74, 74}, {78, 78}})) {
            return KeyAction::OK;
        }
        return In(kind, {{6, 6}, {9, 16}, {27, 28}, {30, 32}, {51, 52}, {64, 64}, {83, 83}})
                   ? KeyAction::Cancel
                   : KeyAction::Swallow;
    }
    return KeyAction::Default;
}

// Buttons have their own lists, so one dialog can treat a key differently here than in its edit
// fields: for kind 63 Enter on a button confirms and Esc cancels, though an edit field swallows
// both.
KeyAction ButtonAction(int kind, DialogKey key) {
    switch (key) {
    case DialogKey::Enter:
        if (In(kind, {{2, 5},
                      {8, 8},
                      {14, 14},
                      {25, 26},
                      {29, 32},
                      {52, 52},
                      {63, 64},
                      {72, 76},
                      {78, 78},
                      {83, 84}})) {
            return KeyAction::OK;
        }
        // For these kinds Enter and Esc both cancel, as the same numbers stand in the cancel list
        // of Esc below.
        return In(kind, {{77, 77}, {79, 81}}) ? KeyAction::Cancel : KeyAction::Swallow;
    case DialogKey::Escape:
        // Kind 2 is the one case that yields Close; its Enter still gives OK.
        if (kind == 2) {
            return KeyAction::Close;
        }
        if (In(kind, {{3, 5}, {8, 8}, {25, 26}, {72, 76}, {78, 78}})) {
            return KeyAction::OK;
        }
        return In(kind, {{14, 14}, {29, 32}, {52, 52}, {63, 64}, {77, 77}, {79, 81}, {83, 84}})
                   ? KeyAction::Cancel
                   : KeyAction::Swallow;
    case DialogKey::Tab:
        // Tab is left to Qt, which moves the focus between buttons, whereas an edit field of a
        // dialog with a kind swallows it or asks the dialog to step.
        return KeyAction::Default;
    }
    return KeyAction::Default;
}

KeyAction StaticAction(int kind, DialogKey key) {
    if (key == DialogKey::Tab) {
        return KeyAction::Default;
    }
    // Enter and Esc are not told apart here: both confirm or both are swallowed.
    return kind == 4 || kind == 5 ? KeyAction::OK : KeyAction::Swallow;
}

} // namespace

// The kind is looked up with the control as well as the dialog, because a static text can have
// another kind than the rest of its dialog. A dialog has to be in the table before its attached
// filters change anything.
KeyAction DialogKeyAction(int dialogId, KeyControl control, DialogKey key) {
    const int kind = KindOf(dialogId, control);
    if (kind == 0) {
        return KeyAction::Default;
    }
    switch (control) {
    case KeyControl::Edit:
        return EditAction(kind, key);
    case KeyControl::Button:
        return ButtonAction(kind, key);
    case KeyControl::Static:
        return StaticAction(kind, key);
    }
    return KeyAction::Default;
}

// The widget is the parent, so Qt deletes the filter with it. The dialog is held by reference and
// called on key presses, so it must live at least as long as the widget.
CKeyControl::CKeyControl(CKeyDialog& owner, int dialogId, KeyControl kind, QWidget& widget)
    : QObject(&widget), owner_(owner), dialogId_(dialogId), kind_(kind) {
    widget.installEventFilter(this);
}

bool CKeyControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    DialogKey key;
    // Modifiers are not looked at, so Shift+Enter counts as Enter. Shift+Tab arrives from Qt as
    // Key_Backtab and takes the default path.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = DialogKey::Enter;
        break;
    case Qt::Key_Escape:
        key = DialogKey::Escape;
        break;
    case Qt::Key_Tab:
        key = DialogKey::Tab;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    switch (DialogKeyAction(dialogId_, kind_, key)) {
    case KeyAction::Default:
        return QObject::eventFilter(watched, event);
    case KeyAction::Swallow:
        break;
    case KeyAction::OK:
        owner_.OnOK();
        break;
    case KeyAction::Cancel:
        owner_.OnCancel();
        break;
    case KeyAction::FocusStep:
        owner_.OnFocusStep();
        break;
    case KeyAction::Close:
        owner_.OnCloseDialog();
        break;
    }
    // Returning true keeps the key from the widget, so Qt does not act on it a second time after
    // the dialog has been called.
    return true;
}

CKeyEdit::CKeyEdit(CKeyDialog& owner, int dialogId, bool noBlank, QWidget& edit)
    : CKeyControl(owner, dialogId, KeyControl::Edit, edit), noBlank_(noBlank) {}

bool CKeyEdit::eventFilter(QObject* watched, QEvent* event) {
    // The blank is tested by the text the key produces and before the key table is asked. The flag
    // is read at each press, so SetNoBlank takes effect with the next key.
    if (noBlank_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == " ") {
        return true;
    }
    return CKeyControl::eventFilter(watched, event);
}
