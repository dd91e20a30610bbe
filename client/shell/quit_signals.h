// quit_signals.h: SIGTERM, SIGINT and SIGHUP as a request to close. The handler only writes a byte
// into a pipe; the user-interface thread reads it and runs the close there, so that the close runs
// as any other event does, also while a modal box has its own loop running.
#pragma once

#include <functional>

// Installs the handlers once; onSignal runs on the user-interface thread for each signal.
void InstallQuitSignals(std::function<void()> onSignal);

// The window system's connection broke: Qt says so and then ends the process with exit(), which
// returns nowhere. onLoss runs first, on the user-interface thread, for what must not wait for the
// end of main (services torn down, settings saved). Other messages go to the handler before.
void InstallDisplayLossHook(std::function<void()> onLoss);
