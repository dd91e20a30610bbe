// term_mode.h: the terminal module's shared state: the mode word that switches the processing of
// received bytes between text, videotex, pictures, file transfers and the automatic login, and the
// two flags with which a transfer and the control's Terminate meet. One terminal runs per process.
#pragma once

namespace term {

enum : int {
    TM_NORMAL = 0,
    TM_SENDING = 7,
    TM_RECEIVING = 8,
    TM_VIDEOTEX = 9,
    TM_PICTURE = 12,
    TM_AUTOLOGIN = 17,
};

// Stores the mode and returns the one before.
int SetTermMode(int mode);
int GetTermMode();

// A ZMODEM command is under way.
extern bool TransferRunning;
// The host asked the control to end while a transfer or a timed read ran: it ends once that unwinds.
extern bool ExitPending;

} // namespace term
