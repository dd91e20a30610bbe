// frame_receiver_fuzz.cpp: libFuzzer target for the driver's side of the host link. The input's
// first byte picks the connection type and the slice size; the rest arrives as line bytes at a
// session with one request under way, whose own messages run after every slice, so the receiver,
// the dispatch of every frame type and letter, the resynchronisation and the sender all see host
// input. It stops the run when the receiver breaks its contract: a stored payload longer than its
// buffer allows, or a frame whose CRC does not cover what was stored.
#include "controls/linkward/host_session.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/quiet_port.h"
#include "controls/linkward/request_file_flag.h"
#include "controls/linkward/rings.h"

#include <cstdint>
#include <cstdlib>
#include <deque>

namespace {

class NullLine : public LineWriter {
public:
    void WriteLine(std::span<const BYTE> bytes) override {
        if (bytes.size() > hostframe::kFrameBufferSize) {
            std::abort();
        }
    }
    bool HasRoom() override { return true; }
    bool CarrierPresent() override { return true; }
    void HangUp() override {}
};

void CheckFrame(const ReceivedFrame& frame) {
    if (frame.length >= ReceivedFrame::kPayloadBufferSize || frame.payload[frame.length] != 0) {
        std::abort();
    }
    if (!frame.control && !frame.overrun) {
        WORD crc = hostframe::Crc16Update(0, frame.letter);
        crc = hostframe::Crc16(std::span(frame.payload.data(), frame.length), crc);
        if (crc != frame.computed) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const bool ringsMade = (AllocRings(), true);
    (void)ringsMade;
    ResetAllRings();
    SetRequestFileFlag(0);

    const BYTE connType = data[0] & 0x03;
    const std::size_t slice = 1 + (data[0] >> 2);
    std::span<const BYTE> input(data + 1, size - 1);

    // The receiver alone, checked frame by frame.
    HostFrameReceiver receiver([](const ReceivedFrame& frame) {
        CheckFrame(frame);
        return (frame.subCode & 1) == 0;
    });
    receiver.Consume(input);

    // The whole session, with a request under way.
    QuietPort port;
    NullLine line;
    HostSession session(port);
    session.Link().AttachLine(&line, connType, true);
    session.Link().State().sessionUp = true;
    const std::string record(2100, 'r');
    RingPut(RingBySelector(RING_HOSTCMD), reinterpret_cast<const BYTE*>(record.data()), 2100);
    session.HandleMessage(1031, 'X', GET_ALL);
    for (std::size_t at = 0; at < input.size(); at += slice) {
        session.Link().FrameReceiver(input.subspan(at, std::min(slice, input.size() - at)));
        for (int i = 0; i < 64 && !port.posted.empty(); ++i) {
            const QuietPort::Message m = port.posted.front();
            port.posted.pop_front();
            session.HandleMessage(m.msg, m.wParam, m.lParam);
        }
    }
    return 0;
}
