// memo_list.cpp: the memo lines, their drawing, trimming, context menu and file commands.
#include "controls/memo/memo_list.h"

#include "controls/memo/core/memo_lines.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_line_tip.h"
#include "controls/memo/note_dlg.h"
#include "platform/clipboard/clipboard.h"
#include "platform/core/clock.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Keeps each memo line as a text and a record in two vectors that run index for index with the
// widget's items; AddLine and RemoveRow change all three together. The delegate draws from the
// vectors, not from the items, and asks the owner for colours and the time setting. A menu choice
// goes through RunCommand, which copies, saves, appends, selects or deletes. The hover code builds
// the popup's look from the same row data.
constexpr char kPathKey[] = "Software\\Orvane\\LumoWin\\Path";

std::string Format(const char* format, const std::string& value) {
    // Room for the format, the value and the closing zero is enough for a format with a single %s;
    // a second one could be cut short.
    std::vector<char> text(std::strlen(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

class MemoLineDelegate : public QStyledItemDelegate {
public:
    explicit MemoLineDelegate(CMemoListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {list_.LineWidth(), list_.LineHeight()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        // LineText and LineRecord index the vectors unchecked, so a row outside them has to be
        // dropped here.
        if (row < 0 || row >= list_.LineCount()) {
            return;
        }
        const MEMO_LINE& record = list_.LineRecord(row);
        IMemoListOwner& owner = list_.Owner();
        // The preview shows its sample lines in their own colours even when one is selected.
        const bool selected = (option.state & QStyle::State_Selected) && !list_.IsPreview();
        const QRect r = option.rect;
        const QPalette& palette = list_.palette();
        painter->fillRect(r, selected ? palette.highlight().color() : owner.ListBackground());
        painter->setPen(selected ? palette.highlightedText().color() : owner.SlotColour(record.slot));
        std::string text = list_.LineText(row);
        // The time is added to a copy for drawing only; the stored text, which copying and saving
        // use, stays without it.
        if (owner.ShowsTime()) {
            text += record.time;
        }
        int left = r.left();
        int top = r.top() + 2;
        if (!list_.NoIcons()) {
            const int size = list_.LargeIcons() ? 32 : 16;
            if (record.icon != 0) {
                painter->drawPixmap(r.left() + 4, r.top() + 1, MemoIcon(record.icon).pixmap(size, size));
            }
            left += list_.LargeIcons() ? 40 : 24;
            // With large icons the text starts 40 pixels in and 2 + 12 = 14 down, the same offsets
            // CMemoLineTip paints with, so the popup's text lies over the line's.
            top += list_.LargeIcons() ? 12 : 0;
        } else {
            left += 0;
        }
        painter->drawText(QRect(left, top, r.right() - left, r.bottom() - top), Qt::AlignLeft | Qt::AlignTop,
                          platform::FromCp949(text));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(Qt::DotLine));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
    }

private:
    CMemoListBox& list_;
};

} // namespace

CMemoListBox::CMemoListBox(IMemoListOwner& owner, QWidget* parent, int controlId, bool preview)
    : QListWidget(parent), m_owner(owner), m_bPreview(preview) {
    setObjectName(QString::number(controlId));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines are at least as wide as the view: they follow its width.
    setResizeMode(QListView::Adjust);
    setFrameShape(QFrame::StyledPanel);
    setItemDelegate(new MemoLineDelegate(*this));
    // Without tracking, move events come only while a button is held, and HoverAt would miss plain
    // hovering.
    setMouseTracking(true);
    m_pTip = new CMemoLineTip(*this);
    QFont font(QStringLiteral("NanumGothicCoding"));
    font.setPixelSize(12);
    setFont(font);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_bPreview) {
            m_owner.OnListSelectionChanged();
        }
    });
}

// Having no icons outranks large ones. The other heights are the picture and a pixel above and
// below it: 32 + 2 = 34 or 16 + 2 = 18.
int CMemoListBox::LineHeight() const {
    return m_bNoIcons ? 16 : m_bLargeIcons ? 34 : 18;
}

