// list_windows.h: CChatListWindows, where the chat control opens, fills and finds the windows that
// show the host's list answers while the member looks something up: the room-list dialogs, the
// rosters, room information, room search and my room, the paged list dialogs, the user information
// dialog, and the information-search, find-room, picture and quick-phrase windows. The host-packet
// handlers hand it their list rows, list ends and dialog answers; each window registers with the
// control's window registry while it exists.
#pragma once

#include "controls/chat/command_windows.h"
#include "controls/chat/dialogs/room_list_dlgs.h"

#include <QPointer>
#include <string>
#include <string_view>

class CChatCtrl;
class CChatPagedListDlg;
class CChatUserInfoDlg;
class CChatWaitRosterDlg;
class CChatAudienceRosterDlg;
class CChatRoomInfoDlg;
class CChatRoomSearchDlg;
class CChatMyRoomDlg;
class CChatSearchMenu;
class CChatFindRoomDlg;
class CChatPictureSelectDlg;
class CChatPhraseDlg;

class CChatListWindows : public IChatCommandWindow {
public:
    explicit CChatListWindows(CChatCtrl& owner);
    ~CChatListWindows() override;

    // The room-list dialogs' pair, registered as ChatWindow::RoomLists: Destroy closes both.
    chat_request::CommandFields Fields() const override { return {}; }
    void Destroy() override;

    // What the toolbar's room-list command does in a room (chat kinds and room-list setting decide
    // between the waiting room's find-room command and one of the two dialogs).
    void OpenRoomLists();
    CChatRoomListDlg* WaitRoomListDialog() const { return waitRoomList_; }
    CChatRoomListDlg* RoomListDialog() const { return roomList_; }

    // Opened by the control's commands.
    void OpenRoomSearch(int pendingKind);
    void OpenPagedList(int infoSearchChoice);
    void OpenUserInfo();
    void OpenPictureSelect();
    void OpenPhrases();
    // The information-search menu's window, made and registered when missing.
    CChatSearchMenu& SearchMenu();
    // The find-room dialog of the find-room menu's commands 1822, 1825 and 1826.
    void OpenFindRoom(int mode);

    // The host's answers (the packet handlers' site).
    bool OfferListRow(int listKind, int listState, const std::string& record);
    void FinishOtherList(int listKind);
    bool ReleaseWaitingWindow();
    void ShowUserInformation(const std::string& record);
    // Entering or leaving a room: my room 3067 and the room-list dialogs go.
    void CloseRoomWindows();

private:
    CChatRoomListDlg* RoomListOfPending() const;

    CChatCtrl& owner_;
    QPointer<CChatRoomListDlg> waitRoomList_;
    QPointer<CChatRoomListDlg> roomList_;
};
