// window_port.h: the recording driver port of link_test_support.h with a real window behind it, for
// the tests whose driver messages come through the event loop: the dial's states, the end of a PPP
// switch, the serial line's data.
#pragma once

#include "link_test_support.h"

#include "platform/core/tests/test_window.h"

#include <algorithm>

namespace linktest {

class WindowPort : public FakePort {
public:
    HWND DriverWindow() override { return window.GetSafeHwnd(); }
    bool Got(UINT msg) const {
        return std::ranges::find(window.received, msg, &Received::msg) != window.received.end();
    }

    TestWindow window;
};

} // namespace linktest
