// modem_term_edit.h: CModemTermEdit, the terminal of the manual-login window. It shows what the line
// reports, one line at a time like a dumb terminal (a line holds at most 136 bytes, a line feed
// commits it, a backspace moves back so the next byte overwrites), and sends every character the
// member types straight to the line as a connect command "C<text>". The member's typing is not
// shown: the echo comes back from the line. Texts are CP949 bytes; the edit's text is kept as bytes
// and its indexes count bytes.
#pragma once

#include "platform/core/wintypes.h"

#include <QPlainTextEdit>
#include <cstddef>
#include <functional>
#include <string>

class CModemTermEdit : public QPlainTextEdit {
public:
    static constexpr UINT IDC = 1171;
    // A line's bytes; CR, LF and the terminating zero come after them in the line buffer.
    static constexpr int kLineMax = 136;
    // What a committed line keeps at most.
    static constexpr int kCommitMax = 134;
    // The longest text SendKey sends.
    static constexpr std::size_t kMaxKeyText = 138;

    explicit CModemTermEdit(QWidget* parent = nullptr);

    // Where SendKey's connect commands go: the frame's SendHostText, reached through the owner.
    void SetOwner(std::function<void(const std::string&)> sendHostText);
    // Sends "C" and the text (at most 138 bytes).
    void SendKey(const std::string& text);
    void AppendText(const char* bytes, std::size_t count);
    void AppendText(const std::string& bytes) { AppendText(bytes.data(), bytes.size()); }
    void Reset();

    // The edit's text, and its caret, as bytes.
    const std::string& GetText() const { return m_text; }
    std::size_t GetCaret() const { return m_nLineStart + static_cast<std::size_t>(m_nColumn); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void AppendByte(char c);
    void ReplaceLine();
    // Shows m_text with the caret where the output left it.
    void Refresh();

    std::function<void(const std::string&)> m_sendHostText;
    bool m_bPending = false;
    char m_cLead = 0;
    // Output end E and line start L.
    std::size_t m_nEnd = 0;
    std::size_t m_nLineStart = 0;
    int m_nColumn = 0;
    char m_line[kLineMax + 3] = {};
    std::string m_text;
};
