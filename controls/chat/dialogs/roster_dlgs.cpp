// roster_dlgs.cpp: the rosters, room information, room search and my-room windows.
#include "controls/chat/dialogs/roster_dlgs.h"

#include "chatcommon/list_layout.h"
#include "chatcommon/text_util.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_ui_texts.h"
#include "controls/chat/chat_widgets.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/dialogs/list_texts.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <cstdio>
#include <new>

using namespace chat_list_text;
using chat_widgets::Cell;
using chat_widgets::SetCell;

namespace {

constexpr unsigned kCloseAfterJoin = 33444;
constexpr int kJoinPending = 75;

// Blocks until the menu closes. Each action carries its command number as data; a dismissed menu
// gives 0, which RunUserMenuCommand ignores.
int RunUserMenu(QWidget* parent, QPoint where) {
    QMenu menu(parent);
    for (const auto& [command, text] : CChatWaitUserView::MenuItems()) {
        menu.addAction(platform::FromCp949(text))->setData(command);
    }
    const QAction* chosen = menu.exec(where);
    return chosen ? chosen->data().toInt() : 0;
}

void RunUserMenuCommand(CChatCtrl& owner, int command, const std::string& id) {
    // The three menu commands become the indexes 0 to 2, so 1794 runs user command 2. An empty ID,
    // meaning no selected row, does nothing.
    if (!id.empty() && command >= 1792 && command <= 1794) {
        RunUserCommand(owner, command - 1792, id);
    }
}

void Join(CChatCtrl& owner, const std::string& number) {
    // The room number and the pending kind are stored before the join command is posted, because
    // its handling depends on them. The closing command is posted second so that it follows the
    // join.
    owner.SetSharedText(number);
    owner.SetPendingKind(kJoinPending);
    owner.PostCommand(ChatCommand::Join);
    owner.PostCommand(kCloseAfterJoin);
}

QString PeopleText(std::string_view people) {
    // The suffix is joined as CP949 bytes before the conversion, so both parts are decoded in one
    // go.
    return platform::FromCp949(std::string(people) + kPeopleSuffix);
}

} // namespace

// The gate for clicks in the lists. It refuses while a host request is running or another window
// needs an answer, and in the second case brings that window to the front. It therefore has side
// effects and is not a plain query.
bool AcceptsListClick(CChatCtrl& owner) {
    if (owner.IsBusy()) {
        return false;
    }
    if (CChatInputBoxDlg* input = owner.Dialogs().InputBox()) {
        input->activateWindow();
        input->Edit()->setFocus();
        return false;
    }
    // The first open window in this order is activated and the click is dropped; the later ones
    // are not looked at.
    for (const ChatWindow list :
         {ChatWindow::UserList, ChatWindow::ExpressionList, ChatWindow::Minutes, ChatWindow::ClubUsers}) {
        if (IChatCommandWindow* window = owner.CommandWindow(list)) {
            window->Activate();
            return false;
        }
    }
    return true;
}

// CChatRosterList.

CChatRosterList::CChatRosterList(CChatCtrl& owner, CKeyDialog& dialog, int dialogKind, QWidget* parent)
    : QListWidget(parent), owner_(owner), dialog_(dialog), kind_(dialogKind) {
    setFont(chat_widgets::ListFont());
    setViewMode(QListView::ListMode);
    // Entries run from left to right and wrap into rows, and Adjust lays them out again when the
    // list is resized.
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(16, 16));
    const std::vector<QIcon> icons = ChatIconStrip(1008, QColor(192, 192, 192));
    // An empty strip leaves icon_ null, and the entries then show no picture.
    if (!icons.empty()) {
        icon_ = icons.front();
    }
}

