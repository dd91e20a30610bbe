// command_owner.h: the tool bars' owner window in their tests, keeping the commands it is sent.
#pragma once

#include "platform/core/messages.h"

#include <vector>

class CommandOwner : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM) override {
        if (msg == WM_COMMAND) {
            commands.push_back(wParam);
        }
        return 0;
    }
    std::vector<WPARAM> commands;
};
