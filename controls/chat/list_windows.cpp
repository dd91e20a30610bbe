// list_windows.cpp: opening the chat's list windows and routing the host's list answers to them.
#include "controls/chat/list_windows.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/dialogs/help_dlgs.h"
#include "controls/chat/dialogs/list_texts.h"
#include "controls/chat/dialogs/paged_dlgs.h"
#include "controls/chat/dialogs/pick_dlgs.h"
#include "controls/chat/dialogs/room_list_dlgs.h"
#include "controls/chat/dialogs/roster_dlgs.h"
#include "controls/chat/dialogs/search_dlgs.h"
#include "listwnd/dialog_layout.h"

namespace {

// List kinds of the host's list records.
enum ListKind { kA = 2, kV = 3, kH = 4, kWR = 5, kCR = 6, kWE = 7, kSCAN = 8, kGR = 9 };
// The list state that marks a row's page as the last one; the paged lists get it as a yes or no.
constexpr int kLastPage = 2;

// The result is null both for an empty slot and for a window of another type, so callers need one
// test for both.
template <typename T> T* WindowOf(const CChatCtrl& owner, ChatWindow which) {
    return dynamic_cast<T*>(owner.CommandWindow(which));
}

// Makes the dialog, registers it and shows it.
template <typename T, typename... Args> T* Open(CChatCtrl& owner, ChatWindow which, Args&&... args) {
    // A window that is already open is returned as it is: the arguments are dropped and it is not
    // brought to the front. Callers that need a new mode or the focus must see to it themselves.
    if (T* open = WindowOf<T>(owner, which)) {
        return open;
    }
    auto* dialog = new T(owner, std::forward<Args>(args)...);
    // Registering comes before showing, so a lookup made while the window appears or takes the
    // focus already finds it.
    owner.SetCommandWindow(which, dialog);
    dialog->show();
    dialog->activateWindow();
    return dialog;
}

// The default stands for kWE. Any other number would also end up at the club users, so callers
// must sort out the four paged kinds first.
ChatWindow PagedWindowOf(int listKind) {
    switch (listKind) {
    case kA:
        return ChatWindow::UserList;
    case kV:
        return ChatWindow::ExpressionList;
    case kSCAN:
        return ChatWindow::Minutes;
    default:
        return ChatWindow::ClubUsers;
    }
}

} // namespace

CChatListWindows::CChatListWindows(CChatCtrl& owner) : owner_(owner) {}

// The pointers turn null by themselves when a dialog is destroyed elsewhere, and deleting null
// does nothing.
CChatListWindows::~CChatListWindows() {
    delete waitRoomList_.data();
    delete roomList_.data();
}

// Closes the two dialogs but keeps this object, so OpenRoomLists can make new ones later. Each
// slot is emptied before its dialog is hidden, so lookups stop finding it at once.
void CChatListWindows::Destroy() {
    for (QPointer<CChatRoomListDlg>* dialog : {&waitRoomList_, &roomList_}) {
        if (CChatRoomListDlg* open = dialog->data()) {
            *dialog = nullptr;
            open->hide();
            // The deletion waits for the event loop, because the call may come from one of the
            // dialog's own handlers.
            open->deleteLater();
        }
    }
}

void CChatListWindows::OpenRoomLists() {
    const int kind = owner_.GetChatKind();
    const int setting = owner_.RoomListSetting();
    // Chat kind 1 with any setting, and kinds 0 and 3 with setting 1, need no dialog: they send
    // the same waiting-room search as menu command 1827.
    if (kind == 1 || ((kind == 0 || kind == 3) && setting == 1)) {
        owner_.SetFindRoomChoice(6);
        owner_.PostCommand(ChatCommand::FindRoom);
        return;
    }
    // For example, kind 0 with setting 2 gets the rooms-only dialog, while kind 0 with setting 0,
    // or kind 2 with any setting, gets the one with the waiting room.
    const bool roomsOnly = (kind == 0 || kind == 3) && setting == 2;
    QPointer<CChatRoomListDlg>& slot = roomsOnly ? roomList_ : waitRoomList_;
    if (slot) {
        // An open dialog is emptied and used again, so rows of an earlier answer do not mix with
        // the new ones.
        slot->Reset();
        slot->show();
        slot->activateWindow();
    } else {
        slot = roomsOnly ? new CChatRoomListDlg(owner_) : new CChatWaitRoomListDlg(owner_);
        slot->show();
        slot->activateWindow();
    }
    // This object is registered instead of the dialog because both dialogs share one slot. It is
    // done on each call, since CloseRoomWindows clears the slot.
    owner_.SetCommandWindow(ChatWindow::RoomLists, this);
    // The pending kind is what later leads the host's rows to this dialog through
    // RoomListOfPending, so it must be set before the request below is posted.
    owner_.SetPendingKind(slot->PendingKind());
    slot->SetCount(0);
    owner_.PostCommand(33339);
}

