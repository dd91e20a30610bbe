// lobby_requests.h: the '|' requests the lobby window's commands build from what a dialog or menu
// left for them: the find kinds, the search kinds, the command menu's codes and the game request,
// each with the request tag its answer is routed by. Every typed field passes the request field
// check; a refused or missing field builds nothing. Widget-free; texts are CP949.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reriv {

struct LobbyRequest {
    std::string text;
    int tag = 1;
    // The lobby stays busy until the answer has come.
    bool busy = true;
};

// Find kinds: 1 a member's room (typed ID), 2 the own room, 3 the open rooms, 4 rooms by number
// or range (typed), 6 the waiting room.
std::optional<LobbyRequest> FindRoomRequest(int kind, std::string_view typed);

// Search kinds: 1 nickname (typed), 2 all users, 3 one current user (typed), 4 a profile (typed
// ID), 5 usage time, 6 mail check, 7 expression commands.
std::optional<LobbyRequest> SearchRequest(int kind, std::string_view typed);

// What the command menu's dialogs leave: the two radio choices and one or two typed texts.
struct CommandFields {
    int action = 0;
    int direction = 0;
    std::string text;
    std::string text2;
};
// Codes 1 nickname, 3 message refusal, 4 invitation permission, 5 whisper, 6 echo, 7 expression,
// 8 room state; code 11 (saving the chat) sends nothing and builds nothing here.
std::optional<LobbyRequest> CommandMenuRequest(int code, const CommandFields& fields);

// What the game request dialog leaves: kinds 0 and 1 go as their number, kind 2 as the handicap
// text; stone choice 0 goes as "2", 1 as "1".
struct GameRequestFields {
    std::string opponent;
    std::string timeLimit;
    std::string byoyomi;
    int gameKind = 0;
    std::string handicap;
    int stoneChoice = 0;
};
std::optional<LobbyRequest> GameRequest(const GameRequestFields& fields);

} // namespace reriv
