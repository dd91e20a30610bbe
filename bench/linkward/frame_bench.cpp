// frame_bench.cpp: how fast the driver's link moves payload. Receive: a 4 MB stream of 1024-byte
// data frames of random bytes through the receiver alone and through the whole session (CRC check,
// acknowledgements, ring writes and their reader), in 1460-byte slices as a socket delivers them.
// Send: requests of 8 KB cut into blocks, stuffed and written to a line that keeps nothing. Both
// with the TCP/IP and the serial escape set; bytes per second count payload, not wire bytes.
#include "controls/linkward/driver_messages.h"
#include "controls/linkward/host_session.h"
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/quiet_port.h"
#include "controls/linkward/rings.h"
#include "platform/core/clock.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <string>

namespace {

using namespace hostframe;

constexpr std::size_t kStreamBytes = 4 * 1024 * 1024;
constexpr std::size_t kSlice = 1460;

class CountingLine : public LineWriter {
public:
    void WriteLine(std::span<const BYTE> bytes) override { written += bytes.size(); }
    bool HasRoom() override { return true; }
    bool CarrierPresent() override { return true; }
    void HangUp() override {}
    std::size_t written = 0;
};

// Data frames of letter 'C' carrying random payload, with a control 'E' in front that opens them.
std::string HostStream(BYTE connType) {
    std::mt19937 random(7);
    std::string stream;
    FrameBuffer buffer{};
    std::size_t n = BuildControlFrame(buffer, connType, 'E', 0, {'C', '*', '*', '*'}, 'B');
    stream.append(reinterpret_cast<const char*>(buffer.data()), n);
    std::vector<BYTE> payload(kMaxSendPayload);
    for (std::size_t sent = 0; sent < kStreamBytes; sent += payload.size()) {
        for (BYTE& b : payload) {
            b = static_cast<BYTE>(random());
        }
        n = BuildDataFrame(buffer, connType, 'C', payload, 'G');
        stream.append(reinterpret_cast<const char*>(buffer.data()), n);
    }
    return stream;
}

void ReceiveOnly(benchmark::State& state) {
    const std::string stream = HostStream(static_cast<BYTE>(state.range(0)));
    std::size_t frames = 0;
    HostFrameReceiver receiver([&](const ReceivedFrame& frame) {
        frames += frame.Good();
        return true;
    });
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += kSlice) {
            receiver.Consume(std::span(reinterpret_cast<const BYTE*>(stream.data()) + at,
                                       std::min(kSlice, stream.size() - at)));
        }
    }
    benchmark::DoNotOptimize(frames);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
}

void ReceiveThroughSession(benchmark::State& state) {
    const BYTE connType = static_cast<BYTE>(state.range(0));
    const std::string stream = HostStream(connType);
    AllocRings();
    QuietPort port;
    CountingLine line;
    HostSession session(port);
    session.Link().AttachLine(&line, connType, false);
    RingBuff* ring = RingBySelector(RING_SVCDATA);
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += kSlice) {
            session.Link().FrameReceiver(std::span(reinterpret_cast<const BYTE*>(stream.data()) + at,
                                                   std::min(kSlice, stream.size() - at)));
            // The main client takes the service data as it comes.
            LONG count = 0;
            RingGet(ring, &count, GET_ALL);
            RingUpdate(ring, count);
        }
    }
    FreeRings();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStreamBytes));
}

void SendRequests(benchmark::State& state) {
    const BYTE connType = static_cast<BYTE>(state.range(0));
    constexpr std::size_t kRequest = 8 * 1024;
    std::mt19937 random(11);
    std::string record(kRequest, '\0');
    for (std::size_t i = 0; i + 1 < kRequest; ++i) {
        record[i] = static_cast<char>(1 + random() % 255);
    }
    FrameBuffer buffer{};
    const std::size_t ackLength = BuildControlFrame(buffer, connType, 'A', 0, {0, 0, 0x20, 0}, 'B');
    const std::span<const BYTE> ack(buffer.data(), ackLength);
    AllocRings();
    QuietPort port;
    CountingLine line;
    HostSession session(port);
    session.Link().AttachLine(&line, connType, false);
    session.Link().State().sessionUp = true;
    for (auto _ : state) {
        RingPut(RingBySelector(RING_HOSTCMD), reinterpret_cast<const BYTE*>(record.data()), kRequest);
        session.HandleMessage(WM_HOSTCOMMAND, 'X', GET_ALL);
        while (!port.posted.empty()) {
            const auto m = port.posted.front();
            port.posted.pop_front();
            session.HandleMessage(m.msg, m.wParam, m.lParam);
        }
        session.Link().FrameReceiver(ack); // the host's acknowledgement frees the sender
    }
    FreeRings();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRequest));
}

} // namespace

BENCHMARK(ReceiveOnly)->Arg(kConnTcp)->Arg(kConnSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiveThroughSession)->Arg(kConnTcp)->Arg(kConnSerial)->Unit(benchmark::kMillisecond);
BENCHMARK(SendRequests)->Arg(kConnTcp)->Arg(kConnSerial)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
