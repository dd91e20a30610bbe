// term_mode.cpp: the terminal module's mode word and flags (term_mode.h).
#include "controls/term/session/term_mode.h"

namespace term {
namespace {

int gTermMode = TM_NORMAL;

} // namespace

bool TransferRunning = false;
bool ExitPending = false;

int SetTermMode(int mode) {
    const int old = gTermMode;
    gTermMode = mode;
    return old;
}

int GetTermMode() {
    return gTermMode;
}

} // namespace term
