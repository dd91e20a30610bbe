// wait_room_requests.cpp: the lobby's one send routine, the chat-line sender and the request
// commands (game request, join, invite, find, room list, command menu, search, settings,
// picture and phrases). Every typed field passes the request field
// check before it goes into a '|' record; a refused field sends nothing.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "chatcommon/text_fields.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/lobbydlgs/lookup_dlgs.h"
#include "controls/reriv/lobbydlgs/lookup_texts.h"
#include "controls/reriv/lobbydlgs/search_dlgs.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/help_invite_dlgs.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/lobby_requests.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/slash_command.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "platform/text/cp949.h"

#include <cstring>

namespace reriv {

// Maps the request kind to a command letter, then fires two events in a fixed order: first the
// text, then the message that refers to it. Kinds 12 and 13 fire a message of their own and ignore
// the text, but a null text still stops them. Unknown kinds send nothing.
void CWaitRoomWnd::SendRequest(int kind, const char* text) {
    if (text == nullptr) {
        return;
    }
    char letter = 0;
    LPARAM option = 0;
    switch (kind) {
    case 1:
        letter = 'U';
        break;
    case 2:
        letter = 'V';
        break;
    case 6:
        letter = 'R';
        // Kinds 6 and 9 mark the lobby busy before the events fire, so code run from those events
        // already sees it.
        busy_ = true;
        break;
    case 8:
        letter = 'K';
        option = 1;
        break;
    case 9:
        letter = 'J';
        option = 1;
        busy_ = true;
        break;
    case 12:
        control_.FireSendMsg(6, static_cast<LONG>(WM_MEMOCOMMAND), 0x8000, 0, 0);
        return;
    case 13:
        control_.FireSendMsg(2, static_cast<LONG>(WM_ONETOONETALK), 0, 0, 0);
        return;
    default:
        return;
    }
    // The length includes the terminating null: "Q|" is sent as 3 bytes.
    control_.FirePutSvcData(text, static_cast<LONG>(std::strlen(text) + 1));
    control_.FireSendMsg(1, static_cast<LONG>(WM_HOSTCOMMAND), static_cast<WPARAM>(letter), option, 0);
}

void CWaitRoomWnd::SendInputLine() {
    // A line starting with '/' goes to the command interpreter as typed, without header or tail.
    if (!handOver_.empty() && handOver_.front() == '/') {
        CLobbySlashCommand(this).Interpret(handOver_.c_str());
        return;
    }
    std::string line = handOver_;
    if (headerOn_) {
        line = header_ + line;
    }
    if (tailOn_) {
        line += tail_;
    }
    // The limit applies to the whole line with header and tail, so an overlong line loses its end,
    // the tail first.
    SendRequest(2, platform::TruncateDbcs(line, kLineLimit).c_str());
}

// Each case either fills request or leaves it empty, and the common end sends it. An empty request
// leaves that final step without effect on tag_ and busy_, but the dialogs a case closes are
// closed all the same. RoomList sends its own request and returns early.
void CWaitRoomWnd::OnRequestCommand(UINT command) {
    std::optional<LobbyRequest> request;
    switch (command) {
    case LobbyCommand::GameRequest:
        request = GameRequest(gameRequest_);
        if (toolbar_) {
            toolbar_->CloseGameRequest();
        }
        break;
    case LobbyCommand::Join:
        // The open room search is confirmed before handOver_ is read, so the record uses the value
        // as it stands after OnOK. With "12" in handOver_ the record is "J|12|" with tag 11.
        if (tag_ == 52 && lookups_->RoomSearch()) {
            lookups_->RoomSearch()->OnOK();
        }
        if (IsSafeRequestField(handOver_) && !handOver_.empty()) {
            request = LobbyRequest{"J|" + handOver_ + "|", 11};
        }
        break;
    case LobbyCommand::Invite: {
        // The dialog's ID, or the one a member list or slash command left in the hand-over buffer.
        const std::string id = inviteDlg_ ? inviteDlg_->Id() : handOver_;
        if (IsSafeRequestField(id) && !id.empty()) {
            // Passing the current tag_ means the common end leaves the tag unchanged for an
            // invitation.
            request = LobbyRequest{"I|" + id + "|", tag_};
        }
        if (inviteDlg_) {
            CloseInvite();
        }
        break;
    }
    case LobbyCommand::Find: {
        // The text is copied because CloseFindRoom runs before the request is sent. Without an
        // open dialog it is empty, and FindRoomRequest decides what that means for the kind.
        const std::string typed = FindRoom() ? FindRoom()->Text() : std::string();
        request = FindRoomRequest(findKind_, typed);
        // The room search shows the rooms; one already open takes no second search.
        if (request && (findKind_ == 3 || findKind_ == 4) &&
            !lookups_->OpenRoomSearch(findKind_ == 3 ? reriv_lookup_text::kOpenRoomsTitle
                                                     : reriv_text::kRoomSearchTitle)) {
            request.reset();
        }
        if (request && (findKind_ == 1 || findKind_ == 2 || findKind_ == 6)) {
            // Kind 1 looks up the typed text, while kinds 2 and 6 remember memberId_ instead.
            lastLookup_ = findKind_ == 1 ? typed : memberId_;
        }
        CloseFindRoom();
        break;
    }
    case LobbyCommand::RoomList:
        busy_ = true;
        // The range and the end mark are reset before the first request, so the listing starts
        // over rather than continuing from an earlier one.
        session_.ResetRange();
        endOfRooms_ = false;
        SendFirstListRequest();
        ShowWaitNotice();
        return;
    case LobbyCommand::CommandMenu:
        request = CommandMenuRequest(pendingCommand_, commandFields_);
        if (request && pendingCommand_ == 1) {
            SetHandOver(commandFields_.text);
        }
        // Saving the chat doesn't depend on whether a request was built.
        if (pendingCommand_ == 11) {
            SaveChat(commandFields_);
        }
        if (commandWnd_) {
            CloseCommandWnd();
        }
        break;
    case LobbyCommand::Search:
        // A profile asked from a member list carries its ID in the hand-over buffer.
        request =
            SearchRequest(searchKind_, searchKind_ == 4 && !lookups_->SearchMenu() ? handOver_ : searchText_);
        // Cleared once the request holds its text, so a later search can't pick up the old words.
        searchText_.clear();
        if (request && (searchKind_ == 2 || searchKind_ == 7)) {
            // The list window is opened before the common end sends the request, so it is there
            // when the rows arrive.
            lookups_->OpenPagedList(searchKind_);
            ShowWaitNotice();
        } else if (request && searchKind_ == 4) {
            lookups_->OpenProfile();
        }
        lookups_->CloseSearchMenu();
        break;
    default:
        break;
    }
    if (request) {
        // Both are set before sending, so anything run from the fired events sees the state of the
        // new request.
        tag_ = request->tag;
        busy_ = request->busy;
        SendRequest(1, request->text.c_str());
    }
    // The dialog or menu window that posted the command is closed with it.
    OnCloseCommand();
}

void CWaitRoomWnd::OnSettingsCommand() {
    switch (pendingSettings_) {
    case 1:
    case 3:
        lookups_->OpenSettingsDialog(pendingSettings_);
        break;
    case 6:
        // An empty or refused header only switches the flag off; header_ keeps its former text,
        // which SendInputLine then ignores. The tail works the same way.
        headerOn_ = !settings_.header.empty() && IsSafeRequestField(settings_.header);
        if (headerOn_) {
            header_ = settings_.header;
        }
        tailOn_ = !settings_.tail.empty() && IsSafeRequestField(settings_.tail);
        if (tailOn_) {
            tail_ = settings_.tail;
        }
        break;
    case 7:
        // The range changes only if the destination isn't 1 and the field is non-empty and all
        // digits; otherwise the former range stays. The destination is stored in either case.
        if (listDestination_ != 1 && chatcommon::IsAllDigits(settings_.range) && !settings_.range.empty()) {
            session_.SetRange(settings_.range);
            session_.WriteInfo("RANGE", settings_.range);
            session_.UpdateRangeEnd();
        }
        session_.WriteInfo("CONFIGDEST", std::to_string(listDestination_));
        // In a room the new values are only stored. Outside one, the lobby is rebuilt and the room
        // list fetched again from the start.
        if (inRoom_) {
            break;
        }
        RebuildLobbyFace();
        session_.ResetRange();
        endOfRooms_ = false;
        busy_ = true;
        SendFirstListRequest();
        break;
    default:
        break;
    }
    if (settingsWnd_) {
        CloseSettingsWnd();
    }
    OnCloseCommand();
}

void CWaitRoomWnd::OnPictureChosen(int index) {
    // The valid indexes 0 to 19 map to the letters 'A' to 'T'; index 3 gives 'D' and sends
    // "PP|D|". Anything else is ignored, leaving userType_ unchanged.
    if (index < 0 || index > 19) {
        return;
    }
    userType_ = std::string(1, static_cast<char>('A' + index));
    tag_ = 58;
    SendRequest(8, ("PP|" + userType_ + "|").c_str());
}

void CWaitRoomWnd::OnPhrasesEdited(const std::array<std::string, 10>& phrases) {
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        phrases_[i] = phrases[i];
        // Stored keys count from 1 while the array counts from 0, so phrases_[0] goes under
        // ValueKey(1) and phrases_[9] under ValueKey(10).
        session_.WriteVocabulary(CChatSession::ValueKey(static_cast<int>(i) + 1), phrases[i]);
    }
}

void CWaitRoomWnd::OnCloseCommand() {
    // Outside a room the focus stays where it is.
    if (inRoom_) {
        FocusInputLine();
    }
}

} // namespace reriv
