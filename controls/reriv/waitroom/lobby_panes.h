// lobby_panes.h: the four windows of the Go lobby's waiting-room face: the count header (552),
// the waiting members as tiles sorted by ID (553), the room list with one row and one member list
// per room (554) and the members of the selected room (555). The lobby fills them from the host's
// list records; a double click or Enter joins a room, scrolling past the last row asks for the
// next range, and the member lists' menus invite, write a memo, show a profile or join. While the
// lobby is busy, or one of its input windows waits for the member, clicks do nothing. Texts CP949.
#pragma once

#include "controls/reriv/waitroom/room_rows.h"

#include <QFrame>
#include <QIcon>
#include <QListWidget>
#include <QTreeWidget>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reriv_ui {
struct MenuEntry;
}

namespace reriv {

class CWaitRoomWnd;
class CRoomMemberListView;

// The popup menu of entries at the cursor (a screen position); the chosen command or 0.
int RunListMenu(QWidget* parent, std::span<const reriv_ui::MenuEntry> entries, QPoint where);
// The lobby lists' font.
QFont ListFont(const QWidget& window);
// The lobby lists' report set-up: the column titles, one selected row, 16-pixel icons, the list font.
void SetUpTree(QTreeWidget& view, std::span<const char* const> titles);

// A teal band with the small board and a line of white text; a click opens the list settings.
class CLobbyCountHeader : public QFrame {
public:
    static constexpr unsigned kId = 552;

    explicit CLobbyCountHeader(CWaitRoomWnd& owner);
    void SetCount(long count);
    long Count() const { return count_; }
    std::string Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    long count_ = 0;
};

class CWaitMemberListView : public QListWidget {
public:
    static constexpr unsigned kId = 553;

    explicit CWaitMemberListView(CWaitRoomWnd& owner);
    // A waiting-member text; the number of members shown.
    int Fill(std::string_view text);
    void Clear();
    void ArrangeTiles();
    const std::vector<std::string>& Ids() const { return ids_; }
    std::string Label(int row) const;
    // Menu 1803 commands 1804 invite, 1805 memo, 1806 profile on the selected member.
    void RunCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    std::vector<std::string> ids_;
    QIcon face_;
};

class CRoomListView : public QTreeWidget {
public:
    static constexpr unsigned kId = 554;
    static constexpr int kColumns = 5;

    explicit CRoomListView(CWaitRoomWnd& owner);
    // A room row; false (nothing added) when it is invalid.
    bool AddRoom(std::string_view record);
    void Clear();
    // After a batch of rows: the batch's first row selected and shown, the next batch after it.
    void ShowNewRows();
    void SetColumnWidths(int total, std::span<const int> weights);
    int RowCount() const { return topLevelItemCount(); }
    std::string CellText(int row, int column) const;
    // Column of the selected row, "" without one.
    std::string GetSelectedText(int column) const;
    const CRoomMembers* Members(int row) const;
    void JoinSelected();
    // The list that shows the members of the selected room in place of the lobby's (a room list
    // dialog's own).
    void SetMemberView(CRoomMemberListView* view) { memberView_ = view; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void OnRowChanged();
    void OnScroll(int action);

    CWaitRoomWnd& owner_;
    std::vector<CRoomMembers> members_;
    std::vector<QIcon> padlocks_;
    int batchStart_ = 0;
    CRoomMemberListView* memberView_ = nullptr;
};

class CRoomMemberListView : public QTreeWidget {
public:
    static constexpr unsigned kId = 555;

    explicit CRoomMemberListView(CWaitRoomWnd& owner);
    void AddMember(const std::string& nickname, const std::string& id, const std::string& mark);
    void Clear();
    void SetColumnWidths(int total, std::span<const int> weights);
    int RowCount() const { return topLevelItemCount(); }
    std::string CellText(int row, int column) const;
    // The icon index of a row: 12 for a player, else the row index mod 10.
    int IconOf(int row) const;
    // Menu 1809 commands 1810 invite, 1811 memo, 1812 profile, 1813 join on the selected member.
    void RunCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    std::vector<QIcon> faces_;
};

// Fills the room-member list from a room's members.
void ShowRoomMembers(CRoomMemberListView& view, const CRoomMembers& members);

} // namespace reriv
