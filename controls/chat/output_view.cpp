// output_view.cpp: appending lines, capture, copy, save and the scroll lock.
#include "controls/chat/output_view.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_ui_texts.h"
#include "controls/chat/chat_widgets.h"
#include "controls/chat/phrase_bar.h"
#include "controls/chat/room_data.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <filesystem>

using chat_widgets::Cell;
using chat_widgets::SetCell;

namespace {

// Shows the conversation as a two-column list and passes its lines on to speech, files and the
// clipboard. A new line goes through AppendLine, which adds the row, widens the text column if
// needed, speaks the text, scrolls unless locked and writes to an open capture file. Saving and
// copying read the rows back from the list, so they see what is displayed rather than what was
// received. Capture, copy and save share FormatRow for their layout. The scroll lock is kept here,
// and the phrase bar is told when it changes so that its button can follow.
constexpr int kSpeakerWidth = 150;
constexpr int kSystemIcon = 11;

} // namespace

CChatOutputView::CChatOutputView(CChatCtrl& owner, UINT id) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    chat_widgets::SetUpList(*this, {"", ""}, false, true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    icons_ = ChatIconStrip(ParticipantIconBitmap(owner_.GetSubKind()), QColor(192, 192, 192));
}

// Stops speech so that no line is still being read once the view is gone; the owner may have no
// speech object.
CChatOutputView::~CChatOutputView() {
    if (CTts* tts = owner_.Tts()) {
        tts->TextToSpeechStop();
    }
}

// Pads by bytes, not characters: "kim" gets nine spaces and then the separating one. A name of 12
// bytes or more is kept whole, so its text starts further right.
std::string CChatOutputView::FormatRow(const std::string& speaker, const std::string& text) {
    std::string row = speaker;
    if (row.size() < 12) {
        row.resize(12, ' ');
    }
    return row + " " + text;
}

void CChatOutputView::AppendLine(const std::string& speaker, const std::string& line) {
    std::string text = line;
    if (speaker.empty()) {
        // System lines lose their leading spaces; a line of nothing but spaces becomes empty,
        // since the search then finds no position to cut at.
        text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                       : text.find_first_not_of(' '));
    }
    // The line break that ends a line is not shown; a line without one keeps its last character.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    auto* item = new QTreeWidgetItem;
    SetCell(*item, 0, speaker);
    SetCell(*item, 1, text);
    const CChatRoomData* room = owner_.RoomData();
    // A system line has its own icon. Otherwise the speaker's slot number in the room data is the
    // icon index, and without room data a fixed icon is taken by chat kind.
    const int icon = speaker.empty() ? kSystemIcon
                     : room          ? room->SlotOfNickname(speaker)
                                     : (owner_.GetChatKind() == 3 ? 12 : 10);
    // An index outside the loaded icons, such as a negative slot, leaves the row without an icon.
    if (icon >= 0 && icon < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(icon)]);
    }
    if (speaker.empty()) {
        item->setForeground(1, QColor(255, 0, 0));
    }
    addTopLevelItem(item);
    const int width = QFontMetrics(font()).horizontalAdvance(item->text(1));
    // The 10 extra pixels keep the text clear of the column's edge. widestText_ grows but does not
    // shrink, not even when the rows are cleared, so the columns are set again only for a new
    // widest line.
    if (width + 10 > widestText_) {
        widestText_ = width + 10;
        SetColumnWidths();
    }
    if (CTts* tts = owner_.Tts()) {
        tts->TextToSpeechPlay(text.c_str(), 0);
    }
    // While locked, the row is still added but the reader's position stays put.
    if (!scrollLock_) {
        scrollToItem(item);
    }
    ++lineCount_;
    if (capture_) {
        // Capture writes the speaker as received, without the colon that SaveToFile adds. The
        // flush hands the row to the system at once, so the file can be read while capture goes
        // on.
        const std::string row = FormatRow(speaker, text) + "\r\n";
        std::fwrite(row.data(), 1, row.size(), capture_.get());
        std::fflush(capture_.get());
    }
    // Comes after the capture write, so the line that reaches the limit is still recorded before
    // the rows go.
    if (lineCount_ >= kLineLimit) {
        clear();
        lineCount_ = 0;
    }
}

void CChatOutputView::SetColumnWidths() {
    setColumnWidth(0, kSpeakerWidth);
    // With a viewport of 600 pixels and a widest text of 500, the column gets max(450, 500) = 500
    // and the view scrolls sideways; with 800 pixels it gets 650 and fills the rest.
    setColumnWidth(1, std::max(viewport()->width() - kSpeakerWidth, widestText_));
}

std::string CChatOutputView::Speaker(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? Cell(*item, 0) : std::string();
}

std::string CChatOutputView::Text(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? Cell(*item, 1) : std::string();
}

std::unique_ptr<std::FILE, CChatOutputView::FileCloser>
CChatOutputView::OpenForWriting(const std::string& path) {
    // Binary mode keeps the "\r\n" of the rows as written on every platform. The returned pointer
    // closes the file when it is reset or destroyed; a null one means the user has already been
    // told.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        platform::MessageBox(this, chat_ui::kCannotMakeFile + path, chat_ui::kChatError,
                             platform::MB_ICONWARNING);
    }
    return file;
}

