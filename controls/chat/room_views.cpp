// room_views.cpp: the room's title bar and the conference room's participant list with its menus.
#include "controls/chat/room_views.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_ui_texts.h"
#include "controls/chat/chat_widgets.h"
#include "controls/chat/lobby_records.h"
#include "controls/chat/room_data.h"
#include "controls/chat/slash_command.h"
#include "controls/chat/slash_records.h"
#include "platform/text/cp949.h"

#include <QMenu>
#include <QMouseEvent>
#include <cstdio>

using chat_widgets::Cell;
using chat_widgets::SetCell;

namespace {

// The find-room choice of "W my".
constexpr int kFindMyRooms = 2;

} // namespace

// The title bar.

CChatRoomTitle::CChatRoomTitle(CChatCtrl& owner, UINT id) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    setFont(chat_widgets::TitleFont());
    // Only chat kinds 0 and 3 show a hand over the title; the other kinds keep the default cursor.
    if (owner_.GetChatKind() == 0 || owner_.GetChatKind() == 3) {
        setCursor(ChatCursor(1701, Qt::PointingHandCursor));
    }
}

// Only stores the values and asks for a repaint; Text builds the visible line from them at paint
// time, so the setters can be called in any order.
void CChatRoomTitle::SetRoom(int number, int, const std::string& ownerName, const std::string& title) {
    number_ = number;
    ownerName_ = ownerName;
    title_ = title;
    update();
}

void CChatRoomTitle::SetTitle(const std::string& title) {
    title_ = title;
    update();
}

void CChatRoomTitle::SetOwner(const std::string& ownerName) {
    ownerName_ = ownerName;
    update();
}

void CChatRoomTitle::SetAudienceCount(const std::string& count) {
    audienceCount_ = count;
    update();
}

std::string CChatRoomTitle::Text() const {
    // The buffer holds all three strings plus 64 bytes for the number, the format's fixed text and
    // the terminator, whichever of the two formats is used.
    std::string text(64 + ownerName_.size() + title_.size() + audienceCount_.size(), '\0');
    const int length =
        owner_.IsAudience()
            ? std::snprintf(text.data(), text.size(), chat_ui::kAudienceRoomTitle, audienceCount_.c_str())
            : std::snprintf(text.data(), text.size(), chat_ui::kRoomTitleFormat, number_, ownerName_.c_str(),
                            title_.c_str());
    // Cuts the unused zero bytes off the buffer. snprintf returns a negative length on failure,
    // which becomes an empty title instead of a huge size.
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

void CChatRoomTitle::paintEvent(QPaintEvent*) {
    chat_widgets::PaintTitleBar(*this, Text(), 3);
}

// The participant list.

CChatMemberList::CChatMemberList(CChatCtrl& owner, UINT id) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(id));
    chat_widgets::SetUpList(*this, {chat_ui::kColumnNickname, "ID"}, false, false);
    // AddMember indexes this strip by slot, so it must be loaded before the first row is added;
    // rows do not get their icon later.
    icons_ = ChatIconStrip(ParticipantIconBitmap(owner_.GetSubKind()), QColor(192, 192, 192));
    setCursor(ChatCursor(1701, Qt::PointingHandCursor));
}

void CChatMemberList::SetColumnWidths(int total, const std::vector<int>& weights) {
    const std::vector<int> widths = chat_lobby::ProportionalWidths(total, weights);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A negative share is raised to 0, which leaves the column without width.
        setColumnWidth(static_cast<int>(i), std::max(widths[i], 0));
    }
}

// The icon comes from the room data by nickname, so the participant must be in CChatRoomData
// before the row is added. Otherwise the row gets the unknown-speaker icon, and it keeps that one
// because nothing here sets it again.
void CChatMemberList::AddMember(const std::string& nickname, const std::string& id) {
    auto* item = new QTreeWidgetItem;
    SetCell(*item, 0, nickname);
    SetCell(*item, 1, id);
    const CChatRoomData* room = owner_.RoomData();
    const int slot = room ? room->SlotOfNickname(nickname) : 10;
    // A slot beyond the loaded strip leaves the row without an icon instead of reading past the
    // vector.
    if (slot >= 0 && slot < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(slot)]);
    }
    // The tree owns the item from here on.
    addTopLevelItem(item);
}

// Rows are matched by the ID column, since nicknames can change while the row exists. Returns -1
// if no row has the ID.
int CChatMemberList::FindRow(const std::string& id) const {
    for (int row = 0; row < RowCount(); ++row) {
        if (Cell(*topLevelItem(row), 1) == id) {
            return row;
        }
    }
    return -1;
}

void CChatMemberList::RemoveMember(const std::string& id) {
    const int row = FindRow(id);
    if (row >= 0) {
        // takeTopLevelItem hands ownership back to the caller, so the item has to be deleted here.
        delete takeTopLevelItem(row);
    }
}

