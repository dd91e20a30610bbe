// link_test_support.cpp: recording port, in-memory line and frame helpers of the link tests.
#include "link_test_support.h"

#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/rings.h"

namespace linktest {

using namespace hostframe;

// Stands in for both ends around a session under test. Host frames are assembled byte by byte,
// while the driver's output is read back with the driver's own receiver class. SessionRig joins
// the two: bytes and requests go in by direct calls, the driver's posted messages wait in the port
// until pumped, and what was written is split into frames on request.
std::vector<OutFrame> Frames(const std::vector<BYTE>& wire) {
    std::vector<OutFrame> frames;
    HostFrameReceiver receiver([&](const ReceivedFrame& f) {
        // Bad frames are kept too, with good set to false, so a test can see them instead of
        // missing a frame.
        OutFrame out{f.control, static_cast<char>(f.letter), {}, static_cast<char>(f.subCode), f.Good()};
        if (f.control) {
            out.bytes.assign(f.bytes.begin(), f.bytes.end());
        } else {
            out.bytes.assign(reinterpret_cast<const char*>(f.payload.data()), f.length);
        }
        frames.push_back(out);
        return true;
    });
    receiver.Consume(wire);
    // The last frame's CR is what completes it; every frame the driver writes ends in one.
    return frames;
}

OutcomeList SwitchOutcomes(const FakePort& port) {
    OutcomeList outcomes;
    for (const Fired& f : port.fired) {
        // An event's a is the target and its d the lParam, which holds the outcome. The pairs keep
        // the order in which they were fired.
        if (f.kind == "SendMsg" && f.b == static_cast<LPARAM>(WM_PPPSWITCH)) {
            outcomes.emplace_back(f.a, f.d);
        }
    }
    return outcomes;
}

namespace {

std::string Frame(BYTE connType, BYTE start, char letter, std::string_view covered, char subCode,
                  bool badCrc) {
    std::string out{static_cast<char>(start), letter};
    // The checksum starts from 0 and covers the letter and the bytes before escaping; the start
    // byte, ETX and sub-code stay outside it.
    WORD crc = Crc16Update(0, static_cast<BYTE>(letter));
    for (char c : covered) {
        const auto b = static_cast<BYTE>(c);
        crc = Crc16Update(crc, b);
        if (NeedsEscape(connType, b)) {
            out += static_cast<char>(ESC);
            out += static_cast<char>(b ^ kEscapeXor);
        } else {
            out += c;
        }
    }
    if (badCrc) {
        // Flips eight of the sixteen bits, so the sum is wrong whatever its value was.
        crc ^= 0x5555;
    }
    out += static_cast<char>(ETX);
    out += subCode;
    // High byte first, and escaped like the payload, since a checksum byte can happen to equal a
    // control character.
    for (BYTE b : {static_cast<BYTE>(crc >> 8), static_cast<BYTE>(crc)}) {
        if (NeedsEscape(connType, b)) {
            out += static_cast<char>(ESC);
            out += static_cast<char>(b ^ kEscapeXor);
        } else {
            out += static_cast<char>(b);
        }
    }
    out += static_cast<char>(CR);
    return out;
}

} // namespace

std::string HostControl(BYTE connType, char type, std::string_view four, char subCode, bool badCrc) {
    // A control frame carries two zero bytes before its four. They are covered by the checksum,
    // and the explicit length keeps them.
    std::string covered("\0\0", 2);
    covered.append(four);
    return Frame(connType, SOH, type, covered, subCode, badCrc);
}

std::string HostData(BYTE connType, char letter, std::string_view payload, char subCode, bool badCrc) {
    return Frame(connType, STX, letter, payload, subCode, badCrc);
}

SessionRig::SessionRig(BYTE connType) : connType(connType) {
    session.Link().AttachLine(&line, connType, true);
}

void SessionRig::Receive(const std::string& bytes) {
    session.Link().FrameReceiver(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
}

void SessionRig::Pump() {
    // A message is copied and removed before it runs, because handling it may post more. The limit
    // of 1000 ends a test whose driver keeps posting to itself.
    for (int i = 0; i < 1000 && !port.posted.empty(); ++i) {
        const Posted p = port.posted.front();
        port.posted.pop_front();
        session.HandleMessage(p.msg, p.wParam, p.lParam);
    }
}

std::vector<OutFrame> SessionRig::TakeFrames() {
    std::vector<OutFrame> frames = Frames(line.written);
    line.written.clear();
    return frames;
}

void SessionRig::Request(char letter, const std::string& record) {
    // The record must be in the ring before the message, which is handled at once and reads it.
    RingPut(RingBySelector(RING_HOSTCMD), reinterpret_cast<const BYTE*>(record.data()),
            static_cast<DWORD>(record.size()));
    session.HandleMessage(WM_HOSTCOMMAND, static_cast<WPARAM>(letter), GET_ALL);
}

void SessionRig::LogIn() {
    // The last byte is a zero, hence the explicit length. Recorded timers and posted messages are
    // not cleared here.
    Receive(HostControl(connType, 'D', std::string("G**\0", 4), 'A'));
    TakeFrames();
    port.fired.clear();
    ResetRing(RingBySelector(RING_SVCDATA)); // the driver's texts to the main client
}

std::string Record(std::size_t length) {
    std::string record(length, '\0');
    // Record(4) is "ABC" and a zero. The letters repeat every 26 bytes, so a block starting at
    // 1024 begins with 'K' and one at 2048 with 'U', which makes a misplaced block visible.
    for (std::size_t i = 0; i + 1 < length; ++i) {
        record[i] = static_cast<char>('A' + i % 26);
    }
    return record;
}

} // namespace linktest