// The result can be null even for 25 and 26, when that dialog has been closed since the request,
// so callers test it.
CChatRoomListDlg* CChatListWindows::RoomListOfPending() const {
    switch (owner_.PendingKind()) {
    case 25:
        return waitRoomList_;
    case 26:
        return roomList_;
    default:
        return nullptr;
    }
}

void CChatListWindows::OpenRoomSearch(int pendingKind) {
    using namespace chat_list_text;
    // Kinds 19 and 20 have their own captions and any other number gets the title search. The
    // caption counts only when the window is made; an open one keeps its own.
    const char* caption = pendingKind == 19   ? kPublicSearchCaption
                          : pendingKind == 20 ? kRangeSearchCaption
                                              : kTitleSearchCaption;
    Open<CChatRoomSearchDlg>(owner_, ChatWindow::RoomSearch, caption);
}

void CChatListWindows::OpenPagedList(int infoSearchChoice) {
    // The slot and the list mode are chosen together. The slots must agree with PagedWindowOf, or
    // incoming rows would look for their list in the wrong place.
    switch (infoSearchChoice) {
    case 2:
        Open<CChatPagedListDlg>(owner_, ChatWindow::UserList, CChatPagedListDlg::kUserList);
        return;
    case 7:
        Open<CChatPagedListDlg>(owner_, ChatWindow::ExpressionList, CChatPagedListDlg::kExpressions);
        return;
    case 8:
        Open<CChatPagedListDlg>(owner_, ChatWindow::Minutes, CChatPagedListDlg::kMinutes);
        return;
    case 9:
        Open<CChatPagedListDlg>(owner_, ChatWindow::ClubUsers, CChatPagedListDlg::kClubUsers);
        return;
    default:
        return;
    }
}

void CChatListWindows::OpenUserInfo() {
    Open<CChatUserInfoDlg>(owner_, ChatWindow::UserInfo);
}

void CChatListWindows::OpenPictureSelect() {
    // The pictures are loaded once, when the window is made; a second call while it is open does
    // nothing.
    if (!WindowOf<CChatPictureSelectDlg>(owner_, ChatWindow::PictureSelect)) {
        Open<CChatPictureSelectDlg>(owner_, ChatWindow::PictureSelect)->LoadPictures();
    }
}

void CChatListWindows::OpenPhrases() {
    Open<CChatPhraseDlg>(owner_, ChatWindow::Phrases);
}

// Makes the menu on first use, so the caller always gets a reference. It is registered but not
// shown here.
CChatSearchMenu& CChatListWindows::SearchMenu() {
    if (auto* menu = dynamic_cast<CChatSearchMenu*>(owner_.CommandWindow(ChatWindow::SearchMenu))) {
        return *menu;
    }
    auto* menu = new CChatSearchMenu(owner_);
    owner_.SetCommandWindow(ChatWindow::SearchMenu, menu);
    return *menu;
}

void CChatListWindows::OpenFindRoom(int mode) {
    // Open would return the existing dialog with its old mode, so an open one is switched and
    // activated here.
    if (auto* open = WindowOf<CChatFindRoomDlg>(owner_, ChatWindow::FindRoom)) {
        open->SetMode(mode);
        open->Activate();
        return;
    }
    Open<CChatFindRoomDlg>(owner_, ChatWindow::FindRoom, mode);
}

