// room_panes.cpp: the room header, the chat output view and the chat input line.
#include "controls/reriv/waitroom/room_panes.h"

#include "chatcommon/list_layout.h"
#include "chatcommon/list_views.h"
#include "controls/reriv/lobbychat/chat_font.h"
#include "controls/reriv/lobbychat/chat_lines.h"
#include "controls/reriv/lobbychat/room_member_table.h"
#include "controls/reriv/lobbychat/slash_words.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/phrase_bar.h"
#include "controls/reriv/waitroom/room_chat_texts.h"
#include "controls/reriv/waitroom/room_rows.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <filesystem>

namespace reriv {

namespace {

// Paints the room header, lists the chat and turns typed lines into sends, with the owner window
// as the state all three share. Host lines enter through AddLine, which gives one shown text to
// the row, the speech and the capture file. Typed lines and quick phrases leave through the owner:
// SetHandOver first, then SendInputLine, which takes no argument. A copied line is stored with the
// owner as paste text and comes back through PasteLine. Strings stay in CP949 between the classes
// and are converted where they meet Qt.
constexpr QColor kTeal(0, 128, 128);
constexpr int kStrangerIcon = 10;
constexpr int kSystemIcon = 11;

// The view starts again before its row count could overflow.
constexpr int kMaxLines = 2147483640;

} // namespace

// Room header.

CRoomHeaderStatic::CRoomHeaderStatic(CWaitRoomWnd& owner) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 10, 0));
    setCursor(RerivHandCursor());
    // Gives screen readers a name made from the default fields even before the first SetRoom.
    Refresh();
}

void CRoomHeaderStatic::SetRoom(int number, const std::string& grade, const std::string& state) {
    number_ = number;
    grade_ = grade;
    state_ = state;
    Refresh();
}

// Number and grade stay as the last SetRoom left them.
void CRoomHeaderStatic::SetStateText(const std::string& state) {
    state_ = state;
    Refresh();
}

void CRoomHeaderStatic::Refresh() {
    // The line is painted, not a label: screen readers take it from the accessible name.
    setAccessibleName(platform::FromCp949(Text()));
    // This only schedules a paint, and paintEvent builds the text again from the fields, so a
    // setter must store its values before it calls Refresh.
    update();
}

std::string CRoomHeaderStatic::Text() const {
    return RoomHeaderText(number_, grade_, state_);
}

void CRoomHeaderStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kTeal);
    painter.drawPixmap(0, 0, 20, 20, RerivBitmap(1052));
    painter.setPen(Qt::white);
    // The text starts at 25 pixels to clear the 20-pixel picture on the left.
    painter.drawText(rect().adjusted(25, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, platform::FromCp949(Text()));
}

void CRoomHeaderStatic::mousePressEvent(QMouseEvent*) {
    if (!owner_.IsBusy()) {
        owner_.OpenListSettings();
    }
}

// Output view.

CLobbyOutputView::CLobbyOutputView(CWaitRoomWnd& owner) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setIconSize(QSize(16, 16));
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 9, 0));
    // A line's icon number is used directly as an index into this list, so the order of the
    // pictures in the strip matters.
    icons_ = RerivIconStrip(1054, QColor(192, 192, 192));
}

// Speech started by AddLine must not go on after the view is gone. The owner is called here, so it
// must still be intact when the view is destroyed.
CLobbyOutputView::~CLobbyOutputView() {
    if (CTts* speech = owner_.Tts()) {
        speech->TextToSpeechStop();
    }
}