void CChatMemberList::RenameMember(const std::string& id, const std::string& nickname) {
    const int row = FindRow(id);
    if (row >= 0) {
        // Only the text changes; the icon stays, in step with the slot that RenameParticipant
        // leaves alone.
        SetCell(*topLevelItem(row), 0, nickname);
    }
}

std::string CChatMemberList::GetCell(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // topLevelItem gives null for a row outside the list, which reads as an empty cell. Longer
    // texts are cut to 255 bytes.
    return item ? Cell(*item, column).substr(0, 255) : std::string();
}

std::vector<std::pair<int, std::string>> CChatMemberList::MenuFor(int row) const {
    // The row's ID, not its nickname, decides whether it is the member's own. The two menus use
    // separate command numbers, so RunMenuCommand can tell them apart even where the texts are the
    // same, as with the memo items 1923 and 1933.
    if (GetCell(row, 1) == owner_.ChatId()) {
        return {{1922, chat_ui::kMenuMemberInfoPf}, {1923, chat_ui::kMenuMemoMemo},
                {1924, chat_ui::kMenuMyRooms},      {1925, chat_ui::kMenuNewNickname},
                {1926, chat_ui::kMenuInviteAllow},  {1927, chat_ui::kMenuInviteDeny},
                {1928, chat_ui::kMenuEchoOn},       {1929, chat_ui::kMenuEchoOff}};
    }
    return {{1931, chat_ui::kMenuUserInfoPf}, {1932, chat_ui::kMenuNickSearch},
            {1933, chat_ui::kMenuMemoMemo},   {1934, chat_ui::kMenuKick},
            {1935, chat_ui::kMenuWhisperOn},  {1936, chat_ui::kMenuWhisperOff}};
}

void CChatMemberList::RunMenuCommand(int command) {
    const QTreeWidgetItem* item = currentItem();
    // A current item can be unselected, and a command must not act on a row that the user does not
    // see as chosen.
    if (!item || !item->isSelected()) {
        return;
    }
    // Copies are taken so that the command does not depend on the row staying in the list while it
    // runs.
    const std::string nickname = Cell(*item, 0);
    const std::string id = Cell(*item, 1);
    CChatSlashCommand sender(owner_);
    switch (command) {
    case 1922:
    case 1931:
        // The user-information dialog that shows the answer joins in a later build.
        sender.SendCommand(chat_slash::kUserInfo, id);
        break;
    case 1923:
        owner_.FireDoMemo("");
        break;
    case 1933:
        owner_.FireDoMemo(id);
        break;
    case 1924:
        // The choice is set before the command is posted, so it is in place when FindRoom is
        // carried out.
        owner_.SetFindRoomChoice(kFindMyRooms);
        owner_.PostCommand(ChatCommand::FindRoom);
        break;
    case 1926:
        sender.SendCommand(chat_slash::kInviteAllow);
        break;
    case 1927:
        sender.SendCommand(chat_slash::kInviteDeny);
        break;
    case 1928:
        sender.SendCommand(chat_slash::kEcho);
        break;
    case 1929:
        sender.SendCommand(chat_slash::kEchoRelease);
        break;
    // The nickname search and the whisper setting go by nickname, while user information, memo and
    // kick go by ID.
    case 1932:
        sender.SendCommand(chat_slash::kNickSearch, nickname);
        break;
    case 1934:
        sender.SendCommand(chat_slash::kKick, id);
        break;
    case 1935:
        sender.SendCommand(chat_slash::kWhisperSet, nickname);
        break;
    case 1936:
        sender.SendCommand(chat_slash::kWhisperRelease);
        break;
    default:
        // 1925, the new-nickname dialog, joins with the command menu in a later build.
        break;
    }
}

void CChatMemberList::mousePressEvent(QMouseEvent* event) {
    // A busy control drops the press before the base class sees it, so the selection does not move
    // either.
    if (owner_.IsBusy()) {
        return;
    }
    // The base class goes first because it moves the current item to the clicked row, and the menu
    // is built for that row.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !currentItem() || !currentItem()->isSelected()) {
        return;
    }
    QMenu menu(this);
    for (const auto& [command, text] : MenuFor(indexOfTopLevelItem(currentItem()))) {
        // Each action carries its command number as data, which is how the chosen entry gets back
        // to RunMenuCommand.
        menu.addAction(platform::FromCp949(text))->setData(command);
    }
    // exec waits until the menu closes and returns null if it is dismissed. Events are handled
    // meanwhile and the row may be deleted, so RunMenuCommand looks up the current item again
    // instead of being given a pointer.
    if (const QAction* chosen = menu.exec(event->globalPosition().toPoint())) {
        RunMenuCommand(chosen->data().toInt());
    }
    owner_.update();
}
