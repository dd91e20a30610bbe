// sr_com_win32.h: the serial link the terminal module exports for other modules: a serial port link
// whose idle step runs one pending window message of the user-interface thread, so that windows
// keep answering while a reader waits on the port. The terminal itself never creates one.
#pragma once

#include "controls/term/core/gf_com_win32.h"

namespace term {

class SRComWin32 : public GFComWin32 {
public:
    SRComWin32(int portNumber, int inputQueueSize, int outputQueueSize)
        : GFComWin32(portNumber, inputQueueSize, outputQueueSize) {}

    // Runs one pending message, if any; 0. (A waiting reader sleeps in its reads, not here.)
    int SystemIdle() override;

    // How many idle steps are running, nested in each other's messages.
    static int NestedIdleSteps();
};

} // namespace term
