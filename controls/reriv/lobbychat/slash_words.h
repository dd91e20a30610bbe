// slash_words.h: what a typed slash line ("/w my", "/n kim", "/t k 1234") asks of the Go lobby,
// decided from the line alone: a request with its tag, a member request by selector, a selector
// and a posted lobby command, a dialog or menu page to open, a tool bar button, or the line passed
// on as chat text. Also the member requests the lobby's menus send and the emote lines. Arguments
// are cut on whole CP949 characters; an argument that would break a '|' request refuses the
// line. Widget-free; texts are CP949.
#pragma once

#include <string>
#include <string_view>

namespace reriv {

// Word n of text (word 0 is the command), words separated by runs of blanks, commas and slashes;
// false (out empty) when there is no such word.
bool GetArgument(std::string_view text, int n, std::string& out);
// Where word n lies in text; false when there is no such word.
bool WordSpan(std::string_view text, int n, std::size_t& at, std::size_t& length);

enum class SlashAction {
    None,          // nothing happens
    ChatText,      // text goes as chat text; the busy flag is untouched
    Quit,          // the busy flag is set, then text goes as chat text
    Request,       // text is sent as a host command with tag number; the lobby is busy
    Nickname,      // as Request; argument (the new nickname) waits in the hand-over buffer
    RoomSearch,    // unless the room-search dialog is open: it opens titled argument, text is sent
    UserRequest,   // the member request of selector number with argument
    PostSearch,    // search kind number, then the lobby's search command
    PostFind,      // find-room kind number, then the lobby's find command
    CommandPage,   // the command menu window opens page number (preset or expression argument)
    SearchCommand, // the search menu window runs its command number
    ToolbarButton, // the tool bar's button number acts (game request preset with argument)
    Talk,          // the main client opens its one-to-one talk window
    Refused,       // an argument holds '|' or a control byte: the member is told, nothing is sent
};

struct SlashStep {
    SlashAction action = SlashAction::None;
    std::string text;
    int number = 0;
    std::string argument;
};

// The step of a typed line that begins with '/'.
SlashStep InterpretSlash(std::string_view line);

// The line with the keyword of a "/t k keyword" line (the room's password) replaced by one '*'
// per byte; any other line unchanged.
std::string MaskRoomKeyword(std::string_view line);

// A member request: the record and its tag (0 leaves the lobby's tag as it is). Selectors 12
// invite, 24/25 invitations allowed or not, 26/27 whisper on or off, 28/29 echo on or off, 35
// nickname search, 37 profile. Nothing for other selectors (73, the memo, is an event).
struct MemberRequest {
    std::string text;
    int tag = 0;
};
bool BuildMemberRequest(int selector, std::string_view text, MemberRequest& out);

// "☆ own님이 target님을 phrase" for emote command 1952 .. 1976; "모든분" when the target is the
// speaker; empty for another command.
std::string EmoteLine(const std::string& ownName, const std::string& target, int command);

} // namespace reriv
