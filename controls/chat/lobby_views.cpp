// lobby_views.cpp: the lobby's title, waiting-room grid, room list and room-user view.
#include "controls/chat/lobby_views.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_ui_texts.h"
#include "controls/chat/chat_widgets.h"
#include "controls/chat/lobby_records.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cstdio>
#include <new>

using chat_widgets::Cell;
using chat_widgets::SetCell;

namespace {

// The user actions of menus 1791 and 1816.
enum UserAction { kInvite, kMemo, kUserInfo };
// The information search the user-information command asks for.
constexpr int kUserInfoSearch = 4;

void ShowTooManyUsers(QWidget* parent) {
    platform::MessageBox(parent, chat_ui::kTooManyUsers, chat_ui::kChatError, platform::MB_ICONWARNING);
}

// A press on the top border of a list starts the lobby splitter's drag.
bool IsTopBorderPress(QEvent* event) {
    // The type is tested first because the cast below is valid for mouse events alone.
    if (event->type() != QEvent::MouseButtonPress) {
        return false;
    }
    const auto* press = static_cast<QMouseEvent*>(event);
    return press->button() == Qt::LeftButton && press->position().y() <= 3;
}

// Kind 1 never has the handle and kind 2 has it whatever the room list setting is; the other kinds
// have it while that setting is 0.
bool SplitterHandleActive(const CChatCtrl& owner) {
    return owner.GetChatKind() != 1 && (owner.RoomListSetting() == 0 || owner.GetChatKind() == 2);
}

int RunMenu(QWidget* parent, const std::vector<std::pair<int, std::string>>& items, QPoint where) {
    QMenu menu(parent);
    for (const auto& [command, text] : items) {
        menu.addAction(platform::FromCp949(text))->setData(command);
    }
    const QAction* chosen = menu.exec(where);
    // A menu closed without a choice gives 0, which lies outside the command ranges of both user
    // views, so their RunMenuCommand ignores it.
    return chosen ? chosen->data().toInt() : 0;
}

// A busy control, or one whose input box or roster windows wait for the member, takes no clicks
// on its user lists. (The input box and the rosters join in later builds.)
bool AcceptsUserClicks(const CChatCtrl& owner) {
    return !owner.IsBusy();
}

} // namespace

// The action is the distance of a menu command from the first one of its menu: 1794 - 1792 and
// 1819 - 1817 both give 2, kUserInfo. The enum and both menus must therefore keep the same order.
void RunUserCommand(CChatCtrl& owner, int action, const std::string& id) {
    switch (action) {
    case kInvite:
        // The posted command carries no ID itself, so the shared text has to be set before the
        // command is posted.
        owner.SetSharedText(id);
        owner.PostCommand(ChatCommand::Invite);
        break;
    case kMemo:
        owner.FireDoMemo(id);
        break;
    case kUserInfo:
        owner.SetSharedText(id);
        owner.SetInfoSearchChoice(kUserInfoSearch);
        owner.PostCommand(ChatCommand::InfoSearch);
        break;
    default:
        break;
    }
}

// The title.

CChatLobbyTitle::CChatLobbyTitle(CChatCtrl& owner, UINT id) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    setFont(chat_widgets::TitleFont());
    if (owner_.GetChatKind() == 0 || owner_.GetChatKind() == 3) {
        setCursor(ChatCursor(1701, Qt::PointingHandCursor));
    }
}

void CChatLobbyTitle::SetCount(long count) {
    count_ = count;
    update();
}

std::string CChatLobbyTitle::Text() const {
    // A value set by SetCountsRooms wins. While countsRooms_ is still -1 the title follows the
    // lobby: it counts rooms in kinds 0 and 3 with room list setting 2, and waiting users
    // otherwise.
    const bool rooms = countsRooms_ >= 0 ? countsRooms_ == 1
                                         : (owner_.GetChatKind() == 0 || owner_.GetChatKind() == 3) &&
                                               owner_.RoomListSetting() == 2;
    char text[128];
    // Both title texts serve as formats and receive one long, so a changed text must keep a
    // matching conversion. A title longer than 127 bytes is cut.
    std::snprintf(text, sizeof text, rooms ? chat_ui::kRoomsTitle : chat_ui::kWaitingTitle, count_);
    return text;
}

