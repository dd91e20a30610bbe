// roster_dlgs.h: the windows that answer the find-room requests: the waiting-room roster 3060, the
// audience roster 3071, the room information 3052, the room search 3063, the member's room 3067 and
// the progress dialog 3096 of long rosters, with their list views CChatRosterList (bracketed
// nickname and ID items), CChatMyRoomList (two columns) and CChatFoundRoomList (rooms). From a user
// list the member invites, writes a memo to or looks up a user; from a room window joins a room.
#pragma once

#include "controls/chat/dialogs/command_dialog.h"
#include "controls/chat/room_members.h"
#include "controls/chat/roster_records.h"

#include <QListWidget>
#include <QTreeWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class CChatRosterList : public QListWidget {
public:
    CChatRosterList(CChatCtrl& owner, CKeyDialog& dialog, int dialogKind, QWidget* parent);
    void Add(const std::string& nickname, const std::string& id);
    void SelectOwnRow();
    void Clear();
    int OwnRow() const { return ownRow_; }
    const std::vector<std::string>& Ids() const { return ids_; }
    std::string Label(int row) const;
    // Menu 1791: 1792 invite, 1793 memo, 1794 user information, on the selected item.
    void RunMenuCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string SelectedId() const;

    CChatCtrl& owner_;
    CKeyDialog& dialog_;
    int kind_;
    std::vector<std::string> ids_;
    int ownRow_ = -1;
    QIcon icon_;
};

class CChatMyRoomList : public QTreeWidget {
public:
    CChatMyRoomList(CChatCtrl& owner, CKeyDialog& dialog, QWidget* parent);
    void Add(const std::string& nickname, const std::string& id);
    void RunMenuCommand(int command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CChatCtrl& owner_;
    CKeyDialog& dialog_;
    std::vector<QIcon> icons_;
};

class CChatFoundRoomList : public QTreeWidget {
public:
    CChatFoundRoomList(CChatCtrl& owner, QWidget* parent);
    void AddRoom(const chat_roster::FoundRoom& room);
    std::string SelectedRoomNumber() const;
    // The "인원" cell is red: a full room, not selected.
    bool IsDrawnFull(int row) const;
    int IconOf(int row) const;

private:
    std::vector<QIcon> icons_;
};

class CChatProgressDlg : public QDialog {
public:
    explicit CChatProgressDlg(QWidget* centreOver);
    void Step();
    int Position() const;
    int Steps() const { return steps_; }

private:
    QProgressBar* bar_;
    int steps_ = 0;
};

// What 3060, 3071 and 3052 share: a roster filled in ID order, OK and its close command.
class CChatRosterDlg : public CChatCommandDialog {
public:
    static constexpr unsigned kCloseCommand = 33366;
    CChatRosterDlg(CChatCtrl& owner, int templateId, const char* caption, int width, int height);
    CChatRosterList* Roster() const { return roster_; }
    QPushButton* OkButton() const { return ok_; }
    // Enables OK (and "방참여") and selects the own or searched row.
    virtual void Finish();
    void OnOK() override { PostClose(kCloseCommand); }
    void OnCancel() override { OnOK(); }
    // Progress steps taken by the last fill (none below 500 users).
    int ProgressSteps() const { return progressSteps_; }

protected:
    void OnCloseBox() override { OnOK(); }
    void FillSorted(const std::vector<chat_roster::UserPair>& users);

    CChatRosterList* roster_ = nullptr;
    QPushButton* ok_ = nullptr;
    int progressSteps_ = 0;
};

class CChatWaitRosterDlg : public CChatRosterDlg {
public:
    explicit CChatWaitRosterDlg(CChatCtrl& owner);
    // Field 1 of a WR record.
    void Fill(std::string_view users);
    std::string CountText() const;

private:
    QLabel* count_;
};

class CChatAudienceRosterDlg : public CChatRosterDlg {
public:
    explicit CChatAudienceRosterDlg(CChatCtrl& owner);
    // A GR record.
    void Fill(std::string_view record);
    std::string CountText() const;

private:
    QLabel* count_;
};

class CChatRoomInfoDlg : public CChatRosterDlg {
public:
    static constexpr unsigned kJoinCommand = 33333;
    explicit CChatRoomInfoDlg(CChatCtrl& owner);
    // A CR record.
    void Fill(std::string_view record);
    void Finish() override;
    void OnJoin();
    std::string FieldText(int id) const;
    QPushButton* JoinButton() const { return join_; }

private:
    std::vector<QLineEdit*> fields_;
    QPushButton* join_;
    std::string roomNumber_;
};

class CChatRoomSearchDlg : public CChatCommandDialog {
public:
    explicit CChatRoomSearchDlg(CChatCtrl& owner, const char* caption);
    // One CR record of pending kind 19, 20 or 21.
    void AddRoom(std::string_view record, int pendingKind);
    void Finish();
    void ShowMembersOf(int row);
    void OnJoin();
    void OnOK() override { PostClose(CChatRosterDlg::kCloseCommand); }
    void OnCancel() override { OnOK(); }
    CChatFoundRoomList* Rooms() const { return rooms_; }
    CChatRosterList* Roster() const { return roster_; }
    QPushButton* JoinButton() const { return join_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    void OnCloseBox() override { OnOK(); }

private:
    CChatFoundRoomList* rooms_;
    CChatRosterList* roster_;
    QPushButton* join_;
    QPushButton* ok_;
    std::vector<std::unique_ptr<CChatRoomMembers>> members_;
};

class CChatMyRoomDlg : public CChatCommandDialog {
public:
    explicit CChatMyRoomDlg(CChatCtrl& owner);
    void Fill(std::string_view record);
    CChatMyRoomList* List() const { return list_; }
    void OnOK() override {}
    void OnCancel() override { PostClose(CChatRosterDlg::kCloseCommand); }
    // Bottom on the output view's bottom, right edge 22 pixels left of the view's.
    void PlaceOverOutput();

protected:
    void OnCloseBox() override { OnCancel(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* people_;
    QLabel* type_;
    CChatMyRoomList* list_;
};

// The guards of a double click or right click on the user and room lists: nothing while the
// control is busy, the input box or a paged list dialog is brought forward instead. true: go on.
bool AcceptsListClick(CChatCtrl& owner);
