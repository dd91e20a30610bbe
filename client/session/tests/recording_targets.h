// recording_targets.h: stand-ins for the receivers of the event router in the session's frame
// tests: a message target window, a control proxy and a service window, each recording what reaches
// it.
#pragma once

#include "libs/panehost/recv_msg_target.h"
#include "libs/panehost/service_wnd.h"
#include "platform/core/messages.h"

#include <vector>

struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Message&, const Message&) = default;
};
using Messages = std::vector<Message>;

class TargetWindow : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        received.push_back({msg, wParam, lParam});
        return 0;
    }
    Messages received;
};

// Records RecvMsg calls, send included, on a control proxy or a service window.
template <typename Base> class Recording : public Base {
public:
    bool IsWindowAlive() const override { return alive; }
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) override {
        received.push_back({static_cast<UINT>(msg), wParam, lParam});
        sends.push_back(send);
        return 0;
    }
    bool alive = true;
    Messages received;
    std::vector<short> sends;
};
using RecordingControl = Recording<CRecvMsgTarget>;
using RecordingService = Recording<CServiceWnd>;