// Routes a row by its list kind and, for the room and roster kinds, by the pending request. True
// means a window here took the row; false means none did.
bool CChatListWindows::OfferListRow(int listKind, int listState, const std::string& record) {
    const int pending = owner_.PendingKind();
    switch (listKind) {
    case kH: {
        auto* help = WindowOf<CChatHelpDlg>(owner_, ChatWindow::Help);
        if (!help) {
            return false;
        }
        // State 1 collects lines and state 2 sets the description. In any other state the row is
        // dropped but still counts as taken.
        if (owner_.HelpState() == 1) {
            help->AddLine(record);
        } else if (owner_.HelpState() == 2) {
            help->SetDescription(record);
        }
        return true;
    }
    case kA:
    case kV:
    case kSCAN:
    case kWE: {
        auto* list = WindowOf<CChatPagedListDlg>(owner_, PagedWindowOf(listKind));
        if (!list) {
            return false;
        }
        list->ReceivePage(record, listState == kLastPage);
        return true;
    }
    case kWR:
        if (pending == 17 || pending == 18 || pending == 22) {
            // A roster comes as a single record, so it is filled and finished at once. Without
            // this test Open would return the roster already shown and Fill would run on it again.
            if (WindowOf<CChatWaitRosterDlg>(owner_, ChatWindow::WaitRoster)) {
                return false;
            }
            auto* roster = Open<CChatWaitRosterDlg>(owner_, ChatWindow::WaitRoster);
            roster->Fill(record);
            roster->Finish();
            return true;
        }
        if (pending == 25 && waitRoomList_) {
            waitRoomList_->AddWaitingUsers(record);
            return true;
        }
        return false;
    case kCR:
        if (pending == 17) {
            // The first row makes the window and later rows get the same one back, so each record
            // reaches the same dialog. Pending 18 works the same way with the my-room window.
            Open<CChatRoomInfoDlg>(owner_, ChatWindow::RoomInfo)->Fill(record);
            return true;
        }
        if (pending == 18) {
            Open<CChatMyRoomDlg>(owner_, ChatWindow::MyRooms)->Fill(record);
            return true;
        }
        if (pending >= 19 && pending <= 21) {
            // Unlike the two cases above, the search window is not made here: if the member has
            // closed it, the row is not taken.
            auto* search = WindowOf<CChatRoomSearchDlg>(owner_, ChatWindow::RoomSearch);
            if (search) {
                search->AddRoom(record, pending);
            }
            return search != nullptr;
        }
        if (CChatRoomListDlg* dialog = RoomListOfPending()) {
            dialog->AddRooms(record);
            return true;
        }
        return false;
    case kGR:
        if (pending == 23) {
            if (WindowOf<CChatAudienceRosterDlg>(owner_, ChatWindow::AudienceRoster)) {
                return false;
            }
            auto* roster = Open<CChatAudienceRosterDlg>(owner_, ChatWindow::AudienceRoster);
            roster->Fill(record);
            roster->Finish();
            return true;
        }
        // Audience rooms are added only for a member who is not in the audience, and only while
        // one of the room-list dialogs exists.
        if ((pending == 25 || pending == 26) && !owner_.IsAudience()) {
            CChatRoomListDlg* dialog = waitRoomList_ ? waitRoomList_.data() : roomList_.data();
            if (dialog) {
                dialog->AddAudienceRoom(record);
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

void CChatListWindows::FinishOtherList(int listKind) {
    if (listKind == kH) {
        // The state is cleared even when the help window is gone, so a later help row is not taken
        // for part of this answer.
        owner_.SetHelpState(0);
        if (auto* help = WindowOf<CChatHelpDlg>(owner_, ChatWindow::Help)) {
            help->EnableControls(true);
            help->Activate();
            listwnd::Item(help, 1)->setFocus();
        }
        return;
    }
    // These lists only need activating, as the last-page mark already came with their rows.
    if (listKind == kA || listKind == kV || listKind == kSCAN || listKind == kWE) {
        if (IChatCommandWindow* list = owner_.CommandWindow(PagedWindowOf(listKind))) {
            list->Activate();
        }
        return;
    }
    // Of the remaining kinds only kCR has closing work; the rosters were finished together with
    // their row.
    if (listKind != kCR) {
        return;
    }
    const int pending = owner_.PendingKind();
    if (CChatRoomListDlg* dialog = RoomListOfPending()) {
        dialog->FinishPage();
        // The setting is read again here. If it has changed from 2 since the dialog was opened,
        // the page is finished but no count is shown.
        if (dialog == roomList_ && owner_.RoomListSetting() == 2) {
            dialog->ShowRoomCount();
        }
    } else if (pending == 17) {
        if (auto* info = WindowOf<CChatRoomInfoDlg>(owner_, ChatWindow::RoomInfo)) {
            info->Finish();
        }
    } else if (pending >= 19 && pending <= 21) {
        if (auto* search = WindowOf<CChatRoomSearchDlg>(owner_, ChatWindow::RoomSearch)) {
            search->Finish();
        }
    }
}

bool CChatListWindows::ReleaseWaitingWindow() {
    const int pending = owner_.PendingKind();
    if (pending >= 19 && pending <= 21) {
        // The search window goes; the host's text is shown in its place.
        if (IChatCommandWindow* search = owner_.CommandWindow(ChatWindow::RoomSearch)) {
            // The slot is emptied before the window is destroyed, so no lookup can return a window
            // that is going away. The other closing paths for single windows keep this order.
            owner_.SetCommandWindow(ChatWindow::RoomSearch, nullptr);
            search->Destroy();
            return false;
        }
    }
    if (owner_.IsInRoom()) {
        if (CChatRoomListDlg* dialog = RoomListOfPending()) {
            const int kind = owner_.GetChatKind();
            if (kind == 0 || kind == 3) {
                // In chat kinds 0 and 3 the dialog stays open and its buttons work again, so the
                // member can go on from it. In other kinds both room-list dialogs are closed and
                // their slot is cleared.
                dialog->EnableButtons(true);
                dialog->activateWindow();
            } else {
                Destroy();
                owner_.SetCommandWindow(ChatWindow::RoomLists, nullptr);
            }
            return false;
        }
    }
    // Only a starting value: each case below either names a real window or returns before this is
    // used.
    ChatWindow list = ChatWindow::Count;
    switch (pending) {
    case 72:
        // The help request is over, so the state goes back to 0 even if the window has already
        // been closed.
        owner_.SetHelpState(0);
        list = ChatWindow::Help;
        break;
    case 53:
    case 54:
        list = ChatWindow::UserList;
        break;
    case 59:
        list = ChatWindow::ExpressionList;
        break;
    case 60:
        list = ChatWindow::Minutes;
        break;
    case 61:
        list = ChatWindow::ClubUsers;
        break;
    default:
        return false;
    }
    if (IChatCommandWindow* window = owner_.CommandWindow(list)) {
        owner_.SetCommandWindow(list, nullptr);
        window->Destroy();
    }
    return false;
}

void CChatListWindows::ShowUserInformation(const std::string& record) {
    auto* info = WindowOf<CChatUserInfoDlg>(owner_, ChatWindow::UserInfo);
    // An empty record means there is nothing to show: an open window is closed and none is made.
    if (record.empty()) {
        if (info) {
            owner_.SetCommandWindow(ChatWindow::UserInfo, nullptr);
            static_cast<IChatCommandWindow*>(info)->Destroy();
        }
        return;
    }
    if (!info) {
        info = Open<CChatUserInfoDlg>(owner_, ChatWindow::UserInfo);
    }
    info->Fill(record);
    // Open does not raise a window that already exists, so it is activated here, after it has the
    // new data.
    info->Activate();
}

void CChatListWindows::CloseRoomWindows() {
    if (IChatCommandWindow* mine = owner_.CommandWindow(ChatWindow::MyRooms)) {
        owner_.SetCommandWindow(ChatWindow::MyRooms, nullptr);
        mine->Destroy();
    }
    // The slot is cleared only if this object holds it. Destroy below runs in either case and
    // skips dialogs that are not open.
    if (owner_.CommandWindow(ChatWindow::RoomLists) == this) {
        owner_.SetCommandWindow(ChatWindow::RoomLists, nullptr);
    }
    Destroy();
}
