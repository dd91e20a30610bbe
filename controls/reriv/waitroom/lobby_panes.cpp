// lobby_panes.cpp: the count header, the waiting-member tiles, the room list and the room-member
// list of the lobby's waiting-room face.
#include "controls/reriv/waitroom/lobby_panes.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"

#include "chatcommon/list_views.h"
#include "controls/reriv/lobbychat/chat_font.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace reriv {

namespace {

// Turns host text into rows and user actions into lobby commands. Parsed records become list
// items, while vectors beside them hold the member IDs and room members by row index, so rows must
// not be sorted or removed singly. A change of the current room refills the member list. Double
// clicks, Return and menu choices reach the owner as direct calls or posted messages once it
// accepts list clicks, and a press at the top of the room or member list can start a divider drag
// instead.
constexpr QColor kTeal(0, 128, 128);
constexpr QColor kPlayersColour(0, 80, 80);

enum UserAction { kInvite, kMemo, kProfile, kJoin };

// A left press on the top border of a list starts the lobby divider's drag (list destination 0).
bool IsBorderPress(const CWaitRoomWnd& owner, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || owner.ListDestination() != 0) {
        return false;
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    return press->button() == Qt::LeftButton && press->position().y() <= 3;
}

} // namespace

QFont ListFont(const QWidget& window) {
    return CreateChatFont(window, reriv_ui::kListFace, 9, 0);
}

void SetUpTree(QTreeWidget& view, std::span<const char* const> titles) {
    chatcommon::SetColumns(view, titles);
    view.setRootIsDecorated(false);
    // Lets the view measure one row for all of them, so rows must keep equal heights.
    view.setUniformRowHeights(true);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setFrameShape(QFrame::StyledPanel);
    view.setFrameShadow(QFrame::Sunken);
    view.header()->setSectionsMovable(false);
    view.setIconSize(QSize(16, 16));
    view.setFont(ListFont(view));
}

// Id 0 marks a separator and is also the result when the menu is dismissed, so no real entry may
// use it.
int RunListMenu(QWidget* parent, std::span<const reriv_ui::MenuEntry> entries, QPoint where) {
    QMenu menu(parent);
    for (const reriv_ui::MenuEntry& entry : entries) {
        if (entry.id == 0) {
            menu.addSeparator();
        } else {
            menu.addAction(platform::FromCp949(entry.text))->setData(entry.id);
        }
    }
    const QAction* chosen = platform::TrackPopupMenu(menu, where);
    return chosen ? chosen->data().toInt() : 0;
}

// Count header.

CLobbyCountHeader::CLobbyCountHeader(CWaitRoomWnd& owner) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 10, 0));
    setCursor(RerivHandCursor());
}

void CLobbyCountHeader::SetCount(long count) {
    count_ = count;
    update();
}

// Worked out afresh on each paint from the count and the owner's list destination. A changed
// destination therefore shows only after the header is repainted.
std::string CLobbyCountHeader::Text() const {
    return CountHeaderText(count_, owner_.ListDestination());
}

void CLobbyCountHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kTeal);
    painter.drawPixmap(0, 0, 20, 20, RerivBitmap(1052));
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(25, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, platform::FromCp949(Text()));
}

// Clicks are dropped while the lobby is busy, so the list settings cannot open in the middle of a
// request.
void CLobbyCountHeader::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !owner_.IsBusy()) {
        owner_.OpenListSettings();
    }
}

// Waiting members.

CWaitMemberListView::CWaitMemberListView(CWaitRoomWnd& owner) : QListWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFont(ListFont(*this));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setViewMode(QListView::ListMode);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    const std::vector<QIcon> faces = RerivIconStrip(1057, QColor(192, 192, 192));
    // If the strip yields no icons, face_ stays a null icon and the tiles show text alone.
    if (!faces.empty()) {
        face_ = faces.front();
    }
}

