// event_sinks.h: the event sinks of the controls the main client hosts. The view answers the events
// of its children (the communication driver, the viewer, the current service window and the memo
// control), a control host bar those of its control (the navigator or the advertisement control).
// Each sink accepts, per control id, a fixed set of dispatch ids and hands each event to the service
// manager; anything else a control raises, or an event with other arguments than its entry, has no
// effect (DISP_E_MEMBERNOTFOUND or the argument error).
#pragma once

#include "platform/com/dispatch.h"

#include <span>

HRESULT DispatchViewEvent(UINT controlId, DISPID id, std::span<Variant> args);
HRESULT DispatchBarEvent(UINT controlId, DISPID id, std::span<Variant> args);
