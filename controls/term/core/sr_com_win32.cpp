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
    if (!ran) {
        // Nothing to run: let the port fill instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

int SRComWin32::NestedIdleSteps() {
    return gNestedIdleSteps;
}

} // namespace term
