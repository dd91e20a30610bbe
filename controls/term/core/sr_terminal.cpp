// sr_terminal.cpp: the terminal base's abstract slots (sr_terminal.h).
#include "controls/term/core/sr_terminal.h"

#include "controls/term/core/library_error.h"

namespace term {

void SRTerminal::Reserved6() {
    PureVirtualCalled("Terminal", __LINE__);
}

void SRTerminal::Reserved7() {
    PureVirtualCalled("Terminal", __LINE__);
}

} // namespace term