void CChatRosterList::Add(const std::string& nickname, const std::string& id) {
    try {
        // ids_ runs parallel to the rows: row n belongs to ids_[n]. The ID goes in first, so when
        // memory runs out no row is added without its ID.
        ids_.push_back(id);
    } catch (const std::bad_alloc&) {
        platform::MessageBox(this, chat_ui::kTooManyUsers, chat_ui::kChatError, platform::MB_ICONWARNING);
        return;
    }
    const std::string label = chat_roster::RosterLabel(nickname, id, owner_.GetChatKind());
    auto* item = new QListWidgetItem(icon_, platform::FromCp949(label));
    // The original CP949 bytes are kept beside the shown text, so Label returns them without
    // converting back from Unicode.
    item->setData(chat_widgets::kBytesRole, QByteArray::fromStdString(label));
    addItem(item);
    // An empty searched ID must not match an entry with an empty ID. If the ID occurs twice, the
    // later row wins.
    if (!owner_.SearchedId().empty() && id == owner_.SearchedId()) {
        ownRow_ = count() - 1;
    }
}

void CChatRosterList::SelectOwnRow() {
    // Without a match, neither the selection nor the focus changes.
    if (ownRow_ < 0 || ownRow_ >= count()) {
        return;
    }
    setCurrentRow(ownRow_);
    item(ownRow_)->setSelected(true);
    scrollToItem(item(ownRow_));
    setFocus();
}

void CChatRosterList::Clear() {
    // Rows, IDs and own row are reset together. Qt's clear() alone would leave old IDs behind, and
    // SelectedId would then answer with the wrong member.
    clear();
    ids_.clear();
    ownRow_ = -1;
}

std::string CChatRosterList::Label(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(chat_widgets::kBytesRole).toByteArray().toStdString() : std::string();
}

std::string CChatRosterList::SelectedId() const {
    const int row = currentRow();
    // Qt can keep a current row that is not selected, so both are checked; otherwise a command
    // could go to a member who is not highlighted.
    return row >= 0 && row < static_cast<int>(ids_.size()) && currentItem()->isSelected()
               ? ids_[static_cast<std::size_t>(row)]
               : std::string();
}

void CChatRosterList::RunMenuCommand(int command) {
    RunUserMenuCommand(owner_, command, SelectedId());
}

