// client_side.h: the main client's side of the driver control in the tests: a control that records
// what it sends the main client instead of firing it, the module's rings around the control's
// window, and records put into the command ring and announced as the main client does.
#pragma once

#include "controls/linkward/driver_messages.h"
#include "controls/linkward/linkward_ctrl.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace linktest {

struct Sent {
    short target;
    LONG message;
    WPARAM wParam;
    LPARAM lParam;
};

class RecordingLinkward : public CLinkwardCtrl {
public:
    void FireSendMsg(short target, LONG message, WPARAM wParam, LPARAM lParam, short) override {
        sent.push_back({target, message, wParam, lParam});
    }
    void FireConnectionPanic() override { ++panics; }
    int RoutingMode() override { return routing.load(); }

    // What went to that target with that message and wParam, in order.
    std::vector<Sent> SentWith(short target, LONG message, WPARAM wParam) const {
        std::vector<Sent> matching;
        for (const Sent& s : sent) {
            if (s.target == target && s.message == message && s.wParam == wParam) {
                matching.push_back(s);
            }
        }
        return matching;
    }
    bool WasSent(short target, LONG message, WPARAM wParam) const {
        return !SentWith(target, message, wParam).empty();
    }

    std::vector<Sent> sent;
    int panics = 0;
    std::atomic<int> routing{10}; // a serial line's reader thread reads it
};

// The rings with a zeroed connect block, then the control's window.
inline void StartDriver(CLinkwardCtrl& ctrl) {
    AllocRings();
    std::memset(GetCCB(), 0, sizeof(CCB));
    ctrl.SendMessage(WM_CREATE);
}

inline void StopDriver(CLinkwardCtrl& ctrl) {
    ctrl.SendMessage(WM_DESTROY);
    FreeRings();
}

// The record into the command ring, then the command that announces it.
inline void SendRecord(CLinkwardCtrl& ctrl, char letter, const std::string& record,
                       LONG option = GET_RECORD) {
    ctrl.PutRingBuffData(ctrl.GetRingBuffPointer(RING_HOSTCMD), reinterpret_cast<LPARAM>(record.data()),
                         static_cast<LONG>(record.size()));
    ctrl.RecvMsg(WM_HOSTCOMMAND, static_cast<WPARAM>(letter), option, 0);
}

// A command whose record is the text and its zero.
inline void SendCommand(CLinkwardCtrl& ctrl, char letter, const std::string& text) {
    SendRecord(ctrl, letter, text + '\0');
}

} // namespace linktest
