// sr_com_win32.cpp: the exported serial link's idle step (sr_com_win32.h).
#include "controls/term/core/sr_com_win32.h"

#include "platform/core/messages.h"

namespace term {
namespace {

int gNestedIdleSteps = 0;

} // namespace

int SRComWin32::SystemIdle() {
    // The reader's next read waits on the line itself, so nothing here sleeps.
    ++gNestedIdleSteps;
    DispatchOneMessage();
    --gNestedIdleSteps;
    return 0;
}

int SRComWin32::NestedIdleSteps() {
    return gNestedIdleSteps;
}

} // namespace term