void CChatLobbyTitle::paintEvent(QPaintEvent*) {
    chat_widgets::PaintTitleBar(*this, Text(), 4);
}

// The waiting-room users.

CChatWaitUserView::CChatWaitUserView(CChatCtrl& owner, UINT id) : QListWidget(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    setFont(chat_widgets::ListFont());
    setFrameShape(QFrame::NoFrame);
    setViewMode(QListView::ListMode);
    // Users run from left to right and then wrap, so the ID order reads along the rows, not down
    // the columns.
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    const std::vector<QIcon> icons = ChatIconStrip(1008, QColor(192, 192, 192));
    // Without a loaded strip the icon stays null and the items show their label alone.
    if (!icons.empty()) {
        icon_ = icons.front();
    }
}

// Appends to what the view already holds; a caller that wants a fresh list calls Clear first. The
// users arrive sorted by ID from ParseWaitUsers and keep that order, since the view does not sort.
int CChatWaitUserView::Fill(std::string_view text) {
    std::vector<chat_lobby::UserPair> users;
    try {
        users = chat_lobby::ParseWaitUsers(text);
    } catch (const std::bad_alloc&) {
        // Parsing fails as a whole, before the first item is added, so the view is unchanged here.
        return 0;
    }
    int added = 0;
    for (const auto& [nickname, id] : users) {
        AddUser(nickname, id);
        ++added;
    }
    LayoutGrid();
    return added;
}

void CChatWaitUserView::AddUser(const std::string& nickname, const std::string& id) {
    try {
        // ids_ and labels_ are looked up by row number, so entry i of both belongs to item i of
        // the list.
        ids_.push_back(id);
        labels_.push_back(chat_lobby::WaitUserLabel(nickname, id, owner_.GetChatKind()));
    } catch (const std::bad_alloc&) {
        ShowTooManyUsers(this);
        return;
    }
    // The list takes ownership of the item. It shows the converted text, while labels_ keeps the
    // CP949 bytes for Label.
    addItem(new QListWidgetItem(icon_, platform::FromCp949(labels_.back())));
}

// The items and both vectors go together; leftover IDs would be matched to the wrong rows after
// the next Fill.
void CChatWaitUserView::Clear() {
    clear();
    ids_.clear();
    labels_.clear();
}

std::string CChatWaitUserView::Label(int i) const {
    return i >= 0 && i < static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(i)]
                                                          : std::string();
}

void CChatWaitUserView::LayoutGrid() {
    const QFontMetrics metrics(font());
    // The width is used as a divisor below, so it is kept at 1 or more.
    const int w = std::max(1, metrics.averageCharWidth());
    // A viewport of 600 pixels with an average character width of 6 gives 600 / 6 / 24 = 4 columns
    // of 144 pixels each.
    const int perRow = viewport()->width() / w / 24;
    // With no room for one column every item stays in the first row.
    setWrapping(perRow > 0);
    setGridSize(QSize(w * 24, metrics.height() + 2));
}

std::string CChatWaitUserView::SelectedId() const {
    const int row = currentRow();
    // The current item can be unselected, so both are checked; the menu and the double click then
    // act on a highlighted user alone.
    return row >= 0 && row < static_cast<int>(ids_.size()) && currentItem() && currentItem()->isSelected()
               ? ids_[static_cast<std::size_t>(row)]
               : std::string();
}

std::vector<std::pair<int, std::string>> CChatWaitUserView::MenuItems() {
    return {{1792, chat_ui::kMenuInvite}, {1793, chat_ui::kMenuMemo}, {1794, chat_ui::kMenuUserInfo}};
}

void CChatWaitUserView::RunMenuCommand(int command) {
    const std::string id = SelectedId();
    // The selection is read when the command runs, after the menu has closed, so a list emptied in
    // the meantime ends here with an empty ID.
    if (id.empty() || command < 1792 || command > 1794) {
        return;
    }
    RunUserCommand(owner_, command - 1792, id);
}

void CChatWaitUserView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!AcceptsUserClicks(owner_)) {
        return;
    }
    // The base class handles the click first, so that the selection read next reflects it.
    QListWidget::mouseDoubleClickEvent(event);
    if (!SelectedId().empty()) {
        RunMenuCommand(1794);
    }
}

