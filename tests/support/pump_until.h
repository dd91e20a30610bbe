// pump_until.h: the one way tests wait for an event: run the event loop until it happens, with a
// ceiling. LUMOWIN_TEST_WAIT_SCALE (a whole factor, 1 by default) stretches every ceiling for a slow
// or busy machine; no outcome rests on a fixed sleep.
#pragma once

#include <functional>

namespace lumo::test {

// milliseconds stretched by LUMOWIN_TEST_WAIT_SCALE.
int WaitCeiling(int milliseconds);

// Runs the event loop (deferred deletes included) until done() holds or the stretched ceiling
// passes; returns done().
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000);

} // namespace lumo::test
