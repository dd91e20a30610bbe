// play_room.h: what the Go control needs of its game room, the play dialog with its play view:
// host messages in, the reader's ended state, the idle pass, the edit verbs and the teardown. The
// control makes the game room's play dialog unless a factory is installed (tests install a stand-in;
// a factory that gives nothing keeps the control in the waiting room).
#pragma once

#include "platform/core/wintypes.h"

#include <functional>
#include <memory>

namespace reriv {

class CVozedAtrl;

class CPlayRoom {
public:
    virtual ~CPlayRoom() = default;
    // Creates the dialog's window for mode (0 playing, 1 watching, 2 records from the lobby,
    // 3 records for the Go-record list) and shows it maximized; false when that failed.
    virtual bool Open(int mode) = 0;
    virtual bool IsWindow() const = 0;
    virtual void OnHostMessage(LONG msg, WPARAM wParam, LPARAM lParam, short send) = 0;
    // The screen reader has seen the host end the room.
    virtual bool ReaderEnded() const = 0;
    virtual void IdleUpdate() = 0;
    virtual void ShowMaximized() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    // Destroys the window (the play view clears the lobby's busy and playing flags as it goes).
    virtual void DestroyWindow() = 0;
};

using PlayRoomFactory = std::function<std::unique_ptr<CPlayRoom>(CVozedAtrl& control)>;
// Replaces the factory; gives the previous one.
PlayRoomFactory SetPlayRoomFactory(PlayRoomFactory factory);
std::unique_ptr<CPlayRoom> MakePlayRoom(CVozedAtrl& control);

} // namespace reriv