bool CChatOutputView::SaveToFile(const std::string& path, bool visibleOnly) {
    std::string target = path;
    if (path.find('/') == std::string::npos) {
        target = (std::filesystem::path(owner_.Session().GetDownDir()) / path).string();
    }
    const auto file = OpenForWriting(target);
    if (!file) {
        return false;
    }
    int first = 0;
    // An empty list gives last = -1, so the loop does not run and the file is made empty.
    int last = topLevelItemCount() - 1;
    if (visibleOnly && topLevelItemCount() > 0) {
        const QModelIndex top = indexAt(QPoint(0, 0));
        first = top.isValid() ? top.row() : 0;
        // At least 1, because the size hint can be zero or negative and is divided by next.
        const int rowHeight = std::max(1, sizeHintForRow(0));
        const int perPage = viewport()->height() / rowHeight;
        // The extra row takes in rows cut off at the edges: 200 pixels with rows of 16 give
        // perPage = 12, so from row 5 the range ends at row 18 or at the last row if that comes
        // sooner.
        last = std::min(last, first + perPage + 1);
    }
    for (int row = first; row <= last; ++row) {
        const std::string speaker = Speaker(row);
        const std::string line = FormatRow(speaker.empty() ? "" : speaker + ":", Text(row)) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), file.get());
    }
    return true;
}

// The clipboard gets the selected rows in display order, each with a line end; the owner's paste
// text gets just the last of them, without one.
void CChatOutputView::Copy() {
    std::string text;
    std::string last;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected()) {
            last = FormatRow(Speaker(row), Text(row));
            text += last + "\r\n";
        }
    }
    owner_.SetPasteText(last);
    platform::SetClipboardCp949(text);
}

void CChatOutputView::SelectAll() {
    selectAll();
    if (topLevelItemCount() > 0) {
        // NoUpdate moves the current item to the last row without reducing the selection to it.
        setCurrentItem(topLevelItem(topLevelItemCount() - 1), 0, QItemSelectionModel::NoUpdate);
    }
}

// Goes to the newest row even when no lock was set, which is what the phrase bar relies on after
// changing the room's layout.
void CChatOutputView::ReleaseScrollLock() {
    if (topLevelItemCount() > 0) {
        scrollToItem(topLevelItem(topLevelItemCount() - 1));
    }
    scrollLock_ = false;
    if (CChatPhraseBar* bar = owner_.PhraseBar()) {
        bar->UpdateScrollButton();
    }
}

// Unlocking does not scroll by itself; the next appended line brings the view to the end.
void CChatOutputView::ToggleScrollLock() {
    scrollLock_ = !scrollLock_;
    if (CChatPhraseBar* bar = owner_.PhraseBar()) {
        bar->HideHint();
        bar->UpdateScrollButton();
    }
}

void CChatOutputView::ToggleCapture() {
    if (capture_) {
        // Closes the file through FileCloser, which ends the capture.
        capture_.reset();
        return;
    }
    platform::FileSaveRequest request;
    request.initialDir = owner_.Session().GetDownDir();
    request.defaultExt = "TXT";
    request.filter = chat_ui::kTextFileFilter;
    const auto path = platform::ChooseFileToSave(this, request);
    // Cancelling the dialog or failing to open the file leaves capture_ null, so capture stays
    // off.
    if (path) {
        capture_ = OpenForWriting(*path);
    }
    owner_.update();
}

// Built anew for each opening, because the capture and scroll items name the action that would
// reverse the present state.
std::vector<std::pair<int, std::string>> CChatOutputView::MenuItems() const {
    return {{1807, chat_ui::kMenuCopy},
            {1808, chat_ui::kMenuSelectAll},
            {1809, capture_ ? chat_ui::kMenuCaptureEnd : chat_ui::kMenuCaptureStart},
            {1810, chat_ui::kMenuSave},
            {1811, scrollLock_ ? chat_ui::kMenuScrollUnlock : chat_ui::kMenuScrollLock}};
}

void CChatOutputView::RunMenuCommand(int command) {
    switch (command) {
    case 1807:
        Copy();
        break;
    case 1808:
        SelectAll();
        break;
    case 1809:
        ToggleCapture();
        break;
    case 1811:
        ToggleScrollLock();
        break;
    default:
        // 1810 opens the save dialog of the command menu, which joins in a later build.
        break;
    }
}

void CChatOutputView::contextMenuEvent(QContextMenuEvent* event) {
    if (QTreeWidgetItem* item = itemAt(viewport()->mapFrom(this, event->pos()))) {
        // A row outside the selection becomes the current one before the menu opens; a row already
        // selected leaves a multiple selection intact for Copy.
        if (!item->isSelected()) {
            setCurrentItem(item);
        }
    }
    QMenu menu(this);
    for (const auto& [command, text] : MenuItems()) {
        menu.addAction(platform::FromCp949(text))->setData(command);
    }
    if (const QAction* chosen = menu.exec(event->globalPos())) {
        RunMenuCommand(chosen->data().toInt());
    }
    owner_.update();
}
