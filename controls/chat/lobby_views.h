// lobby_views.h: the chat lobby's four windows: CChatLobbyTitle (the title bar with the number of
// waiting users or listed rooms), CChatWaitUserView (the waiting-room users sorted by ID in a grid),
// CChatRoomListView (the rooms with their state icons, full rooms' head counts in red, each row
// keeping its participants) and CChatRoomUserView (the participants of the selected room). The
// control fills them from the host's WR, CR and GR records; their menus act on the chosen user.
#pragma once

#include "controls/chat/room_members.h"

#include "platform/core/wintypes.h"

#include <QFrame>
#include <QIcon>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CChatCtrl;
class CChatRoomUserView;

class CChatLobbyTitle : public QFrame {
public:
    CChatLobbyTitle(CChatCtrl& owner, UINT id);

    void SetCount(long count);
    long Count() const { return count_; }
    // A room-list dialog's title counts rooms (true) or waiting users (false) whatever the lobby does.
    void SetCountsRooms(bool rooms) { countsRooms_ = rooms ? 1 : 0; }
    // The title as it is drawn now (CP949).
    std::string Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CChatCtrl& owner_;
    long count_ = 0;
    int countsRooms_ = -1;
};

class CChatWaitUserView : public QListWidget {
public:
    CChatWaitUserView(CChatCtrl& owner, UINT id);

    // Field 1 of a WR record; the number of users added.
    int Fill(std::string_view text);
    void AddUser(const std::string& nickname, const std::string& id);
    void Clear();
    // Items in rows of (width / average character width / 24), each row character height + 2 lower.
    void LayoutGrid();
    const std::vector<std::string>& Ids() const { return ids_; }
    // The CP949 label of item i.
    std::string Label(int i) const;

    // Menu 1791 on the selected item: 1792 invite, 1793 memo, 1794 user information.
    static std::vector<std::pair<int, std::string>> MenuItems();
    void RunMenuCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::string SelectedId() const;

    CChatCtrl& owner_;
    std::vector<std::string> ids_;
    std::vector<std::string> labels_;
    QIcon icon_;
};

class CChatRoomListView : public QTreeWidget {
public:
    CChatRoomListView(CChatCtrl& owner, UINT id);

    // One CR record; true when a row was added.
    bool AddRoomRecord(std::string_view record);
    // The audience room of a live chat (one GR record).
    void AddAudienceRoom(std::string_view countText);
    void FinishPage();
    // The cell of the selected row, empty without a selection.
    std::string GetSelectedCell(int column) const;
    void JoinSelected();
    void Clear();
    void SetColumnWidths();
    int RowCount() const { return topLevelItemCount(); }
    int GetMemberCount(int row) const;
    const CChatRoomMembers* Members(int row) const;
    // The CP949 cell of a row.
    std::string CellText(int row, int column) const;
    int FirstRowOfPage() const { return firstRowOfPage_; }
    // In a room-list dialog: the dialog's participant view and its next-page command.
    void ServeDialog(CChatRoomUserView* participants, std::function<void()> nextPage) {
        dialogParticipants_ = participants;
        dialogNextPage_ = std::move(nextPage);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddRow(const std::string& number, const std::string& state, const std::string& count,
                const std::string& owner, const std::string& title, int icon,
                std::vector<std::pair<std::string, std::string>> members);
    void OnRowChanged();
    void OnScrollAction(int action);

    CChatCtrl& owner_;
    int firstRowOfPage_ = 0;
    int widestTitle_ = 0;
    CChatRoomUserView* dialogParticipants_ = nullptr;
    std::function<void()> dialogNextPage_;
    std::vector<std::unique_ptr<CChatRoomMembers>> members_;
    std::vector<QIcon> icons_;
};

class CChatRoomUserView : public QTreeWidget {
public:
    CChatRoomUserView(CChatCtrl& owner, UINT id);

    void SetColumnWidths(int total, const std::vector<int>& weights);
    void AddUser(const std::string& nickname, const std::string& id);
    void Clear();
    int RowCount() const { return topLevelItemCount(); }
    std::string CellText(int row, int column) const;
    // In a room-list dialog the join item joins the dialog's selected room.
    void SetRoomList(CChatRoomListView* rooms) { rooms_ = rooms; }

    // Menu 1816 on the selected row: 1817 invite, 1818 memo, 1819 user information, 1820 join.
    static std::vector<std::pair<int, std::string>> MenuItems();
    void RunMenuCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CChatCtrl& owner_;
    std::vector<QIcon> icons_;
    CChatRoomListView* rooms_ = nullptr;
};

// The user commands the two user views share: invite, memo and user information of an ID.
void RunUserCommand(CChatCtrl& owner, int action, const std::string& id);
