// term_idle.h: the idle step of the terminal's links. While a link waits, it pulls the host's
// pending bytes into the active view's link and dispatches one queued window message, so bytes keep
// flowing and the window answers during transfers, the automatic login and timed reads.
#pragma once

void TermSystemIdle();
