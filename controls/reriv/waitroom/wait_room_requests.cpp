// wait_room_requests.cpp: the lobby's one send routine, the chat-line sender and the request
// commands (join, invite, find, room list, search). Every typed field passes the request field
// check before it goes into a '|' record; a refused field sends nothing.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "platform/text/cp949.h"

#include <cstring>

namespace reriv {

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
    control_.FirePutSvcData(text, static_cast<LONG>(std::strlen(text) + 1));
    control_.FireSendMsg(1, static_cast<LONG>(WM_HOSTCOMMAND), static_cast<WPARAM>(letter), option, 0);
}

void CWaitRoomWnd::SendInputLine() {
    if (!handOver_.empty() && handOver_.front() == '/') {
        // Slash lines belong to the slash-command interpreter.
        return;
    }
    std::string line = handOver_;
    if (headerOn_) {
        line = header_ + line;
    }
    if (tailOn_) {
        line += tail_;
    }
    SendRequest(2, platform::TruncateDbcs(line, kLineLimit).c_str());
}

void CWaitRoomWnd::OnRequestCommand(UINT command) {
    std::string text;
    switch (command) {
    case LobbyCommand::Join:
        if (IsSafeRequestField(handOver_) && !handOver_.empty()) {
            tag_ = 11;
            text = "J|" + handOver_ + "|";
        }
        break;
    case LobbyCommand::Invite:
        if (IsSafeRequestField(handOver_) && !handOver_.empty()) {
            text = "I|" + handOver_ + "|";
        }
        break;
    case LobbyCommand::Find:
        text = FindRequest();
        CloseFindRoom();
        break;
    case LobbyCommand::RoomList:
        busy_ = true;
        session_.ResetRange();
        endOfRooms_ = false;
        SendFirstListRequest();
        ShowWaitNotice();
        return;
    case LobbyCommand::Search:
        text = SearchRequest();
        break;
    default:
        break;
    }
    if (!text.empty()) {
        busy_ = true;
        SendRequest(1, text.c_str());
    }
}

std::string CWaitRoomWnd::FindRequest() {
    const std::string typed = findRoom_ ? findRoom_->Text() : std::string();
    const bool usable = !typed.empty() && IsSafeRequestField(typed);
    switch (findKind_) {
    case 1:
        if (!usable) {
            return {};
        }
        lastLookup_ = typed;
        tag_ = 13;
        return "W|" + typed + "|";
    case 2:
        lastLookup_ = memberId_;
        tag_ = 14;
        return "W|MY|";
    case 3:
        tag_ = 15;
        return "W|O|";
    case 4:
        if (!usable) {
            return {};
        }
        tag_ = 16;
        return "W|" + typed + "|";
    case 6:
        lastLookup_ = memberId_;
        tag_ = 18;
        return "W|0|";
    default:
        return {};
    }
}

std::string CWaitRoomWnd::SearchRequest() {
    switch (searchKind_) {
    case 2:
        tag_ = 36;
        return "A|";
    case 4:
        if (handOver_.empty() || !IsSafeRequestField(handOver_)) {
            return {};
        }
        tag_ = 55;
        return "PF|" + handOver_ + "|";
    case 5:
        tag_ = 38;
        return "USE|";
    case 6:
        tag_ = 39;
        return "MAIL|";
    case 7:
        tag_ = 40;
        return "V|";
    default:
        // Kinds 1 and 3 take the search dialog's text, which that dialog supplies.
        return {};
    }
}

} // namespace reriv
