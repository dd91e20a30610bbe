// slash_command.cpp: the slash steps carried out on the lobby.
#include "controls/reriv/waitroom/slash_command.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"

#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbychat/slash_words.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/command_wnd.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/prompt/prompt.h"

namespace reriv {

// Turns a typed slash line, or a member command from a menu, into requests and posted commands of
// the lobby. Interpret parses the line into a SlashStep and Carry acts on it, while
// SendUserRequest and SendEmote can also be called directly. The class holds nothing but the lobby
// reference, so tags, kinds and the busy flag are set in the lobby, and before the request or
// command goes out, because whoever handles the answer reads them there. A null line does nothing.
void CLobbySlashCommand::Interpret(const char* line) {
    if (line == nullptr) {
        return;
    }
    Carry(InterpretSlash(line));
}

void CLobbySlashCommand::Carry(const SlashStep& step) {
    switch (step.action) {
    case SlashAction::ChatText:
        lobby_.SendRequest(2, step.text.c_str());
        break;
    case SlashAction::Quit:
        lobby_.SetBusy(true);
        lobby_.SendRequest(2, step.text.c_str());
        break;
    case SlashAction::Nickname:
    case SlashAction::Request:
    case SlashAction::RoomSearch:
        // The three actions differ only in this preparation and then share the send. The room
        // search dialog is opened before the request leaves, so it is there when the rooms arrive.
        if (step.action == SlashAction::Nickname) {
            // The lobby adopts the pending nickname when the host confirms it.
            lobby_.SetHandOver(step.argument);
        } else if (step.action == SlashAction::RoomSearch) {
            // The rooms found go to the room search dialog.
            lobby_.Lookups()->OpenRoomSearch(step.argument.c_str());
        }
        lobby_.SetRequestTag(step.number);
        lobby_.SetBusy(true);
        lobby_.SendRequest(1, step.text.c_str());
        break;
    case SlashAction::UserRequest:
        SendUserRequest(step.number, step.argument.c_str());
        break;
    case SlashAction::PostSearch:
        lobby_.SetSearchKind(step.number);
        lobby_.PostMessage(WM_COMMAND, LobbyCommand::Search);
        break;
    case SlashAction::PostFind:
        lobby_.SetFindKind(step.number);
        lobby_.PostMessage(WM_COMMAND, LobbyCommand::Find);
        break;
    case SlashAction::ToolbarButton:
        if (CWaitRoomToolBar* toolbar = lobby_.ToolBar()) {
            // The button after kFirstCommand is the one that takes the typed argument; the others
            // are handled as a plain press.
            if (step.number == static_cast<int>(CWaitRoomToolBar::kFirstCommand) + 1) {
                toolbar->OpenGameRequest(step.argument);
            } else {
                toolbar->OnButton(static_cast<unsigned>(step.number));
            }
        }
        break;
    case SlashAction::Talk:
        lobby_.SendRequest(13, "");
        break;
    case SlashAction::Refused:
        platform::MessageBox(&lobby_, reriv_text::kBadCharacters, "", platform::MB_ICONEXCLAMATION);
        break;
    case SlashAction::SearchCommand:
        lobby_.Lookups()->OnSearchMenu(step.number);
        break;
    case SlashAction::CommandPage: {
        CLobbyCommandWnd& commands = lobby_.CommandWnd();
        // The menu command runs first, so that Preset works on the page just chosen.
        commands.OnMenuCommand(step.number);
        commands.Preset(step.number, step.argument);
        break;
    }
    case SlashAction::None:
        break;
    }
}

// Null text counts as an empty field. A field that fails the check, or a selector that builds no
// request, returns before the busy flag is set, so the lobby is not left waiting for an answer.
// Selector 73 goes out as a memo event and sets neither tag nor busy flag.
void CLobbySlashCommand::SendUserRequest(int selector, const char* text) {
    const std::string field = text ? text : "";
    if (!IsSafeRequestField(field)) {
        return;
    }
    if (selector == 73) {
        lobby_.DoMemo(field);
        return;
    }
    MemberRequest request;
    if (!BuildMemberRequest(selector, field, request)) {
        return;
    }
    // A tag of 0 means the request has none of its own, and the lobby's current tag stays.
    if (request.tag != 0) {
        lobby_.SetRequestTag(request.tag);
    }
    if (selector == 37) {
        lobby_.Lookups()->OpenProfile();
    }
    lobby_.SetBusy(true);
    lobby_.SendRequest(1, request.text.c_str());
}

void CLobbySlashCommand::SendEmote(const std::string& ownName, const std::string& target, int command) {
    const std::string line = EmoteLine(ownName, target, command);
    // An empty result means there is no line to say, and nothing is sent.
    if (!line.empty()) {
        lobby_.SendRequest(2, line.c_str());
    }
}

} // namespace reriv
