// room_list_dlgs.h: the room-list dialogs that bring the lobby's lists back while the member sits
// in a room: CChatRoomListDlg 2141 (the rooms and the participants of the selected one) and
// CChatWaitRoomListDlg 2131 (the waiting-room users above them). Both hold the lobby's own views,
// page the rooms with "다음목록" and close, with both of them, on OK.
#pragma once

#include "controls/chat/dialogs/chat_dialog.h"

class CChatLobbyTitle;
class CChatRoomListView;
class CChatRoomUserView;
class CChatWaitUserView;
class QPushButton;

class CChatRoomListDlg : public CChatDialog {
public:
    static constexpr unsigned kCloseCommand = 33340;
    explicit CChatRoomListDlg(CChatCtrl& owner) : CChatRoomListDlg(owner, 2141) {}

    // The pending request kind the dialog's pages come back with.
    int PendingKind() const { return TemplateId() == 2131 ? 25 : 26; }
    // Empties every list of the dialog.
    void Reset();
    // Field 1 of a WR record (2131 only): the number of users added, shown in the title.
    int AddWaitingUsers(std::string_view text);
    void AddRooms(std::string_view record);
    // A GR record: the audience room's row.
    void AddAudienceRoom(std::string_view record);
    void FinishPage();
    void SetCount(long count);
    void ShowRoomCount();
    // OK follows flag; "다음목록" only in chat kinds 0 and 3.
    void EnableButtons(bool flag);
    void OnNextPage();
    void OnOK() override { PostCommand(kCloseCommand); }
    void OnCancel() override { OnOK(); }

    CChatRoomListView* Rooms() const { return rooms_; }
    CChatRoomUserView* Participants() const { return participants_; }
    CChatWaitUserView* WaitingUsers() const { return waiting_; }
    CChatLobbyTitle* Title() const { return title_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* NextButton() const { return next_; }

protected:
    CChatRoomListDlg(CChatCtrl& owner, int templateId);
    void OnCloseBox() override { OnOK(); }

private:
    CChatRoomListView* rooms_;
    CChatRoomUserView* participants_;
    CChatWaitUserView* waiting_ = nullptr;
    CChatLobbyTitle* title_;
    QPushButton* ok_;
    QPushButton* next_;
};

class CChatWaitRoomListDlg : public CChatRoomListDlg {
public:
    explicit CChatWaitRoomListDlg(CChatCtrl& owner) : CChatRoomListDlg(owner, 2131) {}
};