void CLobbyOutputView::AddLine(const std::string& nickname, const std::string& text) {
    const std::string shown = ShownChatText(nickname, text);
    // An empty nickname keeps the system icon 11. A named speaker gets the mark from the member
    // table, or 10 while there is no table.
    int icon = kSystemIcon;
    if (!nickname.empty()) {
        const CRoomMemberTable* table = owner_.MemberTable();
        icon = table ? table->MarkOf(nickname) : kStrangerIcon;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(nickname));
    item->setText(1, platform::FromCp949(shown));
    // The number is stored apart from the picture, so IconOf can answer even when the strip is too
    // short to hold a picture for it.
    item->setData(0, Qt::UserRole, icon);
    if (icon < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(icon)]);
    }
    if (nickname.empty()) {
        item->setForeground(1, QColor(255, 0, 0));
    }
    // The tree owns the item from here on, and the item has to be in the tree before scrollToItem
    // can find it.
    addTopLevelItem(item);
    if (CTts* speech = owner_.Tts()) {
        speech->TextToSpeechPlay(shown.c_str(), 0);
    }
    if (!scrollLock_) {
        scrollToItem(item);
    }
    if (capture_) {
        *capture_ << CaptureLine(nickname, shown);
        // Flushing after each line keeps the file up to date while the capture is still running.
        capture_->flush();
    }
    // The line that reaches the limit is cleared with the rest, but by now it has been spoken and
    // captured. The item pointer is dead after this.
    if (LineCount() >= kMaxLines) {
        clear();
    }
}

void CLobbyOutputView::ScrollToEnd() {
    if (LineCount() > 0) {
        scrollToItem(topLevelItem(LineCount() - 1));
    }
    // The lock must be off before the bar refreshes its button, or a button drawn from ScrollLock
    // would still show it as on.
    scrollLock_ = false;
    if (CChatPhraseBar* bar = owner_.PhraseBar()) {
        bar->UpdateScrollButton();
    }
}

void CLobbyOutputView::SetColumnWidths(int total, std::span<const int> weights) {
    chatcommon::SetColumnWidths(*this, total, weights);
}

std::string CLobbyOutputView::CellText(int row, int column) const {
    return chatcommon::GetColumnText(*this, row, column);
}

int CLobbyOutputView::IconOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row outside the list has no item and gives -1, which no line uses as its icon.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CLobbyOutputView::OnCopy() {
    std::string all;
    std::string last;
    // Rows are taken from top to bottom, whatever the order of selection. With rows 2 and 5
    // selected, the clipboard gets both, each with a line end, and the paste text is row 5 without
    // one, so pasting it does not open a new line.
    for (int row = 0; row < LineCount(); ++row) {
        if (!topLevelItem(row)->isSelected()) {
            continue;
        }
        last = CopiedLine(CellText(row, 0), CellText(row, 1));
        all += last + "\r\n";
    }
    // With nothing selected, the paste text becomes 13 blanks and the clipboard text is replaced
    // by an empty one.
    owner_.SetPasteText(last.empty() ? std::string(13, ' ') : last);
    QApplication::clipboard()->setText(platform::FromCp949(all));
    owner_.FocusInputLine();
}

void CLobbyOutputView::ToggleCapture() {
    if (capture_) {
        // Destroying the stream closes the file, and an empty pointer is what Capturing reports as
        // off.
        capture_.reset();
        owner_.RepaintControl();
        return;
    }
    platform::FileSaveRequest request;
    request.initialDir = owner_.Session().GetDownDir();
    request.defaultExt = "TXT";
    request.filter = reriv_ui::kTextFilter;
    const std::optional<std::string> path = platform::ChooseFileToSave(this, request);
    if (path) {
        // The stream is opened in a local and handed over only if that worked, so a non-null
        // capture_ means the file did open. Binary mode writes the line ends just as CaptureLine
        // makes them, and an existing file is emptied.
        auto file =
            std::make_unique<std::ofstream>(platform::Cp949ToUtf8(*path), std::ios::binary | std::ios::trunc);
        if (*file) {
            capture_ = std::move(file);
        } else {
            platform::MessageBox(this, reriv_ui::kCaptureFailed, "", platform::MB_ICONEXCLAMATION);
        }
    }
    owner_.RepaintControl();
}

int CLobbyOutputView::TopVisibleRow() const {
    const QModelIndex top = indexAt(QPoint(1, 1));
    // An empty list has no row at that point and counts as row 0.
    return top.isValid() ? top.row() : 0;
}

int CLobbyOutputView::RowsPerPage() const {
    // Uniform row heights are on, so row 0 can stand for all rows. The division drops a partly
    // visible row: 205 pixels at 20 each give 10. An empty list gives 0 instead of a division by
    // zero.
    const int rowHeight = LineCount() > 0 ? visualItemRect(topLevelItem(0)).height() : 0;
    return rowHeight > 0 ? viewport()->height() / rowHeight : 0;
}

