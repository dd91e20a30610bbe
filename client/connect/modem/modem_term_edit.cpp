// modem_term_edit.cpp: the manual-login terminal's line model and its input.
#include "client/connect/modem/modem_term_edit.h"

#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <cstring>

namespace {

// Page Up, Page Down, End, Home and the arrows would move the caret away from the output.
bool IsNavigationKey(int key) {
    return key >= Qt::Key_Home && key <= Qt::Key_PageDown;
}

} // namespace

CModemTermEdit::CModemTermEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QString::number(IDC));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The content is replaced as a whole by Refresh and belongs to the line's output, so there is
    // nothing for the member to undo.
    setUndoRedoEnabled(false);
    // Korean text cannot be composed here: the line takes single bytes.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CModemTermEdit::SetOwner(std::function<void(const std::string&)> sendHostText) {
    m_sendHostText = std::move(sendHostText);
}

// Without an owner the text is dropped. The limit is applied before the "C" goes in front, so at
// most 139 bytes go out.
void CModemTermEdit::SendKey(const std::string& text) {
    if (m_sendHostText) {
        m_sendHostText("C" + text.substr(0, kMaxKeyText));
    }
}

void CModemTermEdit::Reset() {
    m_bPending = false;
    m_cLead = 0;
    m_nEnd = 0;
    m_nLineStart = 0;
    m_nColumn = 0;
    std::memset(m_line, 0, sizeof m_line);
    m_text.clear();
    Refresh();
}

void CModemTermEdit::AppendText(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        AppendByte(bytes[i]);
    }
    Refresh();
}

// Adds one byte to the model without redrawing. The current line is held twice: m_line is the
// buffer indexed by m_nColumn, and m_text carries the same line from m_nLineStart on. A lead byte
// is kept in m_cLead until its partner comes, even in a later AppendText call, so half a character
// never reaches m_text.
void CModemTermEdit::AppendByte(char c) {
    if (m_bPending) {
        m_bPending = false;
        // A double-byte character that no longer fits the line is dropped whole rather than
        // leaving half of it.
        if (m_nColumn >= kLineMax - 1) {
            return;
        }
        m_text.resize(m_nEnd);
        m_text += m_cLead;
        m_text += c;
        m_nEnd += 2;
        m_line[m_nColumn] = m_cLead;
        m_line[m_nColumn + 1] = c;
        m_nColumn += 2;
        return;
    }
    if (platform::IsLeadByte(static_cast<unsigned char>(c))) {
        m_bPending = true;
        m_cLead = c;
        return;
    }
    switch (c) {
    case '\b':
        if (m_nColumn > 0) {
            --m_nColumn;
        }
        return;
    case '\n': {
        // Takes the length from the text and not from the column, so "abc", a backspace and a line
        // feed still commit all of "abc". That gives "abc\r\n", with m_nEnd and m_nLineStart at 5
        // if the line began at 0. A full line of 136 bytes is cut to 134, and CR LF take the two
        // places gained.
        std::size_t length = m_text.size() - m_nLineStart;
        if (length > static_cast<std::size_t>(kCommitMax)) {
            length = kCommitMax;
            m_nEnd = m_nLineStart + kCommitMax;
        }
        m_line[length] = '\r';
        m_line[length + 1] = '\n';
        m_line[length + 2] = '\0';
        ReplaceLine();
        m_nColumn = 0;
        m_nEnd += 2;
        m_nLineStart = m_nEnd;
        std::memset(m_line, 0, sizeof m_line);
        return;
    }
    case '\r':
        return;
    default:
        break;
    }
    // Bytes past the 136th are dropped until a line feed or a backspace makes room.
    if (m_nColumn >= kLineMax) {
        return;
    }
    m_line[m_nColumn] = c;
    // At the end of the line the byte is simply added. After a backspace the column lies before
    // the end: "abc", a backspace and "X" write m_line[2], and ReplaceLine turns the text into
    // "abX" with m_nEnd unchanged.
    if (static_cast<std::size_t>(m_nColumn) == m_nEnd - m_nLineStart) {
        m_text.insert(m_nLineStart + static_cast<std::size_t>(m_nColumn), 1, c);
        ++m_nEnd;
    } else {
        ReplaceLine();
    }
    ++m_nColumn;
}

void CModemTermEdit::ReplaceLine() {
    m_text.resize(m_nLineStart);
    // Appends m_line as a C string, so it relies on the zero after the last byte, which the memset
    // or the line feed branch puts there.
    m_text += m_line;
}

void CModemTermEdit::Refresh() {
    // The edit shows CR LF as one line break.
    std::string shown;
    shown.reserve(m_text.size());
    std::size_t caretShown = 0;
    // The caret is found in three steps: as a byte index into m_text, then without the CRs, then
    // as a length in Qt characters. For "ab\r\ncd" with the caret at 6 it lands at 5, and a Korean
    // character before it counts as one instead of two.
    const std::size_t caret = GetCaret();
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (i == caret) {
            caretShown = shown.size();
        }
        if (m_text[i] != '\r') {
            shown += m_text[i];
        }
    }
    if (caret >= m_text.size()) {
        caretShown = shown.size();
    }
    const QString before = platform::FromCp949(shown.substr(0, caretShown));
    setPlainText(platform::FromCp949(shown));
    // Set after setPlainText, which moves the caret back to the start.
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(before.size()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CModemTermEdit::keyPressEvent(QKeyEvent* event) {
    if (IsNavigationKey(event->key())) {
        return;
    }
    // Keys that produce text, Enter and Backspace among them, go to the line and are not inserted
    // here. Keys without text, such as a lone Shift, are left to the base class.
    const QString text = event->text();
    if (!text.isEmpty()) {
        SendKey(platform::ToCp949(text));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CModemTermEdit::keyReleaseEvent(QKeyEvent* event) {
    if (IsNavigationKey(event->key())) {
        return;
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void CModemTermEdit::mousePressEvent(QMouseEvent* event) {
    // A left click would move the caret away from the output, so it is swallowed in the press,
    // release and double-click handlers alike; other buttons work as usual.
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mousePressEvent(event);
    }
}

void CModemTermEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseReleaseEvent(event);
    }
}

void CModemTermEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QPlainTextEdit::mouseDoubleClickEvent(event);
    }
}

void CModemTermEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->ignore();
}
