// play_commands.cpp: the play view's tool bar commands with the texts they send, the replay
// interval's answers, the tool bar's pages and its enabling on every idle pass, and the watching
// member's welcome.
#include "controls/reriv/gameroom/board_pattern_dlg.h"
#include "controls/reriv/gameroom/play_view.h"
#include "controls/reriv/gameroom/play_windows.h"
#include "controls/reriv/gameroom/replay_interval_dlg.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include <QToolButton>

namespace reriv {

namespace {

// Turns tool bar commands into short lines for the host and changes the buttons to match.
// OnCommand takes the interval dialog's answers and the pattern command in every mode, then
// splits: modes 2 and 3 go to OnRecordCommand, the others look their text up in kPlayTexts.
// Handlers don't enable or disable buttons themselves; they set recordButtons_ or watchButtons_,
// and the next IdleUpdate applies the flag.
constexpr UINT kFirstPlayCommand = 33311;
constexpr UINT kLastPlayCommand = 33330;
constexpr UINT kNextPage = 33329;
constexpr UINT kPreviousPage = 33330;
constexpr UINT kLeave = 33328;
constexpr UINT kStoneSound = 33318;
constexpr UINT kPattern = 33319;
constexpr UINT kReplayTag = 60;

struct CommandText {
    UINT command;
    const char* text;
};

constexpr CommandText kPlayTexts[] = {
    {33311, "/w\r"},   {33312, "/1\r"},   {33313, "/2\r"}, {33314, "/3\r"}, {33315, "/5\r"}, {33316, "/4\r"},
    {33317, "/8\r"},   {33320, "/7\r"},   {33321, "/f\r"}, {33322, "/6\r"}, {33323, "/y\r"}, {33324, "/z\r"},
    {33325, "/end\r"}, {33326, "/can\r"}, {33327, "/h\r"}, {33328, "/q\r"},
};

} // namespace

void CPlayView::OnCommand(UINT command) {
    if (command == kIntervalOk) {
        OnIntervalOk();
        return;
    }
    if (command == kIntervalCancel) {
        CloseInterval();
        return;
    }
    if (command == kPattern) {
        pattern_->Open();
        return;
    }
    // Has to come before the range check: the record commands 33301 to 33307 lie below
    // kFirstPlayCommand and would be thrown away there.
    if (mode_ == 2 || mode_ == 3) {
        OnRecordCommand(command);
        return;
    }
    if (command < kFirstPlayCommand || command > kLastPlayCommand) {
        return;
    }
    // Commands without an entry, such as the sound switch and the two page buttons, send nothing
    // and act only in the branches below. Leaving does both: it sends "/q\r" here and, in mode 1,
    // also marks the leave as pending.
    for (const CommandText& entry : kPlayTexts) {
        if (entry.command == command) {
            WriteLine(entry.text);
        }
    }
    if (command == kLeave && mode_ == 1) {
        reader_.SetLeavePending(true);
    } else if (command == kStoneSound) {
        reader_.SetStoneSound(!reader_.StoneSound());
    } else if (command == kNextPage || command == kPreviousPage) {
        ShowPage(command == kNextPage);
    }
}

// Swaps the two halves of the tool bar in place. 33311 to 33319 appear together with the next-page
// button, 33320 to 33328 with the previous-page button, so just one of the paging buttons is shown
// after a call.
void CPlayView::ShowPage(bool second) {
    for (UINT command = 33311; command <= 33319; ++command) {
        toolbar_->ShowButton(command, !second);
    }
    toolbar_->ShowButton(kNextPage, !second);
    for (UINT command = 33320; command <= 33328; ++command) {
        toolbar_->ShowButton(command, second);
    }
    toolbar_->ShowButton(kPreviousPage, second);
}

// The room state is read once per command. Texts sent through the send helper are dropped outside
// a game room, while the button changes still happen; 33307 calls WriteLine directly and so writes
// in either case.
void CPlayView::OnRecordCommand(UINT command) {
    const bool inRoom = control_.InGameRoom();
    const auto send = [this, inRoom](const char* text) {
        if (inRoom) {
            WriteLine(text);
        }
    };
    const auto show = [this](UINT first, UINT last, bool shown) {
        for (UINT id = first; id <= last; ++id) {
            toolbar_->ShowButton(id, shown);
        }
    };
    switch (command) {
    case 33301:
        send("\r");
        show(33301, 33303, false);
        show(33304, 33307, true);
        break;
    case 33302:
        // Holds the record buttons disabled while the dialog is open. CloseInterval sets the flag
        // again, and both OK and Cancel end there.
        recordButtons_ = false;
        if (!interval_) {
            interval_ = new CReplayIntervalDlg(this, GetSafeHwnd());
            interval_->show();
        }
        break;
    case 33303:
        send("99\r");
        show(33301, 33306, false);
        show(33307, 33307, true);
        finalScreen_ = true;
        break;
    case 33304:
        send("\r");
        break;
    case 33305:
        send("p\r");
        break;
    case 33306:
        send("r\r");
        break;
    case 33307:
        // What is sent depends on the path taken so far: normally "q\r" then "\r"; after 33303
        // just "\r"; with auto advance "\r" then "\x03\r".
        if (!finalScreen_ && !autoAdvance_) {
            WriteLine("q\r");
        }
        WriteLine("\r");
        if (autoAdvance_) {
            WriteLine("\x03\r");
        }
        control_.RequestClose();
        break;
    default:
        break;
    }
}

// The request tag is set before the interval line goes out, and the interval is read before
// CloseInterval deletes the dialog. Outside a game room nothing is sent, but the buttons still
// shrink to 33307 and autoAdvance_ is set.
void CPlayView::OnIntervalOk() {
    if (control_.InGameRoom() && interval_) {
        if (CWaitRoomWnd* lobby = control_.WaitRoom()) {
            lobby->SetRequestTag(kReplayTag);
        }
        WriteLine(interval_->Interval() + "\r");
    }
    for (UINT id = 33301; id <= 33306; ++id) {
        toolbar_->ShowButton(id, false);
    }
    toolbar_->ShowButton(33307, true);
    autoAdvance_ = true;
    CloseInterval();
}

void CPlayView::CloseInterval() {
    if (interval_) {
        delete interval_;
        interval_ = nullptr;
    }
    recordButtons_ = true;
}

void CPlayView::IdleUpdate() {
    if (mode_ == 1 && !welcomeShown_) {
        OpenWelcome();
    }
    EnableToolbar();
}

// Mode 0 is left alone. In modes 2 and 3, 33307 is not in the list, so an open interval dialog
// doesn't disable the way out.
void CPlayView::EnableToolbar() {
    if (mode_ == 1) {
        for (UINT command = kFirstPlayCommand; command <= kLastPlayCommand; ++command) {
            toolbar_->EnableButton(command, watchButtons_);
        }
    } else if (mode_ == 2 || mode_ == 3) {
        toolbar_->EnableButton(kPattern, recordButtons_);
        for (UINT command = 33301; command <= 33303; ++command) {
            toolbar_->EnableButton(command, recordButtons_);
        }
    }
}

// Runs once per view, guarded by welcomeShown_. The whole tool bar stays disabled in mode 1 until
// the dialog calls the second lambda.
void CPlayView::OpenWelcome() {
    welcome_ = new CWatchWelcomeDlg(
        this, [this](const std::string& line) { WriteLine(line); }, [this] { watchButtons_ = true; });
    welcome_->show();
    watchButtons_ = false;
    welcomeShown_ = true;
    WriteLine("/2\n");
}

} // namespace reriv
