// scripted_modem.cpp: the scripted Hayes modem's command interpreter, escape detection and relay.
// One mutex guards the modem's state; the thread looks at the line every few milliseconds or as
// soon as the computer end writes or changes a line.
#include "tests/modem/scripted_modem.h"

#include "platform/core/clock.h"

#include <cctype>
#include <chrono>

namespace lumotest {

namespace {

using namespace std::chrono_literals;

// Connect and Silence end in the empty default; Dial handles both before it asks for a text.
const char* OutcomeText(DialOutcome outcome) {
    switch (outcome) {
    case DialOutcome::Ok:
        return "OK";
    case DialOutcome::Busy:
        return "BUSY";
    case DialOutcome::NoCarrier:
        return "NO CARRIER";
    case DialOutcome::NoDialTone:
        return "NO DIALTONE";
    case DialOutcome::NoAnswer:
        return "NO ANSWER";
    case DialOutcome::Ring:
        return "RING";
    case DialOutcome::Error:
        return "ERROR";
    default:
        return "";
    }
}

// The number of an ATD command: the dial string without blanks and the leading T or P.
std::string DialNumber(const std::string& rest) {
    std::string number;
    for (char c : rest) {
        if (c != ' ') {
            number += c;
        }
    }
    // Done after the blanks are gone, so " T 555 1234" gives "5551234". The letter must be a
    // capital, which Command sees to.
    if (!number.empty() && (number[0] == 'T' || number[0] == 'P')) {
        number.erase(0, 1);
    }
    return number;
}

// The decimal number at `at`, moving past it; 0 without one.
int TakeNumber(const std::string& text, std::size_t& at) {
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at++] - '0');
    }
    return value;
}

} // namespace

ScriptedModem::ScriptedModem(std::shared_ptr<platform::VirtualSerialPair> pair) : pair_(std::move(pair)) {
    // Read before the thread starts, so that its first pass compares with the real line state and
    // sees no false drop.
    dtr_ = pair_->Dtr();
    thread_ = std::thread([this] { Run(); });
}

ScriptedModem::~ScriptedModem() {
    stop_ = true;
    thread_.join();
}

void ScriptedModem::SetReply(const std::string& number, DialReply reply) {
    std::lock_guard lock(mutex_);
    // Stored under the same cleaned form that Dial looks up, so "555 1234" matches a dialled
    // "ATDT5551234".
    replies_[DialNumber(number)] = reply;
}

void ScriptedModem::SetDefaultReply(DialReply reply) {
    std::lock_guard lock(mutex_);
    defaultReply_ = reply;
}

void ScriptedModem::SetPeerFactory(std::function<std::unique_ptr<ModemPeer>(const std::string&)> factory) {
    std::lock_guard lock(mutex_);
    peerFactory_ = std::move(factory);
}

// The silence needed before and after "+++", and the limit for the gaps within it. With 0 no gap
// is short enough, so the escape is never recognised.
void ScriptedModem::SetGuardTime(DWORD ms) {
    std::lock_guard lock(mutex_);
    guardTime_ = ms;
}

void ScriptedModem::HangUpRemote() {
    std::lock_guard lock(mutex_);
    if (callUp_) {
        HangUp();
        Reply("NO CARRIER");
    }
}

std::vector<std::string> ScriptedModem::Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::vector<std::string> ScriptedModem::Dialed() const {
    std::lock_guard lock(mutex_);
    return dialed_;
}

bool ScriptedModem::CallUp() const {
    std::lock_guard lock(mutex_);
    return callUp_;
}

bool ScriptedModem::Online() const {
    std::lock_guard lock(mutex_);
    return online_;
}

// The thread's loop. It waits without the mutex, so test calls can get in, then does a whole pass
// under it: the DTR edge, the computer's bytes, the escape's closing silence, and last the far
// end.
void ScriptedModem::Run() {
    while (!stop_) {
        pair_->ModemWait(5ms);
        std::lock_guard lock(mutex_);
        const DWORD now = GetTickCount();
        const bool dtr = pair_->Dtr();
        if (dtr_ && !dtr) {
            DtrDropped();
        }
        dtr_ = dtr;
        for (char byte : pair_->ModemRead()) {
            Feed(byte, now);
        }
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // is 32 ms. Any further byte would have reset pluses_, so 3 here means nothing followed
        // the third plus.
        if (online_ && pluses_ == 3 && static_cast<DWORD>(GetTickCount() - lastByte_) >= guardTime_) {
            online_ = false;
            pluses_ = 0;
            Reply("OK");
        }
        if (callUp_ && peer_) {
            // In command state the far end's bytes are left with the peer until ATO. Receive comes
            // before Closed so that its last bytes go out ahead of NO CARRIER.
            if (online_) {
                ToComputer(peer_->Receive());
            }
            if (peer_->Closed()) {
                HangUp();
                Reply("NO CARRIER");
            }
        }
    }
}

// The state is looked at for each byte, so bytes behind a dial command in the same batch already
// count as call data once it connects.
void ScriptedModem::Feed(char byte, DWORD now) {
    if (online_) {
        FeedOnline(byte, now);
        return;
    }
    if (echo_) {
        ToComputer(std::string(1, byte));
    }
    if (byte == '\r') {
        std::string line;
        line.swap(line_);
        // A line without AT in front is dropped with no reply. The recorded command keeps its AT
        // and its original case.
        if (line.size() >= 2 && std::toupper(static_cast<unsigned char>(line[0])) == 'A' &&
            std::toupper(static_cast<unsigned char>(line[1])) == 'T') {
            commands_.push_back(line);
            Command(line, now);
        }
    } else if (byte == '\b') {
        if (!line_.empty()) {
            line_.pop_back();
        }
    } else if (byte != '\n') {
        line_ += byte;
    }
}