int CMemoListBox::LineWidth() const {
    return std::max(m_nExtent, viewport()->width());
}

int CMemoListBox::AddLine(const std::string& text, MEMO_LINE record) {
    // The test is strict and comes before the new line goes in: with limits of 200 and 100, a list
    // of 200 grows to 201, and the next call cuts it to 101 and ends at 102. Row 0 is removed each
    // time because the rest move up.
    if (m_texts.size() > memo::kTrimAbove) {
        for (std::size_t i = 0; i < memo::kTrimCount; ++i) {
            RemoveRow(0);
        }
    }
    // A text that ends in its own stamp gets no time, or drawing would show two.
    record.time = memo::EndsWithTimeStamp(text) ? std::string() : memo::FormatTimeStamp(platform::LocalNow());
    // Both vectors grow before addItem, so a layout or paint that it sets off finds the new row's
    // data.
    m_texts.push_back(text);
    m_records.push_back(std::move(record));
    auto* item = new QListWidgetItem(platform::FromCp949(text));
    const int extent = m_nExtent;
    m_nExtent = std::max(m_nExtent, fontMetrics().horizontalAdvance(item->text()) + 40);
    addItem(item);
    // sizeHint gives every row the same width, so a wider extent outdates the sizes already laid
    // out. With an extent of 400, a text of 500 pixels raises it to 540 and forces a new layout;
    // one of 300 does not.
    if (m_nExtent != extent) {
        doItemsLayout(); // the earlier lines widen too
    }
    const int row = count() - 1;
    scrollToItem(item, QAbstractItemView::PositionAtTop);
    viewport()->update();
    return row;
}

// Takes one line out of the widget and both vectors; if one were left behind, later rows would be
// drawn with another line's text. A row out of range is ignored.
void CMemoListBox::RemoveRow(int row) {
    if (row < 0 || row >= LineCount()) {
        return;
    }
    // takeItem gives up ownership, so the item has to be deleted here.
    delete takeItem(row);
    m_texts.erase(m_texts.begin() + row);
    m_records.erase(m_records.begin() + row);
}

void CMemoListBox::SetLargeIcons(bool large) {
    m_bLargeIcons = large;
    doItemsLayout();
}

void CMemoListBox::SetNoIcons(bool none) {
    m_bNoIcons = none;
    // Passing the unchanged size setting is only a way to lay the lines out again, since their
    // height depends on both flags.
    SetLargeIcons(m_bLargeIcons);
}

// The rows come in ascending order, which DeleteSelectedLines relies on.
std::vector<int> CMemoListBox::SelectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected()) {
            rows.push_back(i);
        }
    }
    return rows;
}

void CMemoListBox::DeleteSelectedLines() {
    const std::vector<int> rows = SelectedRows();
    // Goes from the last row to the first: with rows 2 and 5 selected, removing 2 first would move
    // the other line to 4, and 5 would then name a different one.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        RemoveRow(*it);
    }
}

// Takes all lines whatever the selection, so saving and appending both write the whole list.
std::string CMemoListBox::Block() const {
    return memo::BuildSaveBlock(m_texts, platform::LocalNow());
}

