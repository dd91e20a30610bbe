// input_line.h: CChatInputLine, the multi-line field under a room's conversation where the member
// types. Enter sends the line the caret is on (at most 180 bytes, cut on a character boundary)
// and starts a new line below it; Alt+1 to Alt+0 send the ten quick phrases; the right button opens
// the input menu (paste, special characters, headers and footers); a press on its top border drags
// the room's splitter. While the input box is open, the box takes the focus instead.
#pragma once

#include "platform/core/messages.h"

#include <QTextEdit>
#include <string>

class CChatCtrl;
class QMenu;

class CChatInputLine : public QTextEdit, public MessageWindow {
public:
    // The most bytes of a typed line that are sent.
    static constexpr std::size_t kSentBytes = 180;
    enum MenuCommand { kPaste = 1802, kSpecialChars = 1803, kHeaderFooter = 1804 };

    CChatInputLine(CChatCtrl& owner, unsigned id);

    // The line the caret is on, as it would be sent (empty: nothing to send).
    std::string CaretLineToSend() const;
    void Paste();
    // The input menu 1801 as it opens now (the audience greys two items).
    void FillMenu(QMenu& menu) const;
    void RunMenuCommand(int command);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SendCaretLine();
    void SendPhrase(int index);

    CChatCtrl& owner_;
};
