// input_line.cpp: typing, sending, the input menu and the splitter border of the input line.
#include "controls/chat/input_line.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_dialogs.h"
#include "controls/chat/chat_texts.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/settings_menu.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>

namespace {

// "붙여넣기 (&P)", "특수문자 입력 (&S)...", "머리말/꼬리말 등록 (&H)..."
constexpr char kMenuPaste[] = "\xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2 (&P)";
constexpr char kMenuSpecial[] = "\xC6\xAF\xBC\xF6\xB9\xAE\xC0\xDA \xC0\xD4\xB7\xC2 (&S)...";
constexpr char kMenuHeader[] = "\xB8\xD3\xB8\xAE\xB8\xBB/\xB2\xBF\xB8\xAE\xB8\xBB \xB5\xEE\xB7\xCF (&H)...";
// The settings window's header and footer dialog.
constexpr int kHeaderFooterCommand = 1874;

} // namespace

CChatInputLine::CChatInputLine(CChatCtrl& owner, unsigned id) : QTextEdit(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    setAcceptRichText(false);
    // With wrapping off, one text block is one visible line. Sending works on the caret's block,
    // so a wrapped line would look like several but go out as one.
    setLineWrapMode(QTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(CChatSession::CreateChatFont(chat_text::kGulimChe, 10, 0));
}

// The text is converted to CP949 before the cut because the limit counts bytes, not characters: a
// line of 100 two-byte Hangul syllables is 200 bytes, and the first 90 syllables are kept.
std::string CChatInputLine::CaretLineToSend() const {
    const std::string line = platform::ToCp949(textCursor().block().text());
    return platform::TruncateDbcs(line, kSentBytes);
}

void CChatInputLine::SendCaretLine() {
    const std::string line = CaretLineToSend();
    // Enter on an empty line does nothing at all: the shared text stays as it was and no new line
    // is added.
    if (line.empty()) {
        return;
    }
    // SendInputText takes no argument; the line reaches it through the control's shared text,
    // which therefore has to be set first.
    owner_.SetSharedText(line);
    owner_.SendInputText();
    // The next line starts below the one just sent.
    QTextCursor cursor = textCursor();
    // The caret may stand inside the line. Without this move, a caret after "he" in "hello" would
    // make insertBlock carry "llo" down to the new line.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock();
    // textCursor() returns a copy, so the visible caret follows only when the cursor is set back.
    setTextCursor(cursor);
}

// The index is used as it comes and must lie within QuickPhrases(); keyPressEvent passes 0 to 9.
void CChatInputLine::SendPhrase(int index) {
    owner_.SetSharedText(owner_.QuickPhrases()[static_cast<std::size_t>(index)]);
    owner_.SendInputText();
}

void CChatInputLine::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Alt+1 gives index 0 and Alt+9 gives 8. Zero needs its own case, since its key code lies
        // below that of 1 and the subtraction would give -1.
        SendPhrase(key == Qt::Key_0 ? 9 : key - Qt::Key_1);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        SendCaretLine();
        return;
    }
    // A backspace at the left edge would join the line to the one above it.
    if (key == Qt::Key_Backspace && textCursor().positionInBlock() == 0 && !textCursor().hasSelection()) {
        // A backspace with a selection does not end here; it goes on to the base class, which
        // deletes the selected text.
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CChatInputLine::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (CChatInputBoxDlg* input = owner_.Dialogs().InputBox()) {
        input->activateWindow();
        input->raise();
        input->Edit()->setFocus();
        return;
    }
    // The order is a priority: the first of these windows that is registered takes over, and the
    // others are not looked at.
    for (const ChatWindow list : {ChatWindow::UserList, ChatWindow::ExpressionList, ChatWindow::Minutes}) {
        if (IChatCommandWindow* window = owner_.CommandWindow(list)) {
            window->Activate();
            return;
        }
    }
}

void CChatInputLine::FillMenu(QMenu& menu) const {
    menu.setObjectName(QStringLiteral("1801"));
    const bool audience = owner_.IsAudience();
    const std::pair<int, const char*> items[] = {
        {kPaste, kMenuPaste}, {kSpecialChars, kMenuSpecial}, {kHeaderFooter, kMenuHeader}};
    for (const auto& [command, text] : items) {
        QAction* action = menu.addAction(platform::FromCp949(text));
        action->setData(command);
        // The command number stored in the action is what contextMenuEvent later runs. Pasting
        // stays enabled for the audience; the other two items do not.
        action->setEnabled(command == kPaste || !audience);
    }
}

void CChatInputLine::RunMenuCommand(int command) {
    switch (command) {
    case kPaste:
        Paste();
        break;
    case kSpecialChars:
        DoSpecialCodeInputFunc(nullptr, GetSafeHwnd());
        break;
    case kHeaderFooter:
        CChatSettingsMenu::Of(owner_).Run(kHeaderFooterCommand);
        break;
    default:
        // An unknown command leaves the focus alone, while each handled one ends by giving it back
        // to the field.
        return;
    }
    setFocus();
}

void CChatInputLine::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    FillMenu(menu);
    if (QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos())) {
        // The menu and its actions live only until this handler ends, so the number is read here.
        // A menu closed without a choice gives null and skips the command.
        RunMenuCommand(chosen->data().toInt());
    }
    setFocus();
}

bool CChatInputLine::event(QEvent* event) {
    // A press on the field's own top border (outside its text area) starts the splitter drag
    // between the conversation and the input line.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int y = static_cast<int>(press->position().y());
        // The viewport's y is the height of the border above the text: if it starts at 2, presses
        // at y 0 and 1 begin the drag and one at 2 is ordinary text input.
        if (press->button() == Qt::LeftButton && y >= 0 && y < viewport()->y()) {
            owner_.BeginSplitterDrag();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void CChatInputLine::Paste() {
    // Inserting through the cursor replaces a selection, if there is one, and otherwise adds the
    // text at the caret.
    textCursor().insertText(platform::FromCp949(owner_.PasteText()));
    setFocus();
}

LRESULT CChatInputLine::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // The input method is reported as open whatever its real state.
    if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
        return 1;
    }
    // The character arrives packed in wParam; it is unpacked to its CP949 bytes and decoded before
    // it goes in at the caret. Zero carries no character and is skipped.
    if (msg == WM_IME_CHAR && wParam != 0) {
        const std::string bytes = platform::ImeCharBytes(wParam);
        textCursor().insertText(platform::FromCp949(bytes));
    }
    return 0;
}
