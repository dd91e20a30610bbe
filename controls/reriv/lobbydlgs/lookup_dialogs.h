// lookup_dialogs.h: CLookupDialogs, the Go lobby's keeper of its room list, lookup, search, paged
// list, profile, picture and phrase dialogs: at most one of each kind, made on demand, handed the
// host's records that the request tag routes to them, and destroyed by the close commands. The
// lobby window holds one and calls it from its intake and its commands. User-interface thread only.
#pragma once

#include <string_view>

namespace reriv {

class CWaitRoomWnd;
class CRoomListDlg;
class CWaitRosterDlg;
class CRoomInfoDlg;
class CMyRoomDlg;
class CRoomSearchDlg;
class CSearchMenuWnd;
class CPagedListDlg;
class CProfileDlg;
class CPictureSelectDlg;
class CPhraseEditDlg;

class CLookupDialogs {
public:
    explicit CLookupDialogs(CWaitRoomWnd& lobby);
    ~CLookupDialogs();
    // Every dialog and window destroyed (the lobby's end).
    void CloseAll();
    CLookupDialogs(const CLookupDialogs&) = delete;
    CLookupDialogs& operator=(const CLookupDialogs&) = delete;

    // Room list dialogs: the one for list destination 2 (3141) or 0 (3131), opened or cleared, its
    // header at 0 and the request tag pointed at it (20 or 19).
    void OpenRoomList(int listDestination);
    // The dialog a room list with tag 20 (3141) or 19 (3131) goes to, when open.
    CRoomListDlg* RoomListFor(int tag) const;
    // Scrolling past a dialog's last room: the next range of the open dialog (3131 first).
    void NextRoomList();
    // 33382; 3131 only while the member is in a room.
    void CloseRoomLists(bool inRoom);

    // Lookups. A waiting-room record with tag 13, 14 or 18 opens the roster (none when one is open).
    void ShowRoster(std::string_view members);
    // A room record with tag 13, 14, 15 or 16.
    void ShowRoom(int tag, std::string_view record);
    // The end of a room list with tag 13, 15 or 16.
    void FinishRooms(int tag);
    // Find kinds 3 and 4 make the room search first; false when one is open already.
    bool OpenRoomSearch(const char* title);
    // A dialog record answers the request of tag: the dialog that waited for a list is dealt with
    // (the room search closed, a room list dialog's buttons enabled and the tag made 21, a paged
    // list closed).
    void OnDialogAnswer(int& tag, bool inRoom);
    // 33396: the active one of 3551, 3565, 3541 and 3561.
    void CloseActiveLookup();
    // 33413: 3541 and 3561.
    void CloseJoinedLookups();
    // A face change closes the own room.
    void CloseMyRoom();

    // Search.
    void OnSearchMenu(int command);
    // 33386.
    void CloseSearchMenu();
    // Search kinds 2 and 7: the paged dialog opened when not open yet, its Cancel disabled.
    void OpenPagedList(int searchKind);
    CPagedListDlg* UserList() const { return userList_; }
    CPagedListDlg* ExpressionList() const { return expressions_; }
    void OpenProfile();
    // A profile answer (tag 55): text is the profile, or "" when the host found none.
    void FillProfile(std::string_view profile);
    void CloseProfile();
    // 33393: the stop request of an unfinished list, then the active paged dialog closed.
    void CancelPagedList(int searchKind);
    // 33394: the active one of 3522, 3526 and 3534.
    void CloseActiveListDialog();
    // A paged dialog brought forward (a click on the lobby's lists waits for it); false when none.
    bool ForwardPagedList() const;

    // Settings codes 1 (picture) and 3 (phrases).
    void OpenSettingsDialog(int code);
    // 33391 with the settings code.
    void ApplyPictureOrPhrases(int code);
    // 33392: the active one of 3571 and 3501.
    void CloseActivePick();

    CRoomListDlg* RoomListDialog() const { return roomList_; }
    CRoomListDlg* WaitRoomListDialog() const { return waitRoomList_; }
    CWaitRosterDlg* Roster() const { return roster_; }
    CRoomInfoDlg* RoomInfo() const { return roomInfo_; }
    CMyRoomDlg* MyRoom() const { return myRoom_; }
    CRoomSearchDlg* RoomSearch() const { return roomSearch_; }
    CSearchMenuWnd* SearchMenu() const { return searchMenu_; }
    CProfileDlg* Profile() const { return profile_; }
    CPictureSelectDlg* PictureDialog() const { return picture_; }
    CPhraseEditDlg* PhraseEditor() const { return phrases_; }

private:
    CWaitRoomWnd& lobby_;
    CRoomListDlg* roomList_ = nullptr;
    CRoomListDlg* waitRoomList_ = nullptr;
    CWaitRosterDlg* roster_ = nullptr;
    CRoomInfoDlg* roomInfo_ = nullptr;
    CMyRoomDlg* myRoom_ = nullptr;
    CRoomSearchDlg* roomSearch_ = nullptr;
    CSearchMenuWnd* searchMenu_ = nullptr;
    CPagedListDlg* userList_ = nullptr;
    CPagedListDlg* expressions_ = nullptr;
    CProfileDlg* profile_ = nullptr;
    CPictureSelectDlg* picture_ = nullptr;
    CPhraseEditDlg* phrases_ = nullptr;
};

} // namespace reriv
