// memo_edits.cpp: the memo text and recipient fields.
#include "controls/memo/memo_edits.h"

#include "controls/memo/core/memo_records.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// A pasted text the memo field refuses: '|', a zero or another control byte than CR, LF and tab.
bool RefusedInMemo(const QString& text) {
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '|' || (u < 0x20 && u != '\n' && u != '\r' && u != '\t') || u == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

// Without wrapping, each text block is one visible line, which is what SendCaretLine sends. Tab
// moves the focus on, so tabs enter the text by pasting, not by the Tab key.
CMemoEdit::CMemoEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void CMemoEdit::SetSinks(LineSink send, Refusal refusedPaste, SmileyKey smiley) {
    m_send = std::move(send);
    m_refused = std::move(refusedPaste);
    m_smiley = std::move(smiley);
}

std::string CMemoEdit::Text() const {
    return platform::ToCp949(toPlainText());
}

// The key code is 0, so none of the key branches in keyPressEvent match: a line feed in the text
// does not send a line. The '|' check looks at the event's text and still applies.
void CMemoEdit::TypeText(const std::string& cp949) {
    for (const QChar c : platform::FromCp949(cp949)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        keyPressEvent(&press);
    }
}

LRESULT CMemoEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // The input method is reported as open, whatever its real state.
    if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
        return 1;
    }
    if (msg == WM_IME_CHAR && wParam != 0) {
        const std::string bytes = platform::ImeCharBytes(wParam);
        TypeText(bytes);
    }
    return 0;
}

// The whole line is sent, wherever the caret stands in it, and cut to the byte limit after
// conversion to CP949. The field keeps the full text. On an empty line Enter does nothing and adds
// no line.
void CMemoEdit::SendCaretLine() {
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const std::string line = platform::TruncateDbcs(platform::ToCp949(block.text()), memo::kMaxLineBytes);
    if (line.empty()) {
        return;
    }
    if (m_send) {
        m_send(line);
    }
    cursor.movePosition(QTextCursor::EndOfBlock);
    const QTextBlock next = block.next();
    // An empty line below is reused. If "abc" is sent with "def" right below it, a new empty line
    // is inserted between them, so the caret lands on a blank line and later text stays whole.
    if (next.isValid() && next.text().isEmpty()) {
        cursor.movePosition(QTextCursor::NextBlock);
    } else {
        cursor.insertBlock();
    }
    setTextCursor(cursor);
}

void CMemoEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The letter follows from the distance to Key_A, so Alt+C passes 'C'. The key is used up even
    // when no smiley sink is set, and Alt+X to Alt+Z go on to the checks below.
    if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_W) {
        if (m_smiley) {
            m_smiley(static_cast<char>('A' + (key - Qt::Key_A)));
        }
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        SendCaretLine();
        return;
    }
    const QTextCursor cursor = textCursor();
    // Backspace at the start of a line would join it to the line above, and Delete at its end
    // would pull up the line below. With a selection, both keys go to the base class.
    if (key == Qt::Key_Backspace && !cursor.hasSelection() && cursor.atBlockStart()) {
        return;
    }
    if (key == Qt::Key_Delete && !cursor.hasSelection() && cursor.atBlockEnd() &&
        cursor.block().next().isValid()) {
        return;
    }
    if (event->text().contains(QLatin1Char('|'))) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CMemoEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    QTextCursor cursor = textCursor();
    // Moving the caret to the end of the text drops the selection, so the first key typed after
    // the focus returns does not overwrite it.
    if (cursor.hasSelection()) {
        cursor.movePosition(QTextCursor::End);
        setTextCursor(cursor);
    }
    ensureCursorVisible();
}

bool CMemoEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

// Inserted clipboard or dropped text does not pass through keyPressEvent, so it is checked here.
// One refused character rejects the whole text; nothing is filtered out or partly inserted.
void CMemoEdit::insertFromMimeData(const QMimeData* source) {
    if (RefusedInMemo(source->text())) {
        if (m_refused) {
            m_refused();
        }
        return;
    }
    QPlainTextEdit::insertPlainText(source->text());
}

CRecipientEdit::CRecipientEdit(QWidget* parent) : QLineEdit(parent) {}

bool CRecipientEdit::IsRefusedChar(QChar c) {
    const ushort u = c.unicode();
    if (u < 0x20 || u == 0x7F) {
        return true;
    }
    // The first two ranges stop at '+' (0x2B) and resume at '-' (0x2D), which leaves ',' (0x2C)
    // allowed. The range from '[' to '`' also takes in the underscore.
    return (u >= '!' && u <= '+') || (u >= '-' && u <= '/') || (u >= ':' && u <= '@') ||
           (u >= '[' && u <= '`') || (u >= '{' && u <= '~');
}

std::string CRecipientEdit::Text() const {
    return platform::ToCp949(text());
}

// Text set by the program does not go through IsRefusedChar, so punctuation such as '-' can appear
// here although it cannot be typed.
void CRecipientEdit::SetText(const std::string& cp949) {
    setText(platform::FromCp949(memo::WithoutRecordBreakers(cp949)));
}

void CRecipientEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backtab) {
        // Shift reverses the direction for Enter as well as for Tab.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier) && key != Qt::Key_Backtab);
        return;
    }
    // The base class would insert the clipboard without asking IsRefusedChar, so the paste key is
    // caught before it gets there.
    if (event->matches(QKeySequence::Paste)) {
        PasteChecked();
        return;
    }
    const QString typed = event->text();
    // Backspace, Delete and Escape can carry control characters as their text, which IsRefusedChar
    // refuses, so they are let through by key code. Arrow keys have no text and pass.
    if (!typed.isEmpty() && IsRefusedChar(typed.front()) && key != Qt::Key_Backspace &&
        key != Qt::Key_Delete && key != Qt::Key_Escape) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The first refused character abandons the whole paste. A copied name with a line feed at its end
// is therefore refused too.
void CRecipientEdit::PasteChecked() {
    const QString text = QApplication::clipboard()->text();
    for (const QChar c : text) {
        if (IsRefusedChar(c)) {
            if (m_refused) {
                m_refused();
            }
            return;
        }
    }
    insert(text);
}

// With everything selected, the next typed character replaces the old recipients.
void CRecipientEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
}

void CRecipientEdit::mousePressEvent(QMouseEvent* event) {
    const bool hadFocus = hasFocus();
    QLineEdit::mousePressEvent(event);
    if (!hadFocus) {
        selectAll();
    }
}

void CRecipientEdit::contextMenuEvent(QContextMenuEvent*) {
    // No menu: its paste would pass around the field's check.
}