void CChatWaitUserView::contextMenuEvent(QContextMenuEvent* event) {
    if (!AcceptsUserClicks(owner_)) {
        return;
    }
    // A click beside the items leaves the current item as it is, and the menu then opens for that
    // one if it is selected.
    if (QListWidgetItem* item = itemAt(event->pos())) {
        setCurrentItem(item);
    }
    if (!SelectedId().empty()) {
        RunMenuCommand(RunMenu(this, MenuItems(), event->globalPos()));
        owner_.update();
    }
}

// The room list.

CChatRoomListView::CChatRoomListView(CChatCtrl& owner, UINT id) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    chat_widgets::SetUpList(
        *this,
        {chat_ui::kColumnRoomNumber, chat_ui::kColumnCount, chat_ui::kColumnOwner, chat_ui::kColumnTitle},
        true, false);
    icons_ = ChatIconStrip(1003, Qt::white);
    // This keeps the participant view in step with the current row, whether the mouse, the
    // keyboard or FinishPage moved it.
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { OnRowChanged(); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        // The scroll bar moves after this signal: look once it has.
        QMetaObject::invokeMethod(
            this, [this, action] { OnScrollAction(action); }, Qt::QueuedConnection);
    });
    installEventFilter(this);
}

// A row is added for a complete record or not at all: a malformed record and a lack of memory
// while parsing both return false before the list is touched.
bool CChatRoomListView::AddRoomRecord(std::string_view record) {
    std::optional<chat_lobby::RoomRow> row;
    try {
        row = chat_lobby::ParseRoomRow(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!row) {
        return false;
    }
    const int icon = chat_lobby::RoomStateIcon(owner_.GetChatKind(), row->state);
    AddRow(row->number, row->state, row->count, row->owner, row->title, icon, std::move(row->members));
    return true;
}

void CChatRoomListView::AddAudienceRoom(std::string_view countText) {
    chat_lobby::RoomRow row = chat_lobby::AudienceRoomRow(countText);
    AddRow(row.number, row.state, row.count, row.owner, row.title, 6, std::move(row.members));
}

// The state is not shown as text. The caller has already turned it into the icon number, so the
// parameter stays unnamed.
void CChatRoomListView::AddRow(const std::string& number, const std::string&, const std::string& count,
                               const std::string& owner, const std::string& title, int icon,
                               std::vector<std::pair<std::string, std::string>> members) {
    auto* item = new QTreeWidgetItem;
    const std::string cells[] = {number, count, owner, title};
    for (int column = 0; column < 4; ++column) {
        SetCell(*item, column, cells[column].empty() ? std::string(" ") : cells[column]);
    }
    // An icon number beyond the loaded strip leaves the row without an icon.
    if (icon >= 0 && icon < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(icon)]);
    }
    // "10/10" turns red and "3/10" does not. The audience row carries a bare number without a
    // slash, so it is never marked as full.
    if (chat_lobby::IsFullRoom(count)) {
        item->setForeground(1, QColor(255, 0, 0));
    }
    addTopLevelItem(item);
    // The widest title so far, in pixels with 10 to spare, sets the lower limit of the title
    // column in SetColumnWidths.
    widestTitle_ = std::max(widestTitle_, QFontMetrics(font()).horizontalAdvance(item->text(3)) + 10);
    try {
        auto record = std::make_unique<CChatRoomMembers>();
        for (auto& [nickname, id] : members) {
            record->Add(std::move(nickname), std::move(id));
        }
        members_.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        ShowTooManyUsers(this);
    }
    SetColumnWidths();
}

void CChatRoomListView::SetColumnWidths() {
    setColumnWidth(0, 50);
    setColumnWidth(1, 50);
    setColumnWidth(2, 70);
    // The 170 is the sum of the three fixed columns. In a viewport of 500 pixels the title gets
    // 330, or more when a longer title needs it, and the list then scrolls sideways.
    setColumnWidth(3, std::max(viewport()->width() - 170, widestTitle_));
}