void CChatRosterList::mouseDoubleClickEvent(QMouseEvent* event) {
    // Asked before the base class sees the event, so a refused double click leaves the list
    // untouched.
    if (!AcceptsListClick(owner_)) {
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    RunMenuCommand(1794);
}

void CChatRosterList::contextMenuEvent(QContextMenuEvent* event) {
    if (!AcceptsListClick(owner_)) {
        return;
    }
    if (QListWidgetItem* it = itemAt(event->pos())) {
        // A right click first selects the entry under the pointer, so the menu acts on that
        // member. On empty space the earlier selection stays and the menu opens for it.
        setCurrentItem(it);
    }
    if (!SelectedId().empty()) {
        // The ID is read again after the menu has closed, so the command goes to the member
        // selected at that moment.
        RunMenuCommand(RunUserMenu(this, event->globalPos()));
    }
}

void CChatRosterList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // In the waiting (73), room information (74) and audience (76) rosters, Enter and Escape both
    // act as OK. The room search roster (75) leaves these keys to the base class.
    if ((enter || event->key() == Qt::Key_Escape) && (kind_ == 73 || kind_ == 74 || kind_ == 76)) {
        dialog_.OnOK();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// CChatMyRoomList.

CChatMyRoomList::CChatMyRoomList(CChatCtrl& owner, CKeyDialog& dialog, QWidget* parent)
    : QTreeWidget(parent), owner_(owner), dialog_(dialog) {
    chat_widgets::SetUpList(*this, {chat_ui::kColumnNickname, "ID"}, true, false);
    // Only chat kind 2 with a sub kind from 2 to 10 has its own strip: sub kind 5 loads 1008 + 5 =
    // 1013. Anything else uses 1004.
    const bool subKindStrip = owner.GetChatKind() == 2 && owner.GetSubKind() >= 2 && owner.GetSubKind() <= 10;
    icons_ = ChatIconStrip(subKindStrip ? 1008 + owner.GetSubKind() : 1004, QColor(192, 192, 192));
}

void CChatMyRoomList::Add(const std::string& nickname, const std::string& id) {
    auto* item = new QTreeWidgetItem;
    SetCell(*item, 0, nickname);
    SetCell(*item, 1, id);
    // Taken before the row is added, so the count is the index of the new row. Icons repeat every
    // ten rows: row 10 shows icon 0 again.
    const std::size_t icon = static_cast<std::size_t>(topLevelItemCount() % 10);
    // A missing or short strip leaves the row without an icon.
    if (icon < icons_.size()) {
        item->setIcon(0, icons_[icon]);
    }
    addTopLevelItem(item);
    // Both columns get half of the visible width, computed at each row; the lower bound keeps the
    // width positive in a very narrow list.
    const int half = std::max(1, viewport()->width() / 2);
    setColumnWidth(0, half);
    setColumnWidth(1, half);
}

void CChatMyRoomList::RunMenuCommand(int command) {
    const QTreeWidgetItem* item = currentItem();
    if (item && item->isSelected()) {
        // The ID comes from the row's second column, so this list needs no separate ID array as
        // CChatRosterList does.
        RunUserMenuCommand(owner_, command, Cell(*item, 1));
    }
}

void CChatMyRoomList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!AcceptsListClick(owner_)) {
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    RunMenuCommand(1794);
}

void CChatMyRoomList::contextMenuEvent(QContextMenuEvent* event) {
    if (!AcceptsListClick(owner_)) {
        return;
    }
    if (QTreeWidgetItem* item = itemAt(viewport()->mapFrom(this, event->pos()))) {
        setCurrentItem(item);
    }
    if (currentItem() && currentItem()->isSelected()) {
        RunMenuCommand(RunUserMenu(this, event->globalPos()));
    }
}

void CChatMyRoomList::keyPressEvent(QKeyEvent* event) {
    // Only Escape closes here, through OnCancel; Enter goes on to the base class.
    if (event->key() == Qt::Key_Escape) {
        dialog_.OnCancel();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

// CChatFoundRoomList.

CChatFoundRoomList::CChatFoundRoomList(CChatCtrl& owner, QWidget* parent) : QTreeWidget(parent) {
    (void)owner;
    chat_widgets::SetUpList(
        *this,
        {chat_ui::kColumnRoomNumber, chat_ui::kColumnCount, chat_ui::kColumnOwner, chat_ui::kColumnTitle},
        true, false);
    icons_ = ChatIconStrip(1003, Qt::white);
    QPalette colours = palette();
    // The selected row is white on dark blue, which is why a full room's red is taken off while
    // its row is selected.
    colours.setColor(QPalette::Highlight, QColor(0, 0, 160));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Goes through all rows, since the row that lost the selection must get its red back and
        // the new one must lose it. An empty brush returns the cell to the palette colour.
        for (int row = 0; row < topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = topLevelItem(row);
            item->setForeground(1, IsDrawnFull(row) ? QBrush(QColor(255, 0, 0)) : QBrush());
        }
    });
}

void CChatFoundRoomList::AddRoom(const chat_roster::FoundRoom& room) {
    auto* item = new QTreeWidgetItem;
    const std::string cells[] = {room.number, room.people, room.opener, room.title};
    for (int column = 0; column < 4; ++column) {
        SetCell(*item, column, cells[column]);
    }
    // The icon number is stored even if the strip has no such picture, so IconOf still reports
    // what the record said.
    item->setData(0, Qt::UserRole + 2, room.icon);
    if (room.icon >= 0 && room.icon < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(room.icon)]);
    }
    if (chat_lobby::IsFullRoom(room.people)) {
        // A new row is not selected yet, so it can be coloured directly; later selection changes
        // go through IsDrawnFull.
        item->setForeground(1, QColor(255, 0, 0));
    }
    addTopLevelItem(item);
    static constexpr int kWeights[] = {4, 3, 5, 18};
    const std::vector<int> widths = chatcommon::ColumnWidths(viewport()->width(), kWeights);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The shares are worked out again for each added room from the visible width, and no
        // column goes below ten pixels.
        setColumnWidth(static_cast<int>(i), std::max(widths[i], 10));
    }
}

std::string CChatFoundRoomList::SelectedRoomNumber() const {
    const QTreeWidgetItem* item = currentItem();
    // Empty when no row is selected, which the callers take as nothing to join.
    return item && item->isSelected() ? Cell(*item, 0) : std::string();
}