bool CLobbyOutputView::SaveToFile(const std::string& path, bool visibleOnly) {
    const RowRange rows = SaveRange(LineCount(), visibleOnly, TopVisibleRow(), RowsPerPage());
    std::string bytes;
    // The range is half open: rows.last itself is not written.
    for (int row = rows.first; row < rows.last; ++row) {
        bytes += SavedLine(CellText(row, 0), CellText(row, 1));
    }
    // Written beside the target and renamed into place, so a failed save never leaves half a file.
    const std::filesystem::path target(platform::Cp949ToUtf8(path));
    // The temporary name only adds a suffix, so it lies in the target's folder and the rename need
    // not cross volumes.
    std::filesystem::path temporary = target;
    temporary += ".part";
    bool saved = false;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // The flush makes a late write error, such as a full disk, show up here, before the target
        // is replaced. The stream closes at the end of this block, since Windows does not rename a
        // file that is open for writing.
        saved = file && file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && file.flush();
    }
    std::error_code error;
    if (saved) {
        std::filesystem::rename(temporary, target, error);
        saved = !error;
    }
    if (!saved) {
        // The error code overload keeps a failed removal from throwing; a missing file is no error
        // here.
        std::filesystem::remove(temporary, error);
        platform::MessageBox(this, reriv_ui::kSaveFailed, "", platform::MB_ICONEXCLAMATION);
    }
    return saved;
}

void CLobbyOutputView::FillMenu(QMenu& menu) const {
    const auto add = [&menu](int id, const char* text) {
        // The number stored as the action's data is what OnMenuCommand switches on. Two of the
        // texts depend on the current state, so the menu has to be filled each time it opens.
        menu.addAction(platform::FromCp949(text))->setData(id);
    };
    add(kCopy, reriv_ui::kCopyItem);
    add(kSelectAll, reriv_ui::kSelectAllItem);
    add(kCapture, Capturing() ? reriv_ui::kCaptureEnd : reriv_ui::kCaptureStart);
    add(kSave, reriv_ui::kSaveItem);
    add(kScroll, scrollLock_ ? reriv_ui::kScrollOff : reriv_ui::kScrollOn);
}

void CLobbyOutputView::OnMenuCommand(int command) {
    switch (command) {
    case kCopy:
        OnCopy();
        break;
    case kSelectAll:
        for (int row = 0; row < LineCount(); ++row) {
            topLevelItem(row)->setSelected(true);
        }
        if (LineCount() > 0) {
            // NoUpdate moves the current row to the end without touching the selection; the plain
            // call would reduce it to that one row.
            setCurrentItem(topLevelItem(LineCount() - 1), 0, QItemSelectionModel::NoUpdate);
        }
        break;
    case kCapture:
        ToggleCapture();
        break;
    case kSave:
        // Saving goes through the command window's own command, not straight to SaveToFile.
        owner_.CommandWnd().OnMenuCommand(1839);
        owner_.FocusInputLine();
        break;
    case kScroll:
        // The lock is switched through the bar, so without a bar the command does nothing.
        if (CChatPhraseBar* bar = owner_.PhraseBar()) {
            bar->ToggleScrollLock();
        }
        break;
    default:
        break;
    }
}

void CLobbyOutputView::contextMenuEvent(QContextMenuEvent* event) {
    if (QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(event->globalPos()))) {
        // A click on a selected row keeps a multiple selection for the copy command; a click on
        // another row selects that row alone.
        if (!item->isSelected()) {
            setCurrentItem(item);
        }
    }
    QMenu menu(this);
    FillMenu(menu);
    const QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos());
    // A menu closed without a choice gives 0, which OnMenuCommand ignores.
    const int command = chosen ? chosen->data().toInt() : 0;
    owner_.RepaintControl();
    OnMenuCommand(command);
}

void CLobbyOutputView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Selected rows are filled across the whole width, not only under the columns.
    if (selectionModel()->isSelected(index)) {
        // The fill comes first because the base class then draws the cells over it.
        painter->fillRect(QRect(0, option.rect.top(), viewport()->width(), option.rect.height()),
                          option.palette.highlight());
    }
    QTreeWidget::drawRow(painter, option, index);
}

// Input line.

