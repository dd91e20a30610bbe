// slash_interpreter.h: what a typed slash line ("/n kim", "/w 1-10", "/o s abc") asks of the chat
// control, decided from the line and the kind of chat alone: a record to send, a simple command,
// a command dialog to open, a command to post, a toolbar action, a line to pass on as chat text,
// or a message that the command is not allowed or has the wrong form. No argument holding '|' or
// a control byte ever reaches a record. Texts are CP949.
#pragma once

#include <string>
#include <string_view>

namespace chat_slash {

// The chat the line is typed in.
struct SlashContext {
    int chatKind = 0;
    int subKind = 0;
    // An audience member of a live room (chat kind 3).
    bool audience = false;
};

enum class SlashEffect {
    None,           // nothing happens
    ChatText,       // text goes out as chat text, busy flag unchanged
    Quit,           // the busy flag is set, then text goes out as chat text
    Record,         // pending kind set, text sent with request kind 1, busy flag set; argument,
                    // when given, waits in the shared text buffer (the new nickname)
    Simple,         // CChatSlashCommand::SendCommand(number, argument)
    CommandDialog,  // the command menu opens dialog number, handed argument when not empty
    PostFindRoom,   // find-room choice number, command 33337 posted
    PostCommand,    // command choice number, command 33341 posted
    PostInfoSearch, // information-search choice number, command 33343 posted
    SearchDialog,   // the information-search window opens its dialog for menu command number
    FindRoomMenu,   // the find-room window runs find command number
    RoomSearch,     // unless the room search dialog is open: it opens titled argument, text is sent
    ClubUsers,      // the club-users dialog opens, the wait dialog shows, text is sent
    CreateRoom,     // the creation dialog opens, preset with argument (and argument2) when given
    JoinRoom,       // the join dialog opens (liveGeneral: the live join dialog preset for a room)
    ToolbarButton,  // the toolbar's button number acts (invite, find room, help)
    Memo,           // the main client writes a memo to argument
    Talk,           // the main client opens one-to-one talk
    Save,           // "SAVE|" with request kind 1; busy flag and pending kind unchanged
    End,            // "END|" with request kind 1; the report recording ends
    NotAllowed,     // " #  그런 명령어는 없습니다  !!"
    WrongForm,      // " #  명령어 형식이 잘못되었습니다  !!"
};

struct SlashStep {
    SlashEffect effect = SlashEffect::None;
    std::string text;
    int pending = 0;
    int number = 0;
    std::string argument;
    std::string argument2;
    bool liveGeneral = false;
};

// The step of a typed line beginning with '/'.
SlashStep Interpret(std::string_view line, const SlashContext& context);

} // namespace chat_slash