bool CChatFoundRoomList::IsDrawnFull(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // A selected full room counts as not drawn full, since the highlight colours replace the red.
    return item && !item->isSelected() && chat_lobby::IsFullRoom(Cell(*item, 1));
}

int CChatFoundRoomList::IconOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // -1 stands for a row that does not exist.
    return item ? item->data(0, Qt::UserRole + 2).toInt() : -1;
}

// CChatProgressDlg.

CChatProgressDlg::CChatProgressDlg(QWidget* centreOver)
    : QDialog(centreOver, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("3096"));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), "", 150, 40);
    listwnd::AddStatic(this, du, 0, kProgressText, 8, 6, 134, 9);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("3097"));
    bar_->setGeometry(du.Rect(8, 20, 134, 12));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    listwnd::CenterWindow(this);
    // Shown without its own event loop, so the caller goes on filling its list at once.
    show();
}

void CChatProgressDlg::Step() {
    ++steps_;
    // Ten steps fill the bar; a further one leaves it at 100, while steps_ goes on counting.
    bar_->setValue(std::min(100, bar_->value() + 10));
}

int CChatProgressDlg::Position() const {
    return bar_->value();
}

// The roster dialogs.

CChatRosterDlg::CChatRosterDlg(CChatCtrl& owner, int templateId, const char* caption, int width, int height)
    : CChatCommandDialog(owner, templateId, caption, width, height) {}

void CChatRosterDlg::FillSorted(const std::vector<chat_roster::UserPair>& users) {
    const int total = static_cast<int>(users.size());
    std::unique_ptr<CChatProgressDlg> progress;
    // The progress window appears only from the threshold upwards. It belongs to this function and
    // disappears on return.
    if (total >= chat_roster::kProgressThreshold) {
        progress = std::make_unique<CChatProgressDlg>(&Owner());
    }
    // Painting is off while the entries go in, so a long roster is not redrawn for each one. It
    // must be switched on again below, or the list would stay blank.
    roster_->setUpdatesEnabled(false);
    for (int i = 0; i < total; ++i) {
        if (progress && chat_roster::StepsProgressBefore(i, total)) {
            progress->Step();
        }
        // Entries keep the order they arrive in; the sorting has been done by the caller.
        roster_->Add(users[static_cast<std::size_t>(i)].first, users[static_cast<std::size_t>(i)].second);
    }
    roster_->setUpdatesEnabled(true);
    // Read before the progress window is destroyed at the end of the function; without a window
    // the number is 0.
    progressSteps_ = progress ? progress->Steps() : 0;
}

void CChatRosterDlg::Finish() {
    // Called once the roster is filled. Selecting the member's own row also moves the focus into
    // the list.
    ok_->setEnabled(true);
    roster_->SelectOwnRow();
}

namespace {

QPushButton* AddOk(CChatRosterDlg* dialog, const DialogUnits& du, int x, int y) {
    QPushButton* ok = listwnd::AddButton(dialog, du, 1, kOkButton, x, y, 50, 14);
    ok->setAutoDefault(false);
    // Stays disabled until Finish, so OK cannot be clicked while the roster is still incomplete.
    ok->setEnabled(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->OnOK(); });
    new CKeyButton(*dialog, dialog->TemplateId(), *ok);
    return ok;
}

} // namespace

CChatWaitRosterDlg::CChatWaitRosterDlg(CChatCtrl& owner)
    : CChatRosterDlg(owner, 3060, kWaitRosterCaption, 300, 200) {
    listwnd::AddStatic(this, Units(), 0, kWaitCountLabel, 7, 7, 45, 9);
    count_ = listwnd::AddStatic(this, Units(), 3061, "", 55, 7, 80, 9);
    // The base class works through roster_ and ok_, so each derived constructor has to set both.
    // The 73 decides how the list treats Enter and Escape.
    roster_ = new CChatRosterList(owner, *this, 73, this);
    roster_->setObjectName(QStringLiteral("3062"));
    roster_->setGeometry(Units().Rect(7, 20, 286, 152));
    ok_ = AddOk(this, Units(), 125, 178);
    Centre();
}

