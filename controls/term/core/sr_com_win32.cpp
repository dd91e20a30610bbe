// sr_com_win32.cpp: the exported serial link's idle step (sr_com_win32.h).
#include "controls/term/core/sr_com_win32.h"

#include "platform/core/messages.h"

#include <chrono>
#include <thread>

namespace term {
namespace {

int gNestedIdleSteps = 0;

} // namespace

int SRComWin32::SystemIdle() {
    ++gNestedIdleSteps;
    const bool ran = DispatchOneMessage() != FALSE;
    --gNestedIdleSteps;
    // Nothing to run: let the port fill instead of spinning, but only until bytes are there.
    for (int slice = 0; !ran && slice < 10; ++slice) {
        GFQueueStatus status;
        GetQueueStatus(status);
        if (status.inputCount > 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return 0;
}

int SRComWin32::NestedIdleSteps() {
    return gNestedIdleSteps;
}

} // namespace term
