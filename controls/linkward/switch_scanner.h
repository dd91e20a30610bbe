// switch_scanner.h: the host's switch of the line into framed mode, ESC '[' then digits and ';'
// ending in "9%", found in the line's text one byte at a time. The scanner keeps its state between
// reads, so a sequence split across reads is found; the dialer and the TCP/IP connect reset it.
#pragma once

#include "platform/core/wintypes.h"

class SwitchSequenceScanner {
public:
    void Reset() {
        state_ = kIdle;
        last_ = 0;
    }

    // Takes one byte; true when it ends a sequence that counts.
    bool Feed(BYTE c) {
        constexpr BYTE ESC = 0x1B;
        switch (state_) {
        case kIdle:
            state_ = c == ESC ? kEscape : kIdle;
            return false;
        case kEscape:
            if (c == '[') {
                state_ = kCollect;
                last_ = 0;
            } else if (c != ESC) {
                state_ = kIdle;
            }
            return false;
        default:
            if ((c >= '0' && c <= '9') || c == ';') {
                last_ = c;
                return false;
            }
            state_ = kIdle;
            return last_ == '9' && c == '%';
        }
    }

private:
    enum State { kIdle = 1, kEscape = 2, kCollect = 3 };

    State state_ = kIdle;
    BYTE last_ = 0; // the last digit or ';' collected
};