void CChatWaitRosterDlg::Fill(std::string_view users) {
    std::vector<chat_roster::UserPair> sorted;
    try {
        sorted = chat_roster::SortedRoster(Owner().Session(), users, -1);
    } catch (const std::bad_alloc&) {
        // If memory runs out while sorting, the roster and the count text stay as they were.
        return;
    }
    FillSorted(sorted);
    char text[32];
    // Counts the rows now in the list, so entries from an earlier call are included and any that
    // could not be added are not.
    std::snprintf(text, sizeof text, kPeopleFormat, roster_->count());
    count_->setText(platform::FromCp949(text));
}

std::string CChatWaitRosterDlg::CountText() const {
    return platform::ToCp949(count_->text());
}

CChatAudienceRosterDlg::CChatAudienceRosterDlg(CChatCtrl& owner)
    : CChatRosterDlg(owner, 3071, kAudienceRosterCaption, 300, 200) {
    listwnd::AddStatic(this, Units(), 0, kAudienceCountLabel, 7, 7, 50, 9);
    count_ = listwnd::AddStatic(this, Units(), 3072, "", 60, 7, 80, 9);
    // Kind 76 gives this list the same Enter and Escape handling as the waiting roster.
    roster_ = new CChatRosterList(owner, *this, 76, this);
    roster_->setObjectName(QStringLiteral("3073"));
    roster_->setGeometry(Units().Rect(7, 20, 286, 152));
    ok_ = AddOk(this, Units(), 125, 178);
    Centre();
}

void CChatAudienceRosterDlg::Fill(std::string_view record) {
    std::optional<chat_roster::AudienceRoster> roster;
    try {
        roster = chat_roster::ParseAudienceRoster(Owner().Session(), record);
    } catch (const std::bad_alloc&) {
        return;
    }
    // A record that cannot be parsed changes nothing in the window.
    if (!roster) {
        return;
    }
    FillSorted(roster->users);
    char text[32];
    // The number comes from the record itself, not from the rows, so it can differ from the users
    // listed.
    std::snprintf(text, sizeof text, kPeopleFormat, roster->count);
    count_->setText(platform::FromCp949(text));
}

std::string CChatAudienceRosterDlg::CountText() const {
    return platform::ToCp949(count_->text());
}

CChatRoomInfoDlg::CChatRoomInfoDlg(CChatCtrl& owner)
    : CChatRosterDlg(owner, 3052, kRoomInfoCaption, 300, 210) {
    // The five arrays belong together by index, and Fill uses the same order for fields_. The IDs
    // are not in that order: index 2, the people count, is 3056 and index 3, the opener, is 3055.
    const char* labels[] = {kRoomNumberLabel, kRoomTypeLabel, kPeopleLabel, kOpenerLabel, kTitleLabel};
    const int ids[] = {3053, 3054, 3056, 3055, 3057};
    const int xs[] = {7, 100, 200, 7, 7};
    const int ys[] = {7, 7, 7, 23, 39};
    const int widths[] = {55, 55, 55, 100, 250};
    for (int i = 0; i < 5; ++i) {
        listwnd::AddStatic(this, Units(), 0, labels[i], xs[i], ys[i] + 2, 32, 9);
        // The field starts 35 units after its label: the people count at 200 begins at 235 and
        // ends at 290, inside the width of 300.
        QLineEdit* field = listwnd::AddEdit(this, Units(), ids[i], xs[i] + 35, ys[i], widths[i], 12);
        field->setReadOnly(true);
        new CKeyEdit(*this, 3052, false, *field);
        fields_.push_back(field);
    }
    roster_ = new CChatRosterList(owner, *this, 74, this);
    roster_->setObjectName(QStringLiteral("3059"));
    roster_->setGeometry(Units().Rect(7, 56, 286, 126));
    join_ = listwnd::AddButton(this, Units(), 3058, kJoinButton, 95, 188, 50, 14);
    join_->setAutoDefault(false);
    join_->setEnabled(false);
    connect(join_, &QPushButton::clicked, this, [this] { OnJoin(); });
    ok_ = AddOk(this, Units(), 155, 188);
    Centre();
}

