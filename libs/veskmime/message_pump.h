// message_pump.h: lets the caller's windows stay painted while the MIME library works through a
// long message on the user-interface thread.
#pragma once

namespace veskmime {

// Dispatches the events already waiting on the calling thread's event loop, without waiting for new
// ones; does nothing when the caller has no event loop or is not on its thread.
void PumpWaitingMessages();

} // namespace veskmime