// Called once the records of a page have been added. It shows the new page, selects its first row
// and remembers where the next page will begin: with 20 rows held and 20 more added, row 20 is
// selected and firstRowOfPage_ becomes 40.
void CChatRoomListView::FinishPage() {
    if (RowCount() == 0) {
        return;
    }
    // Going to the end first brings the new rows into view; the first of them is then scrolled to
    // only if that pushed it above the top edge.
    scrollToItem(topLevelItem(RowCount() - 1));
    // A page that brought no rows leaves firstRowOfPage_ equal to the row count, and the limit
    // then picks the last row.
    QTreeWidgetItem* first = topLevelItem(std::min(firstRowOfPage_, RowCount() - 1));
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (top.isValid() && indexOfTopLevelItem(first) < top.row()) {
        scrollToItem(first);
    }
    // A change of the current row runs OnRowChanged, which fills the participant view for it.
    setCurrentItem(first);
    first->setSelected(true);
    setFocus();
    owner_.update();
    firstRowOfPage_ = RowCount();
}

std::string CChatRoomListView::GetSelectedCell(int column) const {
    const QTreeWidgetItem* item = currentItem();
    if (!item || !item->isSelected()) {
        return {};
    }
    return Cell(*item, column).substr(0, 1023);
}

void CChatRoomListView::JoinSelected() {
    if (owner_.IsBusy()) {
        return;
    }
    std::string number = GetSelectedCell(0);
    // In kind 3 a number that starts with 0 is the audience row, which AudienceRoomRow numbers
    // "0". It is joined with an empty shared text, and not at all by someone who is already in the
    // audience.
    if (owner_.GetChatKind() == 3 && !number.empty() && number.front() == '0') {
        if (owner_.IsInRoom() && owner_.IsAudience()) {
            return;
        }
        number.clear();
    }
    // The room number travels in the shared text, so it is set before Join is posted.
    owner_.SetSharedText(number);
    owner_.PostCommand(ChatCommand::Join);
}

void CChatRoomListView::Clear() {
    clear();
    members_.clear();
    // The next FinishPage then starts again from row 0.
    firstRowOfPage_ = 0;
}

int CChatRoomListView::GetMemberCount(int row) const {
    const CChatRoomMembers* members = Members(row);
    return members ? members->GetCount() : 0;
}

// Entries are found by row index, so members_ must be filled in row order. Null means that there
// is no such row; the list keeps ownership of what it returns.
const CChatRoomMembers* CChatRoomListView::Members(int row) const {
    return row >= 0 && row < static_cast<int>(members_.size()) ? members_[static_cast<std::size_t>(row)].get()
                                                               : nullptr;
}

std::string CChatRoomListView::CellText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? Cell(*item, column) : std::string();
}

void CChatRoomListView::OnRowChanged() {
    const int row = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    const CChatRoomMembers* members = Members(row);
    // The participant view of a dialog takes precedence over the lobby's own.
    CChatRoomUserView* users = dialogParticipants_ ? dialogParticipants_ : owner_.RoomUserView();
    // A dialog's view is emptied even when no row is current; the lobby's view is left alone in
    // that case.
    if (users && dialogParticipants_) {
        users->Clear();
    }
    // While the member is in a room, browsing the lobby's list must not overwrite the room user
    // view. A dialog has its own view and is not held back.
    if (!members || (owner_.IsInRoom() && !dialogParticipants_)) {
        return;
    }
    if (users) {
        users->Clear();
        const auto& pairs = members->Pairs();
        for (std::size_t i = 0; i < pairs.size() && i < chat_lobby::kMaxRowMembers; ++i) {
            users->AddUser(pairs[i].first, pairs[i].second);
        }
    }
}

void CChatRoomListView::OnScrollAction(int action) {
    const int kind = owner_.GetChatKind();
    // Only a single step down that finds the bar already at its end asks for more rooms; page
    // steps and dragging do not. A list too short to scroll has value and maximum both 0 and so
    // passes the test.
    if (action != QAbstractSlider::SliderSingleStepAdd || (kind != 0 && kind != 3) || owner_.IsBusy() ||
        verticalScrollBar()->value() < verticalScrollBar()->maximum()) {
        return;
    }
    // A dialog fetches its next page through its own callback, even while the member is in a room.
    if (dialogNextPage_) {
        dialogNextPage_();
    } else if (!owner_.IsInRoom()) {
        // The toolbar's next-page button.
        owner_.PostCommand(ChatCommand::NextPageButton);
    }
}