void CChatRoomInfoDlg::Fill(std::string_view record) {
    std::optional<chat_roster::RoomInfo> info;
    try {
        info = chat_roster::ParseRoomInfo(Owner().Session(), record);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!info) {
        return;
    }
    // The indexes follow the label order of the constructor: number, type, people, opener, title.
    // Changing one side needs the same change on the other.
    fields_[0]->setText(platform::FromCp949(info->number));
    fields_[1]->setText(platform::FromCp949(info->type));
    fields_[2]->setText(PeopleText(info->people));
    fields_[3]->setText(platform::FromCp949(info->opener));
    fields_[4]->setText(platform::FromCp949(info->title));
    for (const auto& [nickname, id] : info->users) {
        // Users are added in the record's order, without FillSorted and so without a progress
        // window.
        roster_->Add(nickname, id);
    }
    // Kept for OnJoin, which does nothing as long as this is empty.
    roomNumber_ = info->number;
    ok_->setFocus();
}

void CChatRoomInfoDlg::Finish() {
    // The base class knows only OK, so the join button is enabled here before the window is
    // brought forward.
    join_->setEnabled(true);
    CChatRosterDlg::Finish();
    Activate();
}

void CChatRoomInfoDlg::OnJoin() {
    // The gate is asked first, so a click can bring a waiting window forward even if no room
    // number is known yet.
    if (!AcceptsListClick(Owner()) || roomNumber_.empty()) {
        return;
    }
    Join(Owner(), roomNumber_);
}

std::string CChatRoomInfoDlg::FieldText(int id) const {
    for (QLineEdit* field : fields_) {
        // Fields are found by object name, not by position, because IDs and indexes differ in
        // order. An unknown ID gives an empty text.
        if (field->objectName() == QString::number(id)) {
            return platform::ToCp949(field->text());
        }
    }
    return {};
}

// 3063.

CChatRoomSearchDlg::CChatRoomSearchDlg(CChatCtrl& owner, const char* caption)
    : CChatCommandDialog(owner, 3063, caption, 320, 230) {
    // Row n of this list belongs to members_[n]; AddRoom keeps the two in step, and sorting or
    // removing rows on one side would break it.
    rooms_ = new CChatFoundRoomList(owner, this);
    rooms_->setObjectName(QStringLiteral("3064"));
    rooms_->setGeometry(Units().Rect(7, 7, 306, 100));
    listwnd::AddStatic(this, Units(), 0, kFoundMembersLabel, 7, 112, 100, 9);
    roster_ = new CChatRosterList(owner, *this, 75, this);
    roster_->setObjectName(QStringLiteral("3065"));
    roster_->setGeometry(Units().Rect(7, 123, 306, 80));
    join_ = listwnd::AddButton(this, Units(), 3066, kJoinButton, 100, 210, 50, 14);
    ok_ = listwnd::AddButton(this, Units(), 1, kOkButton, 170, 210, 50, 14);
    for (QPushButton* button : {join_, ok_}) {
        button->setAutoDefault(false);
        button->setEnabled(false);
    }
    connect(join_, &QPushButton::clicked, this, [this] { OnJoin(); });
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, 3063, *ok_);
    connect(rooms_, &QTreeWidget::currentItemChanged, this, [this] {
        // Without a current room the index is -1, which makes ShowMembersOf empty the roster.
        ShowMembersOf(rooms_->currentItem() ? rooms_->indexOfTopLevelItem(rooms_->currentItem()) : -1);
    });
    connect(rooms_, &QTreeWidget::itemDoubleClicked, this, [this] {
        // Takes the selected room, and only if no other window or running request refuses the
        // click.
        if (AcceptsListClick(Owner()) && !rooms_->SelectedRoomNumber().empty()) {
            Join(Owner(), rooms_->SelectedRoomNumber());
        }
    });
    Centre();
}

