// lookup_lists.cpp: the roster, own-room member and room table lists of the lookup dialogs.
#include "controls/reriv/lobbydlgs/lookup_lists.h"

#include "chatcommon/list_views.h"
#include "controls/reriv/lobbychat/key_controls.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/lobbydlgs/lookup_dlgs.h"
#include "controls/reriv/lobbydlgs/lookup_records.h"
#include "controls/reriv/lobbydlgs/lookup_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/room_rows.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <array>

namespace reriv {

namespace {

// Shows members and rooms in three list widgets and turns clicks, menu choices and keys into lobby
// commands or dialog calls. Rows carry their image index in Qt::UserRole, from which ImageOf reads
// it back. Double clicks and context menus first ask the lobby whether it accepts list clicks. A
// member command runs from the selected row to its ID and on to the lobby's UserCommand, while the
// room table calls its dialog to show members or to join.
constexpr int kPlayerImage = 1;
constexpr int kPlayerFace = 12;
// One weight per column of the room table, in the order number, count, grade, state; the length
// has to match the titles.
constexpr std::array<int, 4> kTableWeights{4, 3, 7, 19};

// The index is stored even when the strip has no such icon, so ImageOf still reports the intended
// image when none is drawn.
void SetIcon(QTreeWidgetItem& item, const std::vector<QIcon>& icons, int image) {
    item.setData(0, Qt::UserRole, image);
    if (image >= 0 && image < static_cast<int>(icons.size())) {
        item.setIcon(0, icons[static_cast<std::size_t>(image)]);
    }
}

void SetUpReport(QTreeWidget& list, std::span<const char* const> titles) {
    SetUpTree(list, titles);
    list.setAllColumnsShowFocus(true);
    list.headerItem()->setTextAlignment(0, Qt::AlignCenter);
    list.headerItem()->setTextAlignment(1, Qt::AlignCenter);
}

} // namespace

// CRosterList.

CRosterList::CRosterList(CWaitRoomWnd& owner, CKeyDialog& dialog, int keyKind, QWidget* parent)
    : QListWidget(parent), owner_(owner), dialog_(dialog), kind_(keyKind) {
    setFont(ListFont(*this));
    setViewMode(QListView::ListMode);
    // Items run from left to right and wrap into further lines; Adjust lays them out again once
    // the dialog has given the list its real size.
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    icons_ = RerivIconStrip(1057, QColor(192, 192, 192));
}

// Adds one item and one ID at the same index, which RunCommand depends on. For kind 52 an ID
// "kim(P)" is stored as "kim" and gets image 1; for the other kinds the ID is taken as it is, with
// image 0.
void CRosterList::AddEntry(const std::string& nickname, const std::string& id) {
    std::string bareId = id;
    std::string state;
    if (kind_ == 52) {
        SplitStateSuffix(id, bareId, state);
    }
    const std::string label = TileText({nickname, bareId});
    const int image = state == "P" ? kPlayerImage : 0;
    auto* item = new QListWidgetItem(platform::FromCp949(label));
    item->setData(Qt::UserRole, image);
    if (image < static_cast<int>(icons_.size())) {
        item->setIcon(icons_[static_cast<std::size_t>(image)]);
    }
    ids_.push_back(bareId);
    // The test for an empty lookup keeps an entry with an empty ID from being taken as the own
    // row. If several entries match, the last one wins.
    if (!owner_.LastLookup().empty() && bareId == owner_.LastLookup()) {
        ownRow_ = static_cast<int>(ids_.size()) - 1;
    }
    addItem(item);
}

// Does nothing when no added entry matched the lobby's last lookup.
void CRosterList::SelectOwnRow() {
    if (ownRow_ < 0 || ownRow_ >= count()) {
        return;
    }
    setCurrentRow(ownRow_);
    item(ownRow_)->setSelected(true);
    scrollToItem(item(ownRow_));
}

// Items and IDs are emptied together, so rows and indexes stay in step. No IDs means no items
// either, as AddEntry adds to both.
void CRosterList::Clear() {
    if (ids_.empty()) {
        return;
    }
    ids_.clear();
    clear();
}

std::string CRosterList::Label(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? platform::ToCp949(entry->text()) : std::string();
}

int CRosterList::ImageOf(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(Qt::UserRole).toInt() : -1;
}

void CRosterList::RunCommand(int command) {
    const int row = currentRow();
    // A current item can be unselected, so both are required before a command acts on it. Values
    // outside the menu's range are dropped; 1804 to 1806 reach the lobby as 0 to 2.
    if (command < 1804 || command > 1806 || row < 0 || row >= static_cast<int>(ids_.size()) ||
        !item(row)->isSelected()) {
        return;
    }
    owner_.UserCommand(command - 1804, ids_[static_cast<std::size_t>(row)]);
}

void CRosterList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    // The base class handles the click first, so that the row under the pointer is current when
    // the command reads it.
    QListWidget::mouseDoubleClickEvent(event);
    RunCommand(1806);
}