void CMemoListBox::RunCommand(int command) {
    if (m_bPreview) {
        return;
    }
    switch (command) {
    case kCmdAddToList: {
        const int row = currentRow();
        if (row >= 0 && row < LineCount()) {
            // A copy rather than a reference, so the id stays valid even if the owner's handling
            // changes the list.
            const std::string sender = m_records[static_cast<std::size_t>(row)].sender;
            // Lines without a sender and the member's own lines add nobody.
            if (!sender.empty() && !platform::EqualsNoCase(sender, m_owner.OwnId())) {
                m_owner.AddToFriends(sender);
            }
        }
        break;
    }
    case kCmdCopy:
    case kCmdCopyAll: {
        std::vector<std::string> lines;
        for (int i = 0; i < LineCount(); ++i) {
            if (command == kCmdCopyAll || item(i)->isSelected()) {
                lines.push_back(m_texts[static_cast<std::size_t>(i)]);
            }
        }
        platform::SetClipboardCp949(memo::CopyText(lines));
        break;
    }
    case kCmdNewFile:
        SaveToNewFile();
        break;
    case kCmdSelectAll:
    case kCmdDeselectAll: {
        // Each setSelected would otherwise notify the owner. The signal is blocked for the whole
        // loop and the owner is told once, directly, below.
        const QSignalBlocker block(this);
        for (int i = 0; i < count(); ++i) {
            item(i)->setSelected(command == kCmdSelectAll);
        }
        m_owner.OnListSelectionChanged();
        break;
    }
    case kCmdDelete:
        DeleteSelectedLines();
        break;
    default:
        // Recent files take the ids 118 to 122, and the offset is the entry: 120 appends to entry
        // 2, counted from 0.
        if (command >= kCmdFirstRecent && command < kCmdFirstRecent + 5) {
            AppendToRecent(static_cast<std::size_t>(command - kCmdFirstRecent));
        }
        break;
    }
}

void CMemoListBox::SaveToNewFile() {
    platform::FileSaveRequest request;
    request.initialDir = platform::ReadRegistryString(HKEY_CURRENT_USER, kPathKey, "DownDir");
    request.fileName = memotext::kSaveDefaultName;
    request.defaultExt = "txt";
    request.filter = memotext::kSaveFilter;
    const std::optional<std::string> path = platform::ChooseFileToSave(this, request);
    if (!path) {
        return;
    }
    // Binary mode writes the block's bytes as they are, without translating line ends.
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    const std::string block = Block();
    // The flush is part of the test, so an error that shows up only when the buffer is written out
    // is reported as a failure too.
    if (!file || !file.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
        ShowNote(m_owner.NoteOwner(), Format(memotext::kNoteCannotCreate, FileNameOf(*path)));
        return;
    }
    // Only a file that was written completely becomes a recent one. The owner may have no such
    // list and answer null.
    if (memo::CRecentFiles* recent = m_owner.RecentFiles()) {
        recent->Add(*path);
    }
    ShowNote(m_owner.NoteOwner(), Format(memotext::kNoteSaved, FileNameOf(*path)));
}

void CMemoListBox::AppendToRecent(std::size_t index) {
    memo::CRecentFiles* recent = m_owner.RecentFiles();
    if (!recent || (*recent)[index].empty()) {
        return;
    }
    // Copied because Remove changes the recent list while the path is still needed for the note.
    const std::string path = (*recent)[index];
    // Opened for writing without being created.
    std::error_code error;
    // The form with an error code answers false for a path that can't be examined, where the other
    // would throw.
    const bool exists = std::filesystem::is_regular_file(path, error);
    std::ofstream file;
    if (exists) {
        file.open(path, std::ios::binary | std::ios::app);
    }
    const std::string block = Block();
    // A missing file, a failed open and a failed write end alike: the entry leaves the recent
    // list, so the menu no longer offers it.
    if (!exists || !file || !file.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
        recent->Remove(index);
        ShowNote(m_owner.NoteOwner(), Format(memotext::kNoteNotFound, FileNameOf(path)));
        return;
    }
    ShowNote(m_owner.NoteOwner(), Format(memotext::kNoteAppended, FileNameOf(path)));
}