void CChatRoomSearchDlg::AddRoom(std::string_view record, int pendingKind) {
    std::optional<chat_roster::FoundRoom> room;
    try {
        room = chat_roster::ParseFoundRoom(Owner().Session(), record, pendingKind, Owner().GetChatKind());
        if (!room) {
            return;
        }
        // The members are collected in a local object and moved over only when complete, so a
        // failure halfway leaves no partial entry.
        auto members = std::make_unique<CChatRoomMembers>();
        for (const auto& [nickname, id] : room->users) {
            members->Add(nickname, id);
        }
        members_.push_back(std::move(members));
    } catch (const std::bad_alloc&) {
        platform::MessageBox(this, chat_ui::kTooManyUsers, chat_ui::kChatError, platform::MB_ICONWARNING);
        return;
    }
    // The row comes after its member list has been stored. An unreadable record or lack of memory
    // returns earlier, so neither side gets an entry and the indexes still agree.
    rooms_->AddRoom(*room);
}

void CChatRoomSearchDlg::Finish() {
    join_->setEnabled(true);
    ok_->setEnabled(true);
    Activate();
    // OK has to be enabled before this, because a disabled button does not accept the focus.
    ok_->setFocus();
}

void CChatRoomSearchDlg::ShowMembersOf(int row) {
    // Cleared before the range check, so an invalid row leaves an empty roster and not the members
    // of the previous room.
    roster_->Clear();
    if (row < 0 || row >= static_cast<int>(members_.size())) {
        return;
    }
    for (const auto& [nickname, id] : members_[static_cast<std::size_t>(row)]->Pairs()) {
        roster_->Add(nickname, id);
    }
}

void CChatRoomSearchDlg::OnJoin() {
    const std::string number = rooms_->SelectedRoomNumber();
    // With no room selected the button does nothing.
    if (!number.empty()) {
        Join(Owner(), number);
    }
}

// 3067.

CChatMyRoomDlg::CChatMyRoomDlg(CChatCtrl& owner) : CChatCommandDialog(owner, 3067, kMyRoomCaption, 160, 120) {
    listwnd::AddStatic(this, Units(), 0, kParticipantsLabel, 5, 5, 40, 9);
    people_ = listwnd::AddStatic(this, Units(), 3068, "", 47, 5, 30, 9);
    listwnd::AddStatic(this, Units(), 0, kTypeLabel, 85, 5, 25, 9);
    type_ = listwnd::AddStatic(this, Units(), 3069, "", 110, 5, 45, 9);
    // This window has no OK button and is not centred; PlaceOverOutput gives it its place.
    list_ = new CChatMyRoomList(owner, *this, this);
    list_->setObjectName(QStringLiteral("3070"));
    list_->setGeometry(Units().Rect(5, 17, 150, 98));
}

void CChatMyRoomDlg::resizeEvent(QResizeEvent* event) {
    CChatCommandDialog::resizeEvent(event);
    // A new size would shift the bottom right corner, so the window is placed again. Moving it
    // causes no resize event, so this does not repeat itself.
    PlaceOverOutput();
}

void CChatMyRoomDlg::Fill(std::string_view record) {
    std::optional<chat_roster::RoomInfo> info;
    try {
        info = chat_roster::ParseRoomInfo(Owner().Session(), record);
    } catch (const std::bad_alloc&) {
        return;
    }
    if (!info) {
        return;
    }
    type_->setText(platform::FromCp949(info->type));
    people_->setText(PeopleText(info->people));
    for (const auto& [nickname, id] : info->users) {
        list_->Add(nickname, id);
    }
    // Placed even if the size has not changed, since the output view may have moved since the last
    // time.
    PlaceOverOutput();
}

void CChatMyRoomDlg::PlaceOverOutput() {
    const CChatOutputView* view = Owner().OutputView();
    // Without an output view the window stays where it is.
    if (!view) {
        return;
    }
    const QRect area(view->mapToGlobal(QPoint(0, 0)), view->size());
    // Puts the frame in the view's bottom right corner, leaving 22 pixels free on the right.
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. A view at (100, 50)
    // of 600 x 400 ends at 699 and 449; a 200 x 150 frame goes to x 699 - 22 - 200 + 1 = 478 and y
    // 449 - 150 + 1 = 300.
    move(area.right() - 22 - frameGeometry().width() + 1, area.bottom() - frameGeometry().height() + 1);
}
