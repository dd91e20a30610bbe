// host_prompts.h: the two questions the frame and the session dispatcher put to the member with the
// host dialogs: the host notice box and the logout choice. Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

class QWidget;

// The modal notice box (icon 16 stop, 32 question, 48 exclamation, else information) with its
// default time-out; its result.
int ShowHostNotice(QWidget* parent, const std::string& text, UINT icon);

// The logout choices of the exit command.
constexpr int kLogoutDisconnect = 1;
constexpr int kLogoutExitNow = 1036;
constexpr int kLogoutDisconnectAndExit = 1037;
// The modal logout question; one of the choices above, or 2 (cancel).
int AskLogoutChoice(QWidget* parent);