// Appends to what is already shown, so call Clear first for a fresh list. Each item and its ID are
// added together, which keeps ids_[n] the ID of row n. The result counts this batch, not the whole
// list.
int CWaitMemberListView::Fill(std::string_view text) {
    const std::vector<WaitingMember> members = ParseWaitingMembers(text);
    for (const WaitingMember& member : members) {
        addItem(new QListWidgetItem(face_, platform::FromCp949(TileText(member))));
        ids_.push_back(member.id);
    }
    ArrangeTiles();
    return static_cast<int>(members.size());
}

// Both must be emptied together, or later rows would be paired with old IDs.
void CWaitMemberListView::Clear() {
    clear();
    ids_.clear();
}

// With an average character width of 6 a cell is 144 pixels wide, so a 600-pixel row holds four
// tiles. The width is kept at 1 or more so that the grid size stays valid. Fill and resizeEvent
// both call this.
void CWaitMemberListView::ArrangeTiles() {
    if (count() == 0) {
        return;
    }
    const QFontMetrics metrics(font());
    const int w = std::max(metrics.averageCharWidth(), 1);
    const int h = metrics.height();
    // Tiles 24 average characters wide, rows character height + 2 apart, as many to a row as
    // fit the width: the grid's wrapping places tile i at column i mod (W / w / 24).
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setGridSize(QSize(24 * w, h + 2));
}

std::string CWaitMemberListView::Label(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? platform::ToCp949(entry->text()) : std::string();
}

// Sends the selected member's ID with an action number counted from 1804, so the double click's
// 1806 becomes 2. A row can be current without being selected, which is why both are checked
// before the ID is read.
void CWaitMemberListView::RunCommand(int command) {
    const int row = currentRow();
    if (row < 0 || row >= static_cast<int>(ids_.size()) || !selectedItems().size()) {
        return;
    }
    owner_.UserCommand(command - 1804, ids_[static_cast<std::size_t>(row)]);
}

void CWaitMemberListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    RunCommand(1806);
}

void CWaitMemberListView::contextMenuEvent(QContextMenuEvent* event) {
    if (!owner_.AcceptsListClicks() || selectedItems().isEmpty()) {
        return;
    }
    // The row under the pointer becomes current before the menu opens, so the command goes to the
    // member who was clicked.
    if (QListWidgetItem* under = itemAt(event->pos())) {
        setCurrentItem(under);
    }
    RunCommand(RunListMenu(this, reriv_ui::kWaitMemberMenu, event->globalPos()));
    owner_.update();
}

void CWaitMemberListView::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    ArrangeTiles();
}

// Room list.

CRoomListView::CRoomListView(CWaitRoomWnd& owner) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    SetUpTree(*this, reriv_ui::kRoomColumns);
    headerItem()->setTextAlignment(1, Qt::AlignCenter);
    setAllColumnsShowFocus(true);
    padlocks_ = RerivIconStrip(1053, Qt::white);
    // Every change of the current row, by mouse, keyboard or code, refills the member list through
    // this one signal.
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { OnRowChanged(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScroll(action); });
}

// Adds one row from a host record, or returns false and leaves the list as it was when the record
// does not parse.
bool CRoomListView::AddRoom(std::string_view record) {
    std::optional<RoomRow> row = ParseRoomRecord(record, kColumns);
    if (!row) {
        return false;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(row->cells[0]));
    // Icon 0 marks an open room and icon 1 one that is not. A strip that is too short leaves the
    // cell without an icon.
    const std::size_t icon = row->open ? 0 : 1;
    if (icon < padlocks_.size()) {
        item->setIcon(0, padlocks_[icon]);
    }
    item->setText(1, platform::FromCp949(row->cells[1]));
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setText(2, platform::FromCp949(row->cells[2]));
    item->setText(3, platform::FromCp949(row->cells[3]));
    // A resting room keeps its players column empty. Otherwise the number of players is the first
    // character of column 1: text starting with 3 gives 3, and empty text or a non-digit gives 0.
    if (!IsResting(row->cells[3])) {
        const std::string& count = row->cells[1];
        const int players = !count.empty() && count[0] >= '0' && count[0] <= '9' ? count[0] - '0' : 0;
        item->setText(4, platform::FromCp949(PlayersColumn(row->cells[4], players)));
        item->setForeground(4, kPlayersColour);
    }
    // members_ grows in step with the rows, so index n belongs to row n. It is filled before the
    // item is added, so that a row-change signal cannot find a row without its members.
    members_.push_back(std::move(row->members));
    addTopLevelItem(item);
    return true;
}

