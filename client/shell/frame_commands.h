// frame_commands.h: the frame's command table, split by command group over mainfrm_commands.cpp
// (connection, memo, settings and viewer commands), mainfrm_commands2.cpp (edit, web, channel, bar
// and member commands), mainfrm_go.cpp (Go, history and mail pop-ups) and mainfrm_disconnect.cpp
// (exit); and the session predicates their update rules read. Internal to the shell.
#pragma once

#include "platform/core/cmd_ui.h"

#include <span>

class CMainFrame;

struct FrameCommand {
    UINT id;
    void (*run)(CMainFrame& frame);
    // Null: always enabled.
    void (*update)(CMainFrame& frame, CCmdUI& ui);
};

std::span<const FrameCommand> FirstBlockCommands();
std::span<const FrameCommand> SecondBlockCommands();
std::span<const FrameCommand> GoCommands();
std::span<const FrameCommand> DisconnectCommands();

// Tool bars whose buttons a pop-up opens under (CMainFrame::GetButtonCorner).
enum FrameToolBar { kPrevNextBar = 0, kShortcutBar = 1, kWwwBar = 2 };

namespace frame_state {

// The modal lock is held; logged in; terminal mode; the frame is enabled.
bool Busy();
bool LoggedIn();
bool Terminal();
bool FrameEnabled();
// The current service's exit flags.
DWORD ExitFlags();
bool HasExitFlag(DWORD bit);
void ClearExitFlag(DWORD bit);
// A Go may leave the current state: the open service window allows it (exit bit 0x10), or no
// service window is open, so that the words of a service already killed (a refusing one among
// them) cannot strand the member in the presentation window without a Go.
bool GoAllowed();
bool WwwMode();
bool PageLoading();
bool IpWww();
// Not busy, logged in, not terminal mode, frame enabled.
bool LoginRule();
// The web service as a browser, or as a single page.
bool Browser();
bool HtmlPage();

} // namespace frame_state
