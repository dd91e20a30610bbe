// wait_room_toolbar.h: CWaitRoomToolBar, the Go lobby's tool bar (child 33341) along the bottom of
// the lobby window: twelve text buttons (33342 .. 33353) in a large (55 x 36) or small (24 x 22)
// size that a right double click switches, disabled while the lobby is busy; four popup menus
// (1821 find room, 1831 commands, 1851 search, 1871 settings) whose room-related items are grayed
// in the waiting room; the room list, next-range, help and exit buttons. The buttons and menu
// items whose dialogs do not exist in this build do nothing. Texts are CP949.
#pragma once

#include <QFrame>
#include <array>
#include <span>
#include <string>

class QMenu;
class QToolButton;

namespace reriv {

class CWaitRoomWnd;
class CFindRoomMenuWnd;
class CJoinRoomDlg;
class CRecordBrowseDlg;
class CGameRequestDlg;

class CWaitRoomToolBar : public QFrame {
public:
    static constexpr unsigned kId = 33341;
    static constexpr unsigned kFirstCommand = 33342;
    static constexpr int kButtons = 12;

    explicit CWaitRoomToolBar(CWaitRoomWnd& owner);
    ~CWaitRoomToolBar() override;

    // Button size by the small-toolbar flag; the bar's height follows.
    void SetButtonSize(bool small);
    int BarHeight() const;
    // Every button on when not busy, off when busy; "다음목록" only in the waiting room and with a
    // list destination other than 1. In a room 33342 is hidden and 33343 shown, else the reverse.
    void EnableCommands(bool busy);
    QToolButton* Button(unsigned command) const;
    // The commands 33342 .. 33353 (the lobby passes them on).
    void OnButton(unsigned command);
    // A menu command 1822 .. 1877.
    void OnMenuCommand(int command);
    // The menu of a button with its items enabled and texted for the face shown now.
    void FillMenu(QMenu& menu, int kind) const;
    // The find-room menu window (made on its menu's first command) and its close (33380).
    CFindRoomMenuWnd* FindMenu() const { return findMenu_; }
    void CloseFindMenu();
    // The join dialog (33344), one at a time; its close (33375 or 33376) destroys it.
    CJoinRoomDlg* JoinDialog() const { return joinDlg_; }
    void CloseJoinDialog();
    // The record browse dialog (33342) and the game request form (33343), one of each; opening
    // one that exists brings it to the front. The form can preset its opponent (a member ID).
    CRecordBrowseDlg* RecordBrowse() const { return browseDlg_; }
    void CloseRecordBrowse();
    CGameRequestDlg* GameRequestForm() const { return requestDlg_; }
    void OpenGameRequest(const std::string& opponent);
    void CloseGameRequest();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowMenu(int kind);
    void OnRoomList();
    void OnNextList();
    void OnHelp();
    void OnJoin();
    void OnRecords();
    void PlaceButtons();

    CWaitRoomWnd& owner_;
    std::array<QToolButton*, kButtons> buttons_{};
    CFindRoomMenuWnd* findMenu_ = nullptr;
    CJoinRoomDlg* joinDlg_ = nullptr;
    CRecordBrowseDlg* browseDlg_ = nullptr;
    CGameRequestDlg* requestDlg_ = nullptr;
    bool small_ = false;
};

} // namespace reriv