void CMemoListBox::contextMenuEvent(QContextMenuEvent* event) {
    if (m_bPreview) {
        return;
    }
    // With several lines selected a right click keeps them, so the commands apply to all of them.
    // With one or none, the selection first moves to the line under the cursor, if there is one.
    if (SelectedRows().size() <= 1) {
        if (QListWidgetItem* under = itemAt(event->pos())) {
            // Clearing and selecting would notify the owner in between; it is told once, after the
            // selection has settled.
            const QSignalBlocker block(this);
            clearSelection();
            under->setSelected(true);
            setCurrentItem(under);
        }
        m_owner.OnListSelectionChanged();
    }
    const std::size_t selected = SelectedRows().size();
    const bool empty = LineCount() == 0;
    QMenu menu(this);
    const auto add = [&](QMenu& into, int id, const char* text, bool enabled) {
        QAction* action = into.addAction(platform::FromCp949(text));
        action->setData(id);
        action->setEnabled(enabled);
    };
    add(menu, kCmdAddToList, memotext::kMenuAddToList, !empty && selected == 1 && m_owner.MemoTabCurrent());
    add(menu, kCmdCopy, memotext::kMenuCopy, !empty && selected > 0);
    add(menu, kCmdCopyAll, memotext::kMenuCopyAll, !empty);
    QMenu* save = menu.addMenu(platform::FromCp949(memotext::kMenuSaveToFile));
    add(*save, kCmdNewFile, memotext::kMenuNewFile, !empty);
    if (memo::CRecentFiles* recent = m_owner.RecentFiles()) {
        // The first empty entry ends the loop, so the used entries must stand together at the
        // front.
        for (std::size_t i = 0; i < memo::CRecentFiles::kCount && !(*recent)[i].empty(); ++i) {
            QAction* action = save->addAction(platform::FromCp949((*recent)[i]));
            action->setData(kCmdFirstRecent + static_cast<int>(i));
            action->setEnabled(!empty);
        }
    }
    menu.addSeparator();
    add(menu, kCmdSelectAll, memotext::kMenuSelectAll,
        !empty && selected < static_cast<std::size_t>(LineCount()));
    add(menu, kCmdDeselectAll, memotext::kMenuDeselectAll, !empty && selected > 0);
    add(menu, kCmdDelete, memotext::kMenuDelete, !empty && selected > 0);
    // A menu closed without a choice gives null. The chosen action belongs to the menu, so its id
    // is read while the menu is still in scope.
    if (QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos())) {
        RunCommand(chosen->data().toInt());
    }
}

void CMemoListBox::keyPressEvent(QKeyEvent* event) {
    // In the preview the key falls through to the base class and deletes nothing.
    if (event->key() == Qt::Key_Delete && !m_bPreview) {
        DeleteSelectedLines();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void CMemoListBox::mouseMoveEvent(QMouseEvent* event) {
    HoverAt(event->position().toPoint());
    QListWidget::mouseMoveEvent(event);
}

void CMemoListBox::HoverAt(QPoint point) {
    // Hiding comes before any test, so every move closes the popup. It opens only on entering
    // another row; moves within the same row return early, and empty space resets m_nHover so that
    // the same line can open it again.
    m_pTip->hide();
    QListWidgetItem* under = itemAt(point);
    if (!under) {
        m_nHover = -1;
        return;
    }
    const int hovered = row(under);
    if (hovered == m_nHover) {
        return;
    }
    m_nHover = hovered;
    const MEMO_LINE& record = m_records[static_cast<std::size_t>(hovered)];
    std::string text = m_texts[static_cast<std::size_t>(hovered)];
    if (m_owner.ShowsTime()) {
        text += record.time;
    }
    int width = fontMetrics().horizontalAdvance(platform::FromCp949(text));
    if (!m_bNoIcons) {
        width += m_bLargeIcons ? 40 : 24;
    }
    // The popup is needed only when the whole line does not fit: a 300-pixel text with small icons
    // takes 324, so in a view 320 wide it opens, 326 wide.
    if (width <= viewport()->width()) {
        return;
    }
    QRect line = visualItemRect(under);
    // The item's rectangle is in viewport coordinates, while the popup is a window of its own and
    // is placed on the screen.
    line.moveTopLeft(viewport()->mapToGlobal(line.topLeft()));
    line.setWidth(width + 2);
    CMemoLineTip::Look look;
    look.text = text;
    look.background = m_owner.ListBackground();
    look.textColour = m_owner.SlotColour(record.slot);
    look.icon = record.icon;
    look.selected = under->isSelected() && !m_bPreview;
    look.focused = currentRow() == hovered;
    // Line heights are 16, 18 or 34, so more than 20 means large icons.
    look.large = line.height() > 20;
    look.icons = !m_bNoIcons;
    m_pTip->ShowLine(line, look);
}
