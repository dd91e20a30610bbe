// rangeedit.h: CRangeEdit, an edit for a whole number within a range. A filter of character classes
// decides what may be typed (a refused character is reported to the parent), and WM_VSCROLL with an
// arrow's code steps the number, wrapping at the ends of the range. CSpinEdit adds the arrows.
#pragma once

#include "platform/core/messages.h"

#include <QLineEdit>

class CRangeEdit : public QLineEdit, public MessageWindow {
public:
    // Character classes of the filter.
    static constexpr WORD FILTER_DIGITS = 1;
    static constexpr WORD FILTER_LETTERS = 2; // A to Z and a to z
    static constexpr WORD FILTER_OTHER = 4;   // every other printable character

    explicit CRangeEdit(QWidget* parent = nullptr);

    // Takes the place of the parent's edit item `id` with the given filter; FALSE when there is no
    // such item.
    virtual BOOL SubclassEdit(UINT id, QWidget* parent, WORD filter);
    virtual void SetMinMax(int low, int high);
    // Tells the parent with WM_COMMAND (wParam the control id, lParam the low word of the handle
    // with bit 31 set); beeps unless the parent answers -1.
    virtual void NotifyInvalidChar();

    // WM_VSCROLL with SB_LINEUP or SB_LINEDOWN steps the number.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    WORD GetFilter() const { return m_wFilter; }

protected:
    // The default system beep.
    virtual void MessageBeep();
    void Step(WORD code);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    WORD m_wFilter = 0;
    int m_iMin = 0;
    int m_iMax = 100;

private:
    // Whether every character of text passes the filter; control characters (and DEL) always do.
    bool Passes(const QString& text) const;
};
