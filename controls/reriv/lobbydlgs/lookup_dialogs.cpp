// lookup_dialogs.cpp: the lobby's lookup, search and settings dialogs made, fed and closed.
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"

#include "controls/reriv/lobbydlgs/lookup_dlgs.h"
#include "controls/reriv/lobbydlgs/lookup_lists.h"
#include "controls/reriv/lobbydlgs/pick_dlgs.h"
#include "controls/reriv/lobbydlgs/room_list_dlg.h"
#include "controls/reriv/lobbydlgs/search_dlgs.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include <QPushButton>

namespace reriv {

namespace {

// Owns the lobby's secondary windows, each through one pointer that is null while its window does
// not exist. The open and show methods create a window only when its pointer is null, room records
// go to the window that the request tag selects, and closing ends in Destroy, which deletes at
// once and clears the pointer. Because deletion is immediate, a close method must not run from
// inside a handler of the window it closes. The methods that close the active window act on one
// window at most.
template <typename T> void Destroy(T*& window) {
    delete window;
    window = nullptr;
}

// Tells whether a window was deleted, so a chain of these calls joined by || stops at the first
// hit. A null pointer or an inactive window counts as a miss.
template <typename T> bool DestroyIfActive(T*& window) {
    if (window && window->isActiveWindow()) {
        Destroy(window);
        return true;
    }
    return false;
}

} // namespace

CLookupDialogs::CLookupDialogs(CWaitRoomWnd& lobby) : lobby_(lobby) {}

CLookupDialogs::~CLookupDialogs() {
    CloseAll();
}

void CLookupDialogs::CloseAll() {
    Destroy(roomList_);
    Destroy(waitRoomList_);
    Destroy(roster_);
    Destroy(roomInfo_);
    Destroy(myRoom_);
    Destroy(roomSearch_);
    Destroy(searchMenu_);
    Destroy(userList_);
    Destroy(expressions_);
    Destroy(profile_);
    Destroy(picture_);
    Destroy(phrases_);
}

// Room list dialogs.

void CLookupDialogs::OpenRoomList(int listDestination) {
    const bool ranges = listDestination == 2;
    // A reference to the member pointer, so the dialog created below is stored in the object
    // itself.
    CRoomListDlg*& dialog = ranges ? roomList_ : waitRoomList_;
    if (dialog) {
        dialog->Activate();
        dialog->ClearLists();
    } else {
        dialog = new CRoomListDlg(lobby_, ranges ? CRoomListDlg::kRoomList : CRoomListDlg::kWaitRoomList);
        dialog->show();
    }
    dialog->SetHeaderCount(0);
    lobby_.SetRequestTag(dialog->Template().requestTag);
}

CRoomListDlg* CLookupDialogs::RoomListFor(int tag) const {
    return tag == 20 ? roomList_ : tag == 19 ? waitRoomList_ : nullptr;
}

void CLookupDialogs::NextRoomList() {
    if (CRoomListDlg* dialog = waitRoomList_ ? waitRoomList_ : roomList_) {
        dialog->OnNextList();
    }
}

void CLookupDialogs::CloseRoomLists(bool inRoom) {
    // Outside a room the waiting-room list stays open and only roomList_ goes.
    if (inRoom) {
        Destroy(waitRoomList_);
    }
    Destroy(roomList_);
}

// Lookups.

void CLookupDialogs::ShowRoster(std::string_view members) {
    // Further records are ignored while the roster is open, so it keeps its first contents.
    if (roster_) {
        return;
    }
    roster_ = new CWaitRosterDlg(lobby_);
    roster_->show();
    roster_->Fill(members);
    roster_->SelectOwnRow();
}

// Tags 13 and 14 open and fill their dialog on the first record; later records are dropped while
// it exists. Tags 15 and 16 hand each record to the search dialog, which OpenRoomSearch must have
// made before.
void CLookupDialogs::ShowRoom(int tag, std::string_view record) {
    switch (tag) {
    case 13:
        if (!roomInfo_) {
            roomInfo_ = new CRoomInfoDlg(lobby_);
            roomInfo_->show();
            roomInfo_->Fill(record);
        }
        break;
    case 14:
        if (!myRoom_) {
            myRoom_ = new CMyRoomDlg(lobby_);
            myRoom_->show();
            myRoom_->Fill(record);
            myRoom_->PlaceOverOutput();
        }
        break;
    case 15:
    case 16:
        if (roomSearch_) {
            roomSearch_->AddRoom(record, tag == 16);
        }
        break;
    default:
        break;
    }
}

void CLookupDialogs::FinishRooms(int tag) {
    if (tag == 13 && roomInfo_) {
        roomInfo_->EnableButtons(true);
        roomInfo_->SelectOwnRow();
        roomInfo_->Activate();
        roomInfo_->OkButton()->setFocus();
    } else if ((tag == 15 || tag == 16) && roomSearch_) {
        roomSearch_->EnableButtons(true);
        roomSearch_->Rooms()->setFocus();
    }
}

bool CLookupDialogs::OpenRoomSearch(const char* title) {
    if (roomSearch_) {
        return false;
    }
    roomSearch_ = new CRoomSearchDlg(lobby_, title);
    roomSearch_->show();
    return true;
}

// The first matching branch wins. For a room list the tag is changed through the reference to 21,
// which RoomListFor maps to no dialog, so an answer arriving with 21 finds no list. Outside a
// room, tags 19 and 20 pass through unchanged.
void CLookupDialogs::OnDialogAnswer(int& tag, bool inRoom) {
    if ((tag == 15 || tag == 16) && roomSearch_) {
        Destroy(roomSearch_);
    } else if (CRoomListDlg* dialog = inRoom ? RoomListFor(tag) : nullptr) {
        tag = 21;
        dialog->EnableButtons(true);
    } else if ((tag == 35 || tag == 36) && userList_) {
        Destroy(userList_);
    } else if (tag == 40 && expressions_) {
        Destroy(expressions_);
    }
}

void CLookupDialogs::CloseActiveLookup() {
    static_cast<void>(DestroyIfActive(roster_) || DestroyIfActive(myRoom_) || DestroyIfActive(roomInfo_) ||
                      DestroyIfActive(roomSearch_));
}

void CLookupDialogs::CloseJoinedLookups() {
    Destroy(roomInfo_);
    Destroy(roomSearch_);
}

void CLookupDialogs::CloseMyRoom() {
    Destroy(myRoom_);
}

// Search.

void CLookupDialogs::OnSearchMenu(int command) {
    if (!searchMenu_) {
        searchMenu_ = new CSearchMenuWnd(lobby_);
    }
    searchMenu_->DoCommand(command);
}

void CLookupDialogs::CloseSearchMenu() {
    Destroy(searchMenu_);
}

void CLookupDialogs::OpenPagedList(int searchKind) {
    // Any kind other than 2 selects the expression list.
    CPagedListDlg*& dialog = searchKind == 2 ? userList_ : expressions_;
    if (dialog) {
        return;
    }
    if (searchKind == 2) {
        dialog = new CUserListDlg(lobby_);
    } else {
        dialog = new CExpressionListDlg(lobby_);
    }
    dialog->show();
    dialog->CancelButton()->setEnabled(false);
}

void CLookupDialogs::OpenProfile() {
    if (!profile_) {
        profile_ = new CProfileDlg(lobby_);
        profile_->show();
    }
}

void CLookupDialogs::FillProfile(std::string_view profile) {
    if (profile_) {
        profile_->Fill(profile);
        profile_->Activate();
    }
}

void CLookupDialogs::CloseProfile() {
    Destroy(profile_);
}

void CLookupDialogs::CancelPagedList(int searchKind) {
    // A stop request goes out only for a list that is still unfinished, with the tag set
    // beforehand: kind 2 sends "A|S|" under 54, kind 7 sends "V|S|" under 56. Busy is cleared
    // whether or not one was sent.
    if (searchKind == 2 && userList_ && !userList_->IsFinal()) {
        lobby_.SetRequestTag(54);
        lobby_.SendRequest(1, "A|S|");
    } else if (searchKind == 7 && expressions_ && !expressions_->IsFinal()) {
        lobby_.SetRequestTag(56);
        lobby_.SendRequest(1, "V|S|");
    }
    lobby_.SetBusy(false);
    // This goes by the active window, not by searchKind, and can also close the profile.
    CloseActiveListDialog();
}

void CLookupDialogs::CloseActiveListDialog() {
    static_cast<void>(DestroyIfActive(userList_) || DestroyIfActive(profile_) ||
                      DestroyIfActive(expressions_));
}

bool CLookupDialogs::ForwardPagedList() const {
    // One dialog is enough: the user list is preferred, and the expression list is raised only
    // without it.
    for (CPagedListDlg* dialog : {userList_, expressions_}) {
        if (dialog) {
            dialog->Activate();
            return true;
        }
    }
    return false;
}

// Settings.

void CLookupDialogs::OpenSettingsDialog(int code) {
    if (code == 1 && !picture_) {
        picture_ = new CPictureSelectDlg(lobby_);
        picture_->show();
        picture_->LoadPictures();
    } else if (code == 3 && !phrases_) {
        phrases_ = new CPhraseEditDlg(lobby_);
        phrases_->show();
    }
}

void CLookupDialogs::ApplyPictureOrPhrases(int code) {
    if ((code == 1 || code == 2) && picture_) {
        // The choice must be read before CloseActivePick, which may delete the dialog. It is
        // handed over even when the dialog is inactive, but the dialog then stays open.
        lobby_.OnPictureChosen(picture_->SelectedIndex());
    } else if (code == 3 && phrases_) {
        lobby_.OnPhrasesEdited(phrases_->Phrases());
    }
    CloseActivePick();
}

void CLookupDialogs::CloseActivePick() {
    if (picture_ && picture_->isActiveWindow()) {
        // The pictures are released while the dialog still exists; after Destroy picture_ is null.
        picture_->FreePictures();
        Destroy(picture_);
    } else {
        DestroyIfActive(phrases_);
    }
}

} // namespace reriv
