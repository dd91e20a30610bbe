// telnet_filter.cpp: the receive state machine and the send escaping.
#include "controls/linkward/telnet_filter.h"

namespace {

// Separates telnet commands from text on receive, and doubles 0xFF bytes on send. Receive runs
// each byte through a state machine whose state lives in the object, so a command split across two
// reads is still recognised. Text goes to the caller's data buffer, option replies collect in
// replies_ until the caller takes them, and subnegotiation answers go straight to the caller's
// other buffer. Escape keeps no state.
constexpr BYTE IAC = 0xFF;
constexpr BYTE DONT = 0xFE;
constexpr BYTE DO = 0xFD;
constexpr BYTE WONT = 0xFC;
constexpr BYTE WILL = 0xFB;
constexpr BYTE SB = 0xFA;
constexpr BYTE SE = 0xF0;
constexpr BYTE CR = 0x0D;

constexpr BYTE kEcho = 1;
constexpr BYTE kSuppressGoAhead = 3;
constexpr BYTE kTerminalType = 24;
constexpr BYTE kWindowSize = 31;
constexpr BYTE kSend = 1;

// IAC SB NAWS 0 80 0 24 IAC SE.
constexpr BYTE kWindowSizeReply[] = {IAC, SB, kWindowSize, 0, 80, 0, 24, IAC, SE};
// IAC SB TERMINAL-TYPE IS "VT220" IAC SE.
constexpr BYTE kTerminalTypeReply[] = {IAC, SB, kTerminalType, 0, 'V', 'T', '2', '2', '0', IAC, SE};

} // namespace

void TelnetFilter::Receive(std::span<const BYTE> bytes, std::vector<BYTE>& data, std::vector<BYTE>& now) {
    for (const BYTE c : bytes) {
        switch (state_) {
        case kAfterCr:
            // The state is reset before Data runs, because Data may itself move to kCommand or
            // back to kAfterCr. A NUL after CR is padding and is dropped: 0D 00 41 gives 0D 41,
            // while 0D 0A passes unchanged.
            state_ = kData;
            if (c != 0) {
                Data(c, data);
            }
            break;
        case kData:
            Data(c, data);
            break;
        case kCommand:
            // Default for commands without an option byte; the cases below override it when more
            // bytes must follow.
            state_ = kData;
            switch (c) {
            case SB:
                sub_.clear();
                state_ = kSub;
                break;
            case WILL:
                state_ = kWill;
                break;
            case WONT:
                state_ = kWont;
                break;
            case DO:
                state_ = kDo;
                break;
            case DONT:
                state_ = kDont;
                break;
            case IAC:
                // A doubled 0xFF is one data byte, so FF FF on the line yields a single FF.
                data.push_back(IAC);
                break;
            default:
                break; // other commands carry nothing for us
            }
            break;
        case kWill:
            // An option already on gets no answer. Replying only to changes keeps the two sides
            // from acknowledging each other endlessly.
            if (!hostWill_[c]) {
                if (c == kEcho || c == kSuppressGoAhead) {
                    hostWill_[c] = true;
                    Reply(DO, c);
                } else {
                    // The flag stays false after a refusal, so a repeated offer is refused again.
                    Reply(DONT, c);
                }
            }
            state_ = kData;
            break;
        case kWont:
            // Only an option that was on is acknowledged as switched off.
            if (hostWill_[c]) {
                hostWill_[c] = false;
                Reply(DONT, c);
            }
            state_ = kData;
            break;
        case kDo:
            if (!weDo_[c]) {
                if (c == kEcho) {
                    hostWill_[kEcho] = false;
                    Reply(WONT, c);
                } else if (c == kTerminalType) {
                    weDo_[c] = true;
                    Reply(WILL, c);
                } else if (c == kWindowSize) {
                    weDo_[c] = true;
                    now.insert(now.end(), std::begin(kWindowSizeReply), std::end(kWindowSizeReply));
                    Reply(WILL, c);
                } else {
                    // Options other than the three above are declined, and weDo_ stays false for
                    // them.
                    Reply(WONT, c);
                }
            }
            state_ = kData;
            break;
        case kDont:
            if (weDo_[c]) {
                weDo_[c] = false;
                Reply(WONT, c);
            }
            state_ = kData;
            break;
        case kSub:
            if (c == IAC) {
                state_ = kSubIac;
            } else {
                StoreSub(c);
            }
            break;
        case kSubIac:
            if (c == SE) {
                EndSubnegotiation(now);
                state_ = kData;
                break;
            }
            // IAC IAC stands for one 0xFF; IAC and another byte are kept as they came.
            StoreSub(IAC);
            if (c != IAC) {
                StoreSub(c);
            }
            state_ = kSub;
            break;
        default:
            state_ = kData;
            break;
        }
    }
}

void TelnetFilter::Data(BYTE c, std::vector<BYTE>& data) {
    if (c == IAC) {
        state_ = kCommand;
        return;
    }
    data.push_back(c);
    state_ = c == CR ? kAfterCr : kData;
}

void TelnetFilter::StoreSub(BYTE c) {
    // Bytes past the limit are dropped, which bounds memory when the closing IAC SE is late or
    // never comes.
    if (sub_.size() < kSubnegotiationSize) {
        sub_.push_back(c);
    }
}

void TelnetFilter::Reply(BYTE verb, BYTE option) {
    // A reply is queued whole or not at all, so a full buffer never holds a command cut in the
    // middle.
    if (replies_.size() + 3 <= kReplyBufferSize) {
        replies_.insert(replies_.end(), {IAC, verb, option});
    }
}

void TelnetFilter::EndSubnegotiation(std::vector<BYTE>& now) {
    // Only a terminal type request is answered: FF FA 18 01 FF F0 leaves 18 01 in sub_ and
    // matches. The size test comes first so that a shorter subnegotiation is not read past its
    // end.
    if (sub_.size() >= 2 && sub_[0] == kTerminalType && sub_[1] == kSend) {
        now.insert(now.end(), std::begin(kTerminalTypeReply), std::end(kTerminalTypeReply));
    }
}

// Appends to out without clearing it, so a blocked remainder already there stays in front. For
// example 41 FF 42 becomes 41 FF FF 42.
void TelnetFilter::Escape(std::span<const BYTE> bytes, std::vector<BYTE>& out) {
    for (const BYTE b : bytes) {
        out.push_back(b);
        if (b == IAC) {
            out.push_back(IAC);
        }
    }
}
