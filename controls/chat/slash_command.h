// slash_command.h: CChatSlashCommand, the chat control's sender of the simple requests that the
// slash commands, the participant menus and the action menu share: one record with request kind 1
// after the busy flag is set and the pending request kind recorded, or an action line as chat text.
// (The interpreter of typed slash lines joins it in a later build.)
#pragma once

#include <string_view>

class CChatCtrl;

class CChatSlashCommand {
public:
    explicit CChatSlashCommand(CChatCtrl& owner) : owner_(owner) {}

    // Codes of chat_slash::Code; 85 asks the main client for a memo to the argument's ID instead.
    void SendCommand(int code, std::string_view argument = {});
    // "☆ speaker님이 target님을 ..." for action commands 1952-1975, sent as chat text.
    void SendAction(std::string_view speaker, std::string_view target, int command);

private:
    CChatCtrl& owner_;
};
