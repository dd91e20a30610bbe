// memo_edits.h: the messenger's two edit fields. CMemoEdit (memo text, control 1007) sends the line
// that holds the caret on Enter, never joins lines, refuses '|' typed or pasted, and types a smiley
// on Alt+A to Alt+W. CRecipientEdit (recipient field, control 218) refuses punctuation (letters,
// digits, blanks, ',' and double-byte characters pass), moves on with Tab and Enter, and selects its
// whole text when it gains the focus. Texts are CP949 bytes.
#pragma once

#include "platform/core/messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <string>

class CMemoEdit : public QPlainTextEdit, public MessageWindow {
public:
    // Called with each line Enter sends (at most 115 bytes), and with a refused paste.
    using LineSink = std::function<void(const std::string& line)>;
    using Refusal = std::function<void()>;
    using SmileyKey = std::function<void(char letter)>;

    explicit CMemoEdit(QWidget* parent);
    void SetSinks(LineSink send, Refusal refusedPaste, SmileyKey smiley);
    // Types text at the caret, one character after the other.
    void TypeText(const std::string& cp949);
    std::string Text() const;
    // Input-method characters (the special-character dialog's picks) are typed at the caret.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void SendCaretLine();

    LineSink m_send;
    Refusal m_refused;
    SmileyKey m_smiley;
};

class CRecipientEdit : public QLineEdit {
public:
    explicit CRecipientEdit(QWidget* parent);
    void SetRefusal(std::function<void()> refusedPaste) { m_refused = std::move(refusedPaste); }
    // The field's text as CP949 bytes; setting it drops '|', CR, LF and zero bytes.
    std::string Text() const;
    void SetText(const std::string& cp949);
    // Whether a typed character is refused.
    static bool IsRefusedChar(QChar c);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PasteChecked();

    std::function<void()> m_refused;
};
