// picedit.cpp: the masked edit's window side: events in, engine steps, display and caret out.
#include "veskutil/picedit.h"

#include "platform/text/cp949.h"
#include "veskutil/editattach.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// Turns window events into steps of m_engine and carries out what they ask for. A key, typed or
// composed text, or a clipboard command is handed over with CurrentSelection, and the
// PicEditResult that comes back goes through Apply, which updates text, caret and focus. The
// engine's mask holds the real text; the line edit shows a copy that RefreshDisplay rebuilds, so a
// change made by QLineEdit's own editing would be lost at the next refresh. The base class
// therefore gets only keys that move the caret or selection, besides focus and mouse events.
std::optional<PicKey> PicKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace:
        return PicKey::Back;
    case Qt::Key_Delete:
        return PicKey::Delete;
    case Qt::Key_End:
        return PicKey::End;
    case Qt::Key_Home:
        return PicKey::Home;
    case Qt::Key_Left:
        return PicKey::Left;
    case Qt::Key_Right:
        return PicKey::Right;
    case Qt::Key_Insert:
        return PicKey::Insert;
    default:
        return std::nullopt;
    }
}

// Control characters are refused because key events for Enter or Ctrl with a letter can carry them
// as text; keys without text fail on the empty string.
bool IsPrintable(const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            return false;
        }
    }
    return !text.isEmpty();
}

