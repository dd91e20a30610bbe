// recording_driver.h: what the connect dialog's tests share with the recording stand-in of the
// communication driver (recording_driver.cpp, a module of its own registered under the driver's
// class id): the host commands it took out of its command ring, the service-data ring the test
// fills, the connection block, and the test-only dispatch ids through which a test reaches them.
#pragma once

#include "controls/linkward/ccb.h"
#include "platform/com/dispatch.h"

#include <string>
#include <vector>

// One message the main client gave the driver: for WM_HOSTCOMMAND the record taken out of the
// command ring with it (the whole ring for read option 1, one zero-terminated record otherwise).
struct DriverCall {
    UINT msg = 0;
    WPARAM wParam = 0;
    std::string record;
    friend bool operator==(const DriverCall&, const DriverCall&) = default;
};

struct RecordingDriverState {
    std::vector<DriverCall> calls;
    std::string serviceRing; // RING_SVCDATA
    std::string commandRing; // RING_HOSTCMD, until a WM_HOSTCOMMAND takes it
    CCB block{};
};

// Test-only dispatch ids of the stand-in.
enum : DISPID {
    // LPARAM (): the address of its RecordingDriverState.
    dispidRecordingState = 100,
    // void (LONG letter, LPARAM record, LONG length, LONG subCode): appends the record to the
    // service-data ring and fires EventSendMsg(2, WM_HOSTEVENT, letter, (length << 16) | subCode, 0),
    // as the driver does for host data and its own texts.
    dispidRecordingPost = 101,
};

// The stand-in's state behind a driver control the frame created; null when the control is none
// or does not answer as the stand-in.
inline RecordingDriverState* RecordingStateOf(IDispatch* driver) {
    Variant state;
    if (!driver || driver->Invoke(dispidRecordingState, DISPATCH_METHOD, {}, &state) != S_OK) {
        return nullptr;
    }
    LPARAM address = 0;
    state.Get(&address);
    return reinterpret_cast<RecordingDriverState*>(address);
}