void CChatRoomListView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter end here and do not reach the base class.
        JoinSelected();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CChatRoomListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class goes first so that JoinSelected finds the clicked row selected.
    QTreeWidget::mouseDoubleClickEvent(event);
    JoinSelected();
    owner_.PostCommand(ChatCommand::CloseRoomLists);
}

bool CChatRoomListView::eventFilter(QObject* watched, QEvent* event) {
    // The drag belongs to the lobby, so the list must be a direct child of the control; one placed
    // in another window keeps its normal clicks.
    if (watched == this && parentWidget() == &owner_ && SplitterHandleActive(owner_) &&
        IsTopBorderPress(event)) {
        owner_.BeginSplitterDrag();
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}

// The room's users.

CChatRoomUserView::CChatRoomUserView(CChatCtrl& owner, UINT id) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    chat_widgets::SetUpList(*this, {chat_ui::kColumnNickname, "ID"}, true, false);
    icons_ = ChatIconStrip(ParticipantIconBitmap(owner_.GetSubKind()), QColor(192, 192, 192));
    installEventFilter(this);
}

void CChatRoomUserView::SetColumnWidths(int total, const std::vector<int>& weights) {
    const std::vector<int> widths = chat_lobby::ProportionalWidths(total, weights);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The last width can be negative in a narrow view: a total of 3 with weights 1 and 1 gives
        // 1 and 3 - 1 - 5 = -3, which becomes 0.
        setColumnWidth(static_cast<int>(i), std::max(widths[i], 0));
    }
}

void CChatRoomUserView::AddUser(const std::string& nickname, const std::string& id) {
    auto* item = new QTreeWidgetItem;
    SetCell(*item, 0, nickname);
    SetCell(*item, 1, id);
    // The row count is taken before the item is added, so it is the new row's index. The icons
    // repeat after ten rows: rows 0 and 10 share one.
    const std::size_t icon = static_cast<std::size_t>(RowCount() % 10);
    if (icon < icons_.size()) {
        item->setIcon(0, icons_[icon]);
    }
    addTopLevelItem(item);
}

void CChatRoomUserView::Clear() {
    clear();
}

std::string CChatRoomUserView::CellText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? Cell(*item, column) : std::string();
}

std::vector<std::pair<int, std::string>> CChatRoomUserView::MenuItems() {
    return {{1817, chat_ui::kMenuInvite},
            {1818, chat_ui::kMenuMemo},
            {1819, chat_ui::kMenuUserInfo},
            {1820, chat_ui::kMenuJoinRoom}};
}

void CChatRoomUserView::RunMenuCommand(int command) {
    // Joining acts on the selected room and not on a user, so it comes before the test for a
    // selected user. A dialog's list is used when one was set, else the lobby's.
    if (command == 1820) {
        if (CChatRoomListView* rooms = rooms_ ? rooms_ : owner_.RoomListView()) {
            rooms->JoinSelected();
        }
        return;
    }
    const QTreeWidgetItem* item = currentItem();
    if (!item || !item->isSelected() || command < 1817 || command > 1819) {
        return;
    }
    // Column 1 holds the ID, which is all that the user commands need.
    RunUserCommand(owner_, command - 1817, Cell(*item, 1));
}

void CChatRoomUserView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!AcceptsUserClicks(owner_)) {
        return;
    }
    // As in the waiting-room view, the base class settles the selection before it is read.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (currentItem() && currentItem()->isSelected()) {
        RunMenuCommand(1819);
    }
}

void CChatRoomUserView::contextMenuEvent(QContextMenuEvent* event) {
    if (!AcceptsUserClicks(owner_)) {
        return;
    }
    if (QTreeWidgetItem* item = itemAt(viewport()->mapFrom(this, event->pos()))) {
        setCurrentItem(item);
    }
    if (currentItem() && currentItem()->isSelected()) {
        RunMenuCommand(RunMenu(this, MenuItems(), event->globalPos()));
        owner_.update();
    }
}

bool CChatRoomUserView::eventFilter(QObject* watched, QEvent* event) {
    // The same conditions as in the room list start the splitter drag, and the press is then
    // consumed.
    if (watched == this && parentWidget() == &owner_ && SplitterHandleActive(owner_) &&
        IsTopBorderPress(event)) {
        owner_.BeginSplitterDrag();
        return true;
    }
    return QTreeWidget::eventFilter(watched, event);
}
