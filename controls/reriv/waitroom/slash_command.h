// slash_command.h: CLobbySlashCommand, which carries out what a typed slash line asks of the Go
// lobby (sends the request, sets the selectors and posts the lobby's command, or lets the tool
// bar act), and sends the member requests of the lobby's menus and the emote lines. It has no
// state of its own: users make one on the stack for one operation. Texts are CP949.
#pragma once

#include <string>

namespace reriv {

class CWaitRoomWnd;
struct SlashStep;

class CLobbySlashCommand {
public:
    explicit CLobbySlashCommand(CWaitRoomWnd* lobby) : lobby_(*lobby) {}

    // A typed line that begins with '/'.
    void Interpret(const char* line);
    // Member request selector with text: 12 invite, 24/25 invitations allowed or not, 26/27
    // whisper, 28/29 echo, 35 nickname search, 37 profile (tag 55), 73 memo (an event).
    void SendUserRequest(int selector, const char* text);
    // An emote line (commands 1952 .. 1976) from ownName to target, sent as chat text.
    void SendEmote(const std::string& ownName, const std::string& target, int command);

private:
    void Carry(const SlashStep& step);

    CWaitRoomWnd& lobby_;
};

} // namespace reriv
