// rangeedit.cpp: the character filter, the invalid-character notice, and stepping the number.
#include "veskutil/rangeedit.h"

#include "veskutil/editattach.h"
#include "veskutil/muscroll/muscroll.h"

#include <QApplication>
#include <QKeyEvent>
#include <climits>
#include <optional>

namespace {

// Filters what is typed by character class and steps the number in the edit. Key presses and
// input-method commits are checked by Passes, and refused text goes to NotifyInvalidChar instead
// of QLineEdit. A scroll message takes the other path, from WindowProc to Step, which reads the
// text with ReadSignedInt, moves it by one and writes it back. The range from SetMinMax is applied
// only in Step, so typing can leave a number outside it.
WORD CharClass(char32_t c) {
    if (c >= '0' && c <= '9') {
        return CRangeEdit::FILTER_DIGITS;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        return CRangeEdit::FILTER_LETTERS;
    }
    return CRangeEdit::FILTER_OTHER;
}

// The text as a signed number: blanks, an optional minus and digits, nothing after them.
std::optional<long long> ReadSignedInt(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == QLatin1Char('-');
    if (negative) {
        ++i;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The limit is one above INT_MAX so that the digits of -2147483648 get through before the
        // sign is applied; the check after the loop refuses the same digits without a minus.
        // Stopping here also keeps a long row of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CRangeEdit::CRangeEdit(QWidget* parent) : QLineEdit(parent) {}

BOOL CRangeEdit::SubclassEdit(UINT id, QWidget* parent, WORD filter) {
    if (!TakeOverEdit(*this, FindEditItem(parent, id))) {
        return FALSE;
    }
    m_wFilter = filter;
    return TRUE;
}

void CRangeEdit::SetMinMax(int low, int high) {
    m_iMin = low;
    m_iMax = high;
}

void CRangeEdit::NotifyInvalidChar() {
    LRESULT answer = 0;
    if (auto* parent = dynamic_cast<MessageWindow*>(parentWidget())) {
        const WPARAM id = objectName().toUInt() & 0xFFFF;
        const auto handle = static_cast<LPARAM>((GetSafeHwnd().Id() & 0xFFFF) | 0x80000000u);
        answer = ::SendMessage(parent->GetSafeHwnd(), WM_COMMAND, id, handle);
    }
    if (answer != -1) {
        MessageBeep();
    }
}

void CRangeEdit::MessageBeep() {
    QApplication::beep();
}

LRESULT CRangeEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_VSCROLL) {
        Step(LOWORD(wParam));
    }
    return 0;
}

void CRangeEdit::Step(WORD code) {
    if (code != SB_LINEUP && code != SB_LINEDOWN) {
        return;
    }
    setFocus();
    if (const std::optional<long long> read = ReadSignedInt(text())) {
        // Computed as long long, so INT_MAX + 1 can still be compared. In the range 0 to 100, up
        // from 100 gives 101 and wraps to 0; down from 500 gives 499, which is also above the
        // maximum, and becomes 0.
        long long value = *read + (code == SB_LINEUP ? 1 : -1);
        if (value > m_iMax) {
            value = m_iMin;
        } else if (value < m_iMin) {
            value = m_iMax;
        }
        setText(QString::number(value));
    } else {
        NotifyInvalidChar();
    }
    selectAll();
}

bool CRangeEdit::Passes(const QString& text) const {
    for (const char32_t c : text.toUcs4()) {
        // Control characters pass so that keys such as Backspace still reach QLineEdit.
        if (c >= 0x20 && c != 0x7F && !(m_wFilter & CharClass(c))) {
            return false;
        }
    }
    return true;
}

void CRangeEdit::keyPressEvent(QKeyEvent* event) {
    if (!Passes(event->text())) {
        NotifyInvalidChar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CRangeEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Only the committed text is checked, and one refused character rejects the whole commit.
    if (Passes(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    NotifyInvalidChar();
    // The composition goes on; only the refused text is dropped.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&kept);
}
