// test_window.h: a window that records what it receives, and a way to run the event loop until
// something has happened, for the platform_core tests.
#pragma once

#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "tests/support/pump_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::thread::id thread;
    DWORD tick;
};

class TestWindow : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        received.push_back({msg, wParam, lParam, std::this_thread::get_id(), GetTickCount()});
        return onMessage ? onMessage(msg, wParam, lParam) : 0;
    }

    std::vector<WPARAM> WParams() const {
        std::vector<WPARAM> out;
        for (const Received& r : received) {
            out.push_back(r.wParam);
        }
        return out;
    }
    std::vector<UINT> Messages() const {
        std::vector<UINT> out;
        for (const Received& r : received) {
            out.push_back(r.msg);
        }
        return out;
    }

    std::vector<Received> received;
    std::function<LRESULT(UINT, WPARAM, LPARAM)> onMessage;
};

// Runs the event loop until done() holds or timeoutMs passes; returns done().
template <typename Done> bool PumpUntil(Done done, int timeoutMs = 5000) {
    return lumo::test::PumpUntil(done, timeoutMs);
}

// Delivers everything queued so far: a marker posted last arrives after it.
inline bool DrainQueue() {
    TestWindow marker;
    PostMessage(marker.GetSafeHwnd(), WM_NULL, 0, 0);
    return PumpUntil([&] { return !marker.received.empty(); });
}