void CRosterList::contextMenuEvent(QContextMenuEvent* event) {
    if (!owner_.AcceptsListClicks() || selectedItems().isEmpty()) {
        return;
    }
    // A click on an item moves the selection there, so the menu acts on what is under the pointer;
    // on empty space the earlier selection is kept.
    if (QListWidgetItem* under = itemAt(event->pos())) {
        setCurrentItem(under);
    }
    RunCommand(RunListMenu(this, reriv_ui::kWaitMemberMenu, event->globalPos()));
}

void CRosterList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // In the roster and room information dialogs Enter and Esc act as the OK button and do not
    // reach the list. For kind 52 they go on to the base class like other keys.
    if ((enter || event->key() == Qt::Key_Escape) && (kind_ == 50 || kind_ == 51)) {
        dialog_.OnOK();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// CMyRoomMemberList.

CMyRoomMemberList::CMyRoomMemberList(CWaitRoomWnd& owner, QWidget* parent)
    : QTreeWidget(parent), owner_(owner) {
    setObjectName(QString::number(kId));
    SetUpReport(*this, reriv_ui::kMemberColumns);
    setColumnWidth(0, 96);
    setColumnWidth(1, 96);
    faces_ = RerivIconStrip(1054, QColor(192, 192, 192));
}

void CMyRoomMemberList::AddMember(const std::string& nickname, const std::string& id,
                                  const std::string& state) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(nickname));
    item->setText(1, platform::FromCp949(id));
    item->setTextAlignment(0, Qt::AlignCenter);
    item->setTextAlignment(1, Qt::AlignCenter);
    // A 'P' anywhere in the state, as in "P)", gives the player face. Otherwise the face follows
    // the row, as the count is read before the item is added: the first row gets 0, the tenth 9
    // and an eleventh 0 again.
    SetIcon(*item, faces_, state.find('P') != std::string::npos ? kPlayerFace : topLevelItemCount() % 10);
    addTopLevelItem(item);
}

int CMyRoomMemberList::ImageOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::string CMyRoomMemberList::CellText(int row, int column) const {
    return chatcommon::GetColumnText(*this, row, column);
}

// No ID list is kept here: the ID is read back from column 1, turned into CP949 and cut to 9
// bytes. The range check also drops a menu result that is no member command.
void CMyRoomMemberList::RunCommand(int command) {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty() || command < 1804 || command > 1806) {
        return;
    }
    owner_.UserCommand(command - 1804,
                       platform::TruncateDbcs(platform::ToCp949(selected.front()->text(1)), 9));
}

void CMyRoomMemberList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    RunCommand(1806);
}

void CMyRoomMemberList::contextMenuEvent(QContextMenuEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    // The row under the pointer is made current before the selection is tested, so a click on a
    // row can open the menu even if nothing was selected before.
    if (QTreeWidgetItem* under = itemAt(event->pos())) {
        setCurrentItem(under);
    }
    if (!selectedItems().isEmpty()) {
        RunCommand(RunListMenu(this, reriv_ui::kWaitMemberMenu, event->globalPos()));
    }
}

// CRoomTableList.

CRoomTableList::CRoomTableList(CWaitRoomWnd& owner, CRoomSearchDlg& dialog, QWidget* parent)
    : QTreeWidget(parent), owner_(owner), dialog_(dialog) {
    setObjectName(QString::number(kId));
    const std::array<const char*, 4> titles{reriv_ui::kRoomColumns[0], reriv_ui::kRoomColumns[1],
                                            reriv_ui::kRoomColumns[2], reriv_ui::kRoomColumns[3]};
    SetUpReport(*this, titles);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(0, 0, 160));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    icons_ = RerivIconStrip(1053, Qt::white);
    // Follows the current item, so moving by keyboard updates the members as a click does. When
    // there is no current item the index is -1 and the roster is left as it is.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        const int row = indexOfTopLevelItem(current);
        if (row >= 0) {
            dialog_.ShowMembers(row);
        }
    });
}

// The columns do not follow the parameters: the kind has no column and only picks the icon, 0 for
// exactly "O" and 1 otherwise, and the count goes to column 1. Column 0 must stay the number, as
// GetSelectedRoom reads it back for the join.
void CRoomTableList::AddRow(const std::string& number, const std::string& kind, const std::string& count,
                            const std::string& grade, const std::string& state) {
    auto* item = new QTreeWidgetItem;
    SetIcon(*item, icons_, kind == "O" ? 0 : 1);
    item->setText(0, platform::FromCp949(number));
    item->setText(1, platform::FromCp949(count));
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setText(2, platform::FromCp949(grade));
    item->setText(3, platform::FromCp949(state));
    addTopLevelItem(item);
}

std::string CRoomTableList::GetSelectedRoom() const {
    return platform::TruncateDbcs(chatcommon::GetSelectedItemText(*this, 0), 9);
}

int CRoomTableList::ImageOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::string CRoomTableList::CellText(int row, int column) const {
    return chatcommon::GetColumnText(*this, row, column);
}

void CRoomTableList::SizeColumns() {
    // Uses the width inside the frame. The dialog calls this after building the table and on each
    // resize.
    chatcommon::SetColumnWidths(*this, contentsRect().width(), kTableWeights);
}

void CRoomTableList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    // Lets the base class update the selection before OnJoin asks for the selected room.
    QTreeWidget::mouseDoubleClickEvent(event);
    dialog_.OnJoin();
}

} // namespace reriv
