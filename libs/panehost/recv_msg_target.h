// recv_msg_target.h: CRecvMsgTarget, a hosted control as the main client's event router hands it
// messages: the current service window, the navigator and the memo control implement it through
// their own wrappers.
#pragma once

#include "platform/core/wintypes.h"

class CRecvMsgTarget {
public:
    // The control's window exists.
    virtual bool IsWindowAlive() const = 0;
    // send 1 asks for synchronous delivery, anything else for a posted one.
    virtual LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) = 0;
    // The settings changed: the control reads its text-to-speech setting again. A control that
    // does not read aloud has nothing to do.
    virtual void NotifyTTS() {}

protected:
    ~CRecvMsgTarget() = default;
};