void ScriptedModem::FeedOnline(char byte, DWORD now) {
    const DWORD silence = now - lastByte_;
    // With a guard time of 1000 and the last byte at 5000, pluses at 6000, 6100 and 6200 count to
    // 3, and Run leaves online state at 7200. A first plus at 5400 comes too early and counts
    // nothing; a fourth plus resets the count.
    if (byte == '+' && (pluses_ == 0 ? silence >= guardTime_ : pluses_ < 3 && silence < guardTime_)) {
        ++pluses_;
    } else {
        pluses_ = 0;
    }
    lastByte_ = now;
    // The pluses go to the far end as well, since they can't be told from data until the closing
    // silence.
    if (peer_) {
        peer_->Send(std::string_view(&byte, 1));
    }
}

// Works through the letters from left to right. "ATE0&D1DT555" turns echo off, sets dtrMode_ to 1
// and dials "555". D, A and O end the line and give their own result; the others share the one OK
// at the end, which a bare "AT" gets too.
void ScriptedModem::Command(const std::string& line, DWORD now) {
    std::string text;
    for (std::size_t i = 2; i < line.size(); ++i) {
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const char letter = text[at++];
        switch (letter) {
        case 'D':
            Dial(DialNumber(text.substr(at)), now);
            return;
        case 'A':
            Connect("", defaultReply_.speed, now);
            return;
        case 'O':
            TakeNumber(text, at);
            if (!callUp_) {
                Reply("NO CARRIER");
                return;
            }
            online_ = true;
            pluses_ = 0;
            // Restarts the silence, so an escape right after the return needs a full guard time
            // first.
            lastByte_ = now;
            Reply("CONNECT " + std::to_string(speed_));
            return;
        case 'H':
            // The number is read and ignored: H1 hangs up just as H0 does.
            TakeNumber(text, at);
            HangUp();
            break;
        case 'Z':
            TakeNumber(text, at);
            echo_ = true;
            dtrMode_ = 2;
            break;
        case 'E':
            // E without a number counts as E0.
            echo_ = TakeNumber(text, at) != 0;
            break;
        case '&':
            if (at < text.size()) {
                const char option = text[at++];
                // The number is consumed for other options too, or its digits would be taken for
                // commands.
                const int value = TakeNumber(text, at);
                if (option == 'D') {
                    dtrMode_ = value;
                }
            }
            break;
        case 'S':
            // A register: Sn=v or Sn?
            TakeNumber(text, at);
            if (at < text.size() && (text[at] == '=' || text[at] == '?')) {
                ++at;
                TakeNumber(text, at);
            }
            break;
        default:
            // Unknown letters are accepted with their number and change nothing.
            TakeNumber(text, at);
            break;
        }
    }
    Reply("OK");
}

void ScriptedModem::Dial(const std::string& number, DWORD now) {
    // Recorded before the reply is chosen, so busy and silent calls appear in Dialed() too.
    dialed_.push_back(number);
    const auto it = replies_.find(number);
    const DialReply reply = it != replies_.end() ? it->second : defaultReply_;
    if (reply.outcome == DialOutcome::Connect) {
        Connect(number, reply.speed, now);
    } else if (reply.outcome != DialOutcome::Silence) {
        Reply(OutcomeText(reply.outcome));
    }
}

void ScriptedModem::Connect(const std::string& number, DWORD speed, DWORD now) {
    callUp_ = true;
    online_ = true;
    speed_ = speed;
    pluses_ = 0;
    lastByte_ = now;
    // Without a factory there is no peer, and what the computer sends is discarded. A peer that is
    // closed from the start gives CONNECT and then NO CARRIER.
    peer_ = peerFactory_ ? peerFactory_(number) : nullptr;
    // Carrier rises before the text, so a program that has read CONNECT finds the line already up.
    pair_->SetCarrier(true);
    Reply("CONNECT " + std::to_string(speed));
}

// Sends no text itself; each caller decides what the computer is told. Needs mutex_ held, as it
// drops the peer that Run uses.
void ScriptedModem::HangUp() {
    callUp_ = false;
    online_ = false;
    peer_.reset();
    pair_->SetCarrier(false);
}

// Mode 0 ignores the drop, 1 returns to command state and keeps the call, and other values end the
// call without a text.
void ScriptedModem::DtrDropped() {
    if (!callUp_ || dtrMode_ == 0) {
        return;
    }
    if (dtrMode_ == 1) {
        if (online_) {
            online_ = false;
            Reply("OK");
        }
        return;
    }
    HangUp();
}

void ScriptedModem::Reply(const std::string& text) {
    ToComputer("\r\n" + text + "\r\n");
}

void ScriptedModem::ToComputer(const std::string& bytes) {
    // Run passes on whatever Receive gave, which is often nothing; such a pass must not touch the
    // line.
    if (!bytes.empty()) {
        pair_->ModemWrite(bytes, std::chrono::milliseconds(1000));
    }
}

} // namespace lumotest