void CRoomListView::Clear() {
    clear();
    members_.clear();
    // ShowNewRows must count from the top again once the list is empty.
    batchStart_ = 0;
}

// Selects the first row added since the last call. With 20 old rows and 20 new ones it scrolls to
// row 39, then back to row 20, which brings as much of the new batch into view as fits, and
// batchStart_ becomes 40. If nothing was added, the min picks the last row instead of one past the
// end.
void CRoomListView::ShowNewRows() {
    if (RowCount() == 0) {
        return;
    }
    scrollToItem(topLevelItem(RowCount() - 1));
    QTreeWidgetItem* first = topLevelItem(std::min(batchStart_, RowCount() - 1));
    scrollToItem(first);
    setCurrentItem(first);
    first->setSelected(true);
    setFocus();
    batchStart_ = RowCount();
}

void CRoomListView::SetColumnWidths(int total, std::span<const int> weights) {
    chatcommon::SetColumnWidths(*this, total, weights);
}

std::string CRoomListView::CellText(int row, int column) const {
    return chatcommon::GetColumnText(*this, row, column);
}

std::string CRoomListView::GetSelectedText(int column) const {
    return chatcommon::GetSelectedItemText(*this, column);
}

// Returns null for a row out of range, including the -1 that stands for no current item. The
// pointer leads into members_, so do not keep it after the list changes.
const CRoomMembers* CRoomListView::Members(int row) const {
    return row >= 0 && row < static_cast<int>(members_.size()) ? &members_[static_cast<std::size_t>(row)]
                                                               : nullptr;
}

// Shared by Return, the double click and the member list's menu. The room text goes into the
// hand-over buffer before the post, because the join command does not carry it.
void CRoomListView::JoinSelected() {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    owner_.SetHandOver(GetSelectedText(0));
    owner_.PostMessage(WM_COMMAND, LobbyCommand::Join);
}

// With no current row the lookup gives null, and an empty member set replaces the old one so that
// stale members do not stay on screen. A member view attached to this list comes first; without
// one the lobby's own list is used, but only outside a room.
void CRoomListView::OnRowChanged() {
    const CRoomMembers* members = Members(indexOfTopLevelItem(currentItem()));
    if (memberView_) {
        ShowRoomMembers(*memberView_, members ? *members : CRoomMembers());
    } else if (!owner_.InRoom() && owner_.RoomMemberList()) {
        ShowRoomMembers(*owner_.RoomMemberList(), members ? *members : CRoomMembers());
    }
}

void CRoomListView::OnScroll(int action) {
    // Only a single step down, such as a click on the scroll bar's arrow, can ask for more rooms.
    // Paging and dragging the thumb arrive as other actions and are ignored.
    if (action != QAbstractSlider::SliderSingleStepAdd) {
        return;
    }
    const QScrollBar* bar = verticalScrollBar();
    // The slider has already taken the step: a step that reached the end asks for more rooms.
    if (bar->sliderPosition() < bar->maximum() || owner_.IsBusy()) {
        return;
    }
    // The waiting room asks through a posted command, while a list opened from inside a room goes
    // through the lookup dialogs.
    if (!owner_.InRoom()) {
        owner_.PostMessage(WM_COMMAND, LobbyCommand::NextList);
    } else {
        owner_.Lookups()->NextRoomList();
    }
}

void CRoomListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        JoinSelected();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CRoomListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    JoinSelected();
    // Posted after the join, so the lobby gets the join command first.
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseRoomLists);
}

bool CRoomListView::viewportEvent(QEvent* event) {
    if (IsBorderPress(owner_, event)) {
        // The drag needs the list's top edge in the lobby window's coordinates, hence mapTo.
        // Returning true consumes the press, so it does not also change the selection.
        owner_.StartDividerDrag(mapTo(&owner_, QPoint(0, 0)).y());
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

// Members of the selected room.

CRoomMemberListView::CRoomMemberListView(CWaitRoomWnd& owner) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    SetUpTree(*this, reriv_ui::kMemberColumns);
    setAllColumnsShowFocus(true);
    faces_ = RerivIconStrip(1054, QColor(192, 192, 192));
}

// A mark starting with P gets icon 12; other members take icons 0 to 9 in turn, so row 13 gets
// icon 3. The number is stored in the item even when the strip has no such icon, and IconOf reads
// it back from there.
void CRoomMemberListView::AddMember(const std::string& nickname, const std::string& id,
                                    const std::string& mark) {
    const int row = RowCount();
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(nickname));
    item->setText(1, platform::FromCp949(id));
    const int icon = !mark.empty() && mark[0] == 'P' ? 12 : row % 10;
    item->setData(0, Qt::UserRole, icon);
    if (icon < static_cast<int>(faces_.size())) {
        item->setIcon(0, faces_[static_cast<std::size_t>(icon)]);
    }
    addTopLevelItem(item);
}

void CRoomMemberListView::Clear() {
    clear();
}

void CRoomMemberListView::SetColumnWidths(int total, std::span<const int> weights) {
    chatcommon::SetColumnWidths(*this, total, weights);
}

std::string CRoomMemberListView::CellText(int row, int column) const {
    return chatcommon::GetColumnText(*this, row, column);
}

int CRoomMemberListView::IconOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CRoomMemberListView::RunCommand(int command) {
    // This command concerns the room, not a member, so it is handled before the selection is
    // checked.
    if (command == 1813) {
        if (CRoomListView* rooms = owner_.RoomList()) {
            rooms->JoinSelected();
        }
        return;
    }
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Commands 1810 to 1812 become actions 0 to 2. The range check also drops the 0 of a dismissed
    // menu. The ID is read back from column 1, so that column must keep the bare ID.
    if (selected.isEmpty() || command < 1810 || command > 1812) {
        return;
    }
    owner_.UserCommand(command - 1810, platform::ToCp949(selected.front()->text(1)));
}

void CRoomMemberListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    RunCommand(1812);
}

void CRoomMemberListView::contextMenuEvent(QContextMenuEvent* event) {
    if (!owner_.AcceptsListClicks()) {
        return;
    }
    if (QTreeWidgetItem* under = itemAt(event->pos())) {
        setCurrentItem(under);
    }
    // Checked after the row under the pointer has been made current, so a right click on a member
    // is enough to open the menu without an earlier selection.
    if (selectedItems().isEmpty()) {
        return;
    }
    RunCommand(RunListMenu(this, reriv_ui::kRoomMemberMenu, event->globalPos()));
    owner_.update();
}

bool CRoomMemberListView::viewportEvent(QEvent* event) {
    if (IsBorderPress(owner_, event)) {
        owner_.StartDividerDrag(mapTo(&owner_, QPoint(0, 0)).y());
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

// Replaces the whole list. Clearing first also restarts the row count, so the icons AddMember
// picks begin at 0 again for each room.
void ShowRoomMembers(CRoomMemberListView& view, const CRoomMembers& members) {
    view.Clear();
    for (const RoomMember& member : GetMembers(members)) {
        view.AddMember(member.nickname, member.id, member.mark);
    }
}

} // namespace reriv
