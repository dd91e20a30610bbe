// lookup_lists.h: the lists of the Go lobby's room lookup dialogs: CRosterList (bracketed
// nickname and ID items with a member or player mark, in the roster 3551, the room information 3541
// and the room search 3561), CMyRoomMemberList (the own room's members with faces, 3565) and
// CRoomTableList (the rooms found by the room search). From a member list the member invites, writes
// a memo to or looks up a member (menu 1803); from the room table joins a room. While the lobby is
// busy or one of its input windows waits, clicks do nothing. Texts are CP949.
#pragma once

#include <QIcon>
#include <QListWidget>
#include <QTreeWidget>
#include <string>
#include <vector>

namespace reriv {

class CWaitRoomWnd;
class CKeyDialog;
class CRoomSearchDlg;

class CRosterList : public QListWidget {
public:
    // keyKind 50 (3551), 51 (3541) or 52 (3561).
    CRosterList(CWaitRoomWnd& owner, CKeyDialog& dialog, int keyKind, QWidget* parent);
    // In 3561 the ID carries its state suffix, which gives the mark and is cut off.
    void AddEntry(const std::string& nickname, const std::string& id);
    void SelectOwnRow();
    void Clear();
    int OwnRow() const { return ownRow_; }
    const std::vector<std::string>& Ids() const { return ids_; }
    std::string Label(int row) const;
    // 0 a member, 1 a player.
    int ImageOf(int row) const;
    // Menu 1803: 1804 invite, 1805 memo, 1806 member information, on the selected member.
    void RunCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    CKeyDialog& dialog_;
    int kind_;
    std::vector<std::string> ids_;
    int ownRow_ = -1;
    std::vector<QIcon> icons_;
};

class CMyRoomMemberList : public QTreeWidget {
public:
    static constexpr int kId = 3568;
    CMyRoomMemberList(CWaitRoomWnd& owner, QWidget* parent);
    void AddMember(const std::string& nickname, const std::string& id, const std::string& state);
    int ImageOf(int row) const;
    std::string CellText(int row, int column) const;
    void RunCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    std::vector<QIcon> faces_;
};

class CRoomTableList : public QTreeWidget {
public:
    static constexpr int kId = 3562;
    CRoomTableList(CWaitRoomWnd& owner, CRoomSearchDlg& dialog, QWidget* parent);
    void AddRow(const std::string& number, const std::string& kind, const std::string& count,
                const std::string& grade, const std::string& state);
    // Column 0 of the selected row (up to 9 bytes), "" without one.
    std::string GetSelectedRoom() const;
    int ImageOf(int row) const;
    std::string CellText(int row, int column) const;
    void SizeColumns();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CWaitRoomWnd& owner_;
    CRoomSearchDlg& dialog_;
    std::vector<QIcon> icons_;
};

} // namespace reriv