CLobbyInputEdit::CLobbyInputEdit(CWaitRoomWnd& owner) : QPlainTextEdit(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 10, 0));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void CLobbyInputEdit::PasteLine() {
    insertPlainText(platform::FromCp949(owner_.PasteText()));
    setFocus();
}

void CLobbyInputEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((event->modifiers() & Qt::AltModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Alt+1 to Alt+9 give 1 to 9 and Alt+0 gives 10, the counting from one that SendPhrase
        // expects.
        SendPhrase(key == Qt::Key_0 ? 10 : key - Qt::Key_0);
        return;
    }
    // The base class never sees these keys, so SubmitCaretLine has to open the new line itself.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        SubmitCaretLine();
        return;
    }
    // Lines are never joined.
    if (key == Qt::Key_Backspace && !textCursor().hasSelection() && textCursor().positionInBlock() == 0) {
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CLobbyInputEdit::SubmitCaretLine() {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    // The line is the one the caret stands in, so an earlier line can be sent again. The cut
    // applies to the bytes sent, and an empty line sends nothing but still opens a new one.
    const std::string line = platform::TruncateDbcs(platform::ToCp949(cursor.block().text()), kChatLineBytes);
    if (!line.empty()) {
        owner_.SetHandOver(line);
        owner_.SendInputLine();
        // Masking comes after the send, so the owner gets the words as typed while the screen
        // keeps the masked form.
        const std::string masked = MaskRoomKeyword(line);
        if (masked != line) {
            cursor.movePosition(QTextCursor::StartOfBlock);
            // KeepAnchor selects the whole line, so insertText replaces it instead of adding to
            // it.
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.insertText(platform::FromCp949(masked));
        }
    }
    // The caret goes to the end of the submitted line and a new line opens below it.
    cursor.movePosition(QTextCursor::EndOfBlock);
    // When the caret was on an earlier line, the new one opens between it and the lines below.
    cursor.insertBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CLobbyInputEdit::SendPhrase(int index) {
    // Index runs from 1 to 10, so Alt+0 reads element 9 and the list must hold at least ten
    // phrases. The text being typed is not touched.
    owner_.SetHandOver(owner_.Phrases()[static_cast<std::size_t>(index - 1)]);
    owner_.SendInputLine();
}

void CLobbyInputEdit::focusInEvent(QFocusEvent* event) {
    // A window that waits for the member's answer keeps the focus.
    if (CRerivInputDlg* box = owner_.InputBox()) {
        // The box is activated first, because a widget in an inactive window gets the keyboard
        // only once that window becomes active.
        box->activateWindow();
        box->raise();
        box->Edit()->setFocus();
        return;
    }
    QPlainTextEdit::focusInEvent(event);
}

void CLobbyInputEdit::FillMenu(QMenu& menu) const {
    const auto add = [&menu](int id, const char* text) {
        menu.addAction(platform::FromCp949(text))->setData(id);
    };
    add(kPaste, reriv_ui::kPasteItem);
    add(kSpecial, reriv_ui::kSpecialItem);
    add(kHeaderTail, reriv_ui::kHeaderTailItem);
}

void CLobbyInputEdit::OnMenuCommand(int command) {
    switch (command) {
    case kPaste:
        PasteLine();
        break;
    case kSpecial:
        // The dialog is given this window's handle, and its characters come back through
        // WindowProc.
        DoSpecialCodeInputFunc(nullptr, GetSafeHwnd());
        setFocus();
        break;
    case kHeaderTail:
        // The header and tail dialog comes with the settings menu's dialogs.
    default:
        break;
    }
}

void CLobbyInputEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    FillMenu(menu);
    if (const QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos())) {
        OnMenuCommand(chosen->data().toInt());
    }
    // The input takes the focus back even when nothing was chosen.
    setFocus();
}

LRESULT CLobbyInputEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    // The special-character dialog types into the input as an open input method would.
    if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
        return 1;
    }
    // One message can carry a double-byte character, so wParam is turned into CP949 bytes before
    // the conversion for Qt.
    if (msg == WM_IME_CHAR && wParam != 0) {
        insertPlainText(platform::FromCp949(platform::ImeCharBytes(wParam)));
    }
    return 0;
}

} // namespace reriv
