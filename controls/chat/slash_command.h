// slash_command.h: CChatSlashCommand, the chat control's sender of the simple requests that the
// slash commands, the participant menus and the action menu share: one record with request kind 1
// after the busy flag is set and the pending request kind recorded, or an action line as chat text.
// It also carries out typed slash lines: the interpreter decides, this class acts on the control.
#pragma once

#include <string_view>

class CChatCtrl;

class CChatSlashCommand {
public:
    explicit CChatSlashCommand(CChatCtrl& owner) : owner_(owner) {}

    // A typed line beginning with '/'.
    void Execute(std::string_view line);
    // Codes of chat_slash::Code; 85 asks the main client for a memo to the argument's ID instead.
    void SendCommand(int code, std::string_view argument = {});
    // "☆ speaker님이 target님을 ..." for action commands 1952-1975, sent as chat text.
    void SendAction(std::string_view speaker, std::string_view target, int command);

private:
    CChatCtrl& owner_;
};