// One QChar per mask position, so that the window's positions are the mask's.
QString DisplayText(const CPicMask& mask) {
    QString whole = platform::FromCp949(mask.GetString());
    // Decoding the whole string is enough when it yields one QChar per position. Otherwise each
    // position is decoded alone, and one that does not give exactly one QChar shows the
    // replacement character, so that later positions do not shift.
    if (whole.size() == mask.GetLength()) {
        return whole;
    }
    QString text;
    for (const CPicMask::Char c : mask.GetDisplay()) {
        std::string bytes;
        CPicMask::AppendCp949(bytes, c);
        const QString one = platform::FromCp949(bytes);
        text += one.size() == 1 ? one[0] : QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace

CPicEdit::CPicEdit(QWidget* parent) : QLineEdit(parent) {
    // Dropped text would bypass the mask.
    setAcceptDrops(false);
}

BOOL CPicEdit::SubclassEdit(UINT id, QWidget* parent) {
    if (id == 0 || !parent || !(qobject_cast<QDialog*>(parent) || parent->inherits("CFormView"))) {
        return FALSE;
    }
    return SubclassEdit(FindEditItem(parent, id));
}

BOOL CPicEdit::SubclassEdit(QLineEdit* edit) {
    if (!TakeOverEdit(*this, edit)) {
        return FALSE;
    }
    // The engine decides what may be edited, so the flag found on the widget after the take-over
    // has to be copied into it.
    if (isReadOnly()) {
        m_engine.SetReadOnly(true);
    }
    return TRUE;
}

BOOL CPicEdit::SetMask(const char* mask) {
    Apply(m_engine.SetMask(mask ? mask : ""));
    // This must follow Apply, whose refresh sets the modified flag on an edit that is not
    // read-only.
    setModified(false);
    return TRUE;
}

BOOL CPicEdit::SetMask(int n) {
    static const char* const kMasks[] = {
        "(999) 999-9999", "(999) 999-9999 [9999]", "(999) 999-9999 [99999]", "999-99-9999", "99999",
        "99999-9999",     "99999-999999"};
    if (n < 1 || n > static_cast<int>(std::size(kMasks))) {
        return FALSE;
    }
    // The numbers start at 1: n = 4 picks kMasks[3], "999-99-9999".
    return SetMask(kMasks[n - 1]);
}

void CPicEdit::SetPromptChar(char c) {
    m_engine.Mask().SetPromptChar(c);
    RefreshDisplay();
}

BOOL CPicEdit::SetData(const std::string& text, int start, BOOL insert, BOOL skipPrompt) {
    if (!m_engine.Mask().SetData(text, start, insert, skipPrompt)) {
        return FALSE;
    }
    RefreshDisplay();
    return TRUE;
}

BOOL CPicEdit::SetData(const char* text, int start, BOOL insert, BOOL skipPrompt) {
    return text ? SetData(std::string(text), start, insert, skipPrompt) : FALSE;
}

void CPicEdit::GetData(std::string& out, BOOL trim) const {
    out = m_engine.Mask().GetData(0, m_engine.Mask().GetLength(), trim);
}

void CPicEdit::GetData(char* dst, int size, BOOL trim) const {
    if (!dst || size <= 0) {
        return;
    }
    std::string data;
    GetData(data, trim);
    // One byte is kept for the zero: with size 5 the data "5551234" is stored as "5551" and the
    // zero.
    const std::size_t n = platform::DbcsSafeLength(data, static_cast<std::size_t>(size - 1));
    std::memcpy(dst, data.data(), n);
    dst[n] = '\0';
}

void CPicEdit::ClearData() {
    m_engine.Mask().EmptyData();
    RefreshDisplay();
}

void CPicEdit::OnEditCopy() {
    const PicSelection sel = CurrentSelection();
    // Without a selection the clipboard keeps what it holds.
    if (!sel.IsEmpty()) {
        QGuiApplication::clipboard()->setText(platform::FromCp949(m_engine.Copy(sel)));
    }
}

void CPicEdit::OnEditPaste() {
    Apply(m_engine.Paste(platform::ToCp949(QGuiApplication::clipboard()->text()), CurrentSelection()));
}

void CPicEdit::OnEditCut() {
    // Copying comes first because the engine's Cut removes the characters. On a read-only edit the
    // copy is still made, and the engine then only moves the caret to the selection's start.
    OnEditCopy();
    Apply(m_engine.Cut(CurrentSelection()));
}

void CPicEdit::OnEditUndo() {
    Apply(m_engine.Undo());
}

void CPicEdit::OnClear() {
    Apply(m_engine.Clear(CurrentSelection()));
}

void CPicEdit::MessageBeep() {
    QApplication::beep();
}

PicSelection CPicEdit::CurrentSelection() const {
    const int caret = cursorPosition();
    if (!hasSelectedText()) {
        return PicSelection::At(caret);
    }
    const int start = selectionStart();
    const int end = selectionEnd();
    // Qt reports the selection's ends in ascending order, so the anchor is whichever end the caret
    // is not at: a selection from 2 to 5 with the caret at 2 becomes anchor 5, caret 2.
    return PicSelection{caret == start ? end : start, caret};
}

void CPicEdit::RefreshDisplay() {
    setText(DisplayText(m_engine.Mask()));
    // setText clears the modified flag, so it is set afterwards.
    setModified(!m_engine.GetReadOnly());
}

void CPicEdit::Apply(const PicEditResult& r) {
    // The display comes first because setText drops the selection and moves the caret to the end;
    // a caret placed earlier would be lost.
    if (r.refresh) {
        RefreshDisplay();
    }
    if (r.select && r.select->IsEmpty()) {
        setCursorPosition(r.select->caret);
    } else if (r.select) {
        // The length may be negative, which leaves the caret at the left end: anchor 5 and caret 2
        // give setSelection(5, -3).
        setSelection(r.select->anchor, r.select->caret - r.select->anchor);
    }
    if (r.beep) {
        MessageBeep();
    }
    // Focus moves last, when this edit's text and caret are already settled.
    if (r.advanceFocus > 0) {
        AdvanceFocusNext();
    } else if (r.advanceFocus < 0) {
        AdvanceFocusPrevious();
    }
}

void CPicEdit::TypeText(const QString& text) {
    // Going by code points keeps a surrogate pair together as one character.
    for (const char32_t code : text.toUcs4()) {
        const std::string bytes = platform::ToCp949(QString::fromUcs4(&code, 1));
        if (bytes == "?" && code != U'?') {
            MessageBeep(); // no such character in the code page
            return;
        }
        // The selection is read anew for each character, since Apply has moved the caret after the
        // one before.
        const PicEditResult r = m_engine.TypeChar(CPicMask::SplitCp949(bytes).front(), CurrentSelection());
        Apply(r);
        // The first refused character ends the input: with the mask "99", typing "1a2" at the
        // start enters the 1, beeps at the a and drops the 2.
        if (r.beep) {
            return;
        }
    }
}

void CPicEdit::keyPressEvent(QKeyEvent* event) {
    // The engine is asked before the shortcuts are compared. Insert comes back unhandled when
    // insert mode is not allowed or the edit is read-only, and can then still match a shortcut
    // such as Shift+Insert for Paste.
    if (const std::optional<PicKey> key = PicKeyOf(event->key())) {
        const PicEditResult r =
            m_engine.KeyDown(*key, event->modifiers().testFlag(Qt::ShiftModifier), CurrentSelection());
        if (r.handled) {
            // This is Shift with Left or Right, where QLineEdit extends the selection and leaves
            // the text alone.
            if (r.passToControl) {
                QLineEdit::keyPressEvent(event);
            } else {
                Apply(r);
            }
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Copy)) {
        OnEditCopy();
    } else if (event->matches(QKeySequence::Paste)) {
        OnEditPaste();
    } else if (event->matches(QKeySequence::Cut)) {
        OnEditCut();
    } else if (event->matches(QKeySequence::Undo)) {
        OnEditUndo();
    } else if (IsPrintable(event->text())) {
        TypeText(event->text());
    } else if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::MoveToNextWord) ||
               event->matches(QKeySequence::MoveToPreviousWord) ||
               event->matches(QKeySequence::SelectNextWord) ||
               event->matches(QKeySequence::SelectPreviousWord)) {
        // Keys that only move the caret or selection keep the control's own handling; every other
        // key would change the text behind the mask's back.
        QLineEdit::keyPressEvent(event);
        return;
    } else {
        // An ignored key goes on to the parent widget, so a dialog can still act on Enter or
        // Escape.
        event->ignore();
        return;
    }
    event->accept();
}

void CPicEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed characters count; a composition in progress is not shown inside the mask.
    if (!event->commitString().isEmpty()) {
        TypeText(event->commitString());
    }
    event->accept();
}

void CPicEdit::focusInEvent(QFocusEvent* event) {
    // The base class goes first because it may set a selection of its own, which Apply then
    // replaces.
    QLineEdit::focusInEvent(event);
    // When focus returns from a popup such as the context menu, caret and selection stay as they
    // were.
    if (event->reason() != Qt::PopupFocusReason) {
        Apply(m_engine.FocusIn(m_bAutoSelect));
    }
}

void CPicEdit::mousePressEvent(QMouseEvent* event) {
    // The base class has to place the caret first, as cursorPosition() is then the clicked
    // position that the engine checks.
    QLineEdit::mousePressEvent(event);
    m_bTracking = false;
    if (event->button() != Qt::LeftButton || hasSelectedText()) {
        return;
    }
    if (const std::optional<int> at = m_engine.ClickBeyondFilled(cursorPosition())) {
        setCursorPosition(*at);
        m_bTracking = true;
        // Taken after the caret was moved back, so it marks where the filled part ends on screen.
        m_iTrackX = cursorRect().center().x();
    }
}

void CPicEdit::mouseMoveEvent(QMouseEvent* event) {
    // Dragging to the right of that caret would select positions beyond the filled part, so the
    // move is swallowed; to its left, selecting works as usual.
    if (m_bTracking && event->position().x() > m_iTrackX) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void CPicEdit::mouseReleaseEvent(QMouseEvent* event) {
    m_bTracking = false;
    if (event->button() == Qt::MiddleButton) {
        event->accept(); // no pasting of the selection buffer past the mask
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CPicEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The control's own menu edits the text directly; this one goes through the mask.
    const bool readOnly = GetReadOnly();
    const bool selected = hasSelectedText();
    // QMenu shows the text behind the tab in its shortcut column.
    const auto shortcut = [](QKeySequence::StandardKey key) {
        return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    };
    QMenu menu(this);
    menu.addAction(QLineEdit::tr("&Undo") + shortcut(QKeySequence::Undo), this, [this] { OnEditUndo(); })
        ->setEnabled(OnEditCanUndo());
    menu.addSeparator();
    menu.addAction(QLineEdit::tr("Cu&t") + shortcut(QKeySequence::Cut), this, [this] { OnEditCut(); })
        ->setEnabled(selected && !readOnly);
    menu.addAction(QLineEdit::tr("&Copy") + shortcut(QKeySequence::Copy), this, [this] { OnEditCopy(); })
        ->setEnabled(selected);
    menu.addAction(QLineEdit::tr("&Paste") + shortcut(QKeySequence::Paste), this, [this] { OnEditPaste(); })
        ->setEnabled(!readOnly && !QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(QLineEdit::tr("Delete"), this, [this] { OnClear(); })->setEnabled(selected && !readOnly);
    menu.addSeparator();
    // Selecting changes no text, so the control's own selectAll can be used.
    menu.addAction(QLineEdit::tr("Select All") + shortcut(QKeySequence::SelectAll), this,
                   [this] { selectAll(); })
        ->setEnabled(!text().isEmpty());
    // exec returns only once the menu has closed, so the menu can live on the stack; the enabled
    // states are those found at opening.
    menu.exec(event->globalPos());
}
