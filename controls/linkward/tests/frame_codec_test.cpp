// frame_codec_test.cpp: the wire form of host frames: the CRC against its check value and the
// bytes it covers, the two escape sets, and the receiver taking frames in any pieces, restarting
// at a start byte, ignoring the terminator and refusing payloads that do not fit its buffer.
#include "controls/linkward/frame_receiver.h"
#include "link_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hostframe;
using linktest::HostControl;
using linktest::HostData;

// Pushes host frames through the receiver and compares what comes out with what went in. Frames
// come from BuildControlFrame and BuildDataFrame or from the HostControl and HostData helpers, and
// reach HostFrameReceiver::Consume as a span of bytes. Finished frames land in a Collector, whose
// list the tests then read. Bytes returns a view and copies nothing, so its string must live until
// Consume returns, which a temporary in the same expression does. Each test builds its own
// receiver, so no parse state passes between tests.
std::span<const BYTE> Bytes(const std::string& s) {
    return {reinterpret_cast<const BYTE*>(s.data()), s.size()};
}

// Every frame that reaches the check state; the receiver always moves on.
struct Collector {
    std::vector<ReceivedFrame> frames;
    // The callback captures this, so a Collector has to stay where it was built: a copy's receiver
    // would still append to the first object's list.
    HostFrameReceiver receiver{[this](const ReceivedFrame& f) {
        frames.push_back(f);
        return true;
    }};
};

TEST(HostFrameCrc, XmodemCheckValueAndCoverage) {
    EXPECT_EQ(Crc16(Bytes("123456789")), 0x31C3);
    // Control 'A' with field 0 and "****": the seven covered bytes only.
    FrameBuffer buffer{};
    const std::size_t length = BuildControlFrame(buffer, kConnTcp, 'A', 0, {'*', '*', '*', '*'}, 'B');
    // The explicit length 7 keeps the two zero bytes; built from the literal alone, the string
    // would end after 'A'. The CRC is taken over unescaped bytes, without SOH, ETX or the sub-code
    // 'B'.
    const WORD crc = Crc16(Bytes(std::string("A\0\0****", 7)));
    // SOH 'A' 0x00 0x00 (escaped on TCP) '*'x4 ETX 'B' CRC CR.
    const std::vector<BYTE> expected = {SOH, 'A', ESC, 0x40, ESC, 0x40, '*', '*', '*', '*', ETX, 'B'};
    // Two CRC bytes and the CR are the least that can follow; the test asks for at least that
    // many, leaving room for a CRC byte that is itself escaped.
    ASSERT_GE(length, expected.size() + 3);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
    EXPECT_EQ(buffer[length - 1], CR);
    Collector c;
    c.receiver.Consume(std::span(buffer.data(), length));
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_EQ(c.frames[0].crc, crc);
    EXPECT_TRUE(c.frames[0].Good());
}

TEST(HostFrameEscape, SetsByConnectionType) {
    struct Case {
        BYTE connType;
        BYTE byte;
        bool escaped;
    };
    // The pairs sit on the edges of the ranges: on TCP 0x1F is escaped and 0x20 is not, 0x9F is
    // and 0xA0 is not. The bare type 7 leaves 0x00 alone, as serial does and TCP does not.
    const Case cases[] = {
        {kConnTcp, 0x00, true},     {kConnTcp, 0x20, false},   {kConnTcp, 0x1F, true},
        {kConnTcp, 0x80, true},     {kConnTcp, 0x9F, true},    {kConnTcp, 0xA0, false},
        {kConnTcp, 0x7F, true},     {kConnTcp, 0xFF, true},    {kConnPpp, 0x05, true},
        {kConnSerial, 0x00, false}, {kConnSerial, 0x11, true}, {kConnSerial, 0x05, false},
        {kConnSerial, 0x1D, true},  {kConnSerial, 0x9A, true}, {kConnSerial, 0x85, false},
        {kConnTapi, 0x13, true},    {7, 0x18, true},           {7, 0x00, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeedsEscape(c.connType, c.byte), c.escaped) << int(c.connType) << " " << int(c.byte);
    }
    // The totals catch a wrong byte the samples miss. On TCP, 0x00-0x1F and 0x80-0x9F give 32
    // each, and 0x7F and 0xFF bring the sum to 66.
    int serial = 0, tcp = 0;
    for (int b = 0; b < 256; ++b) {
        serial += NeedsEscape(kConnSerial, static_cast<BYTE>(b));
        tcp += NeedsEscape(kConnTcp, static_cast<BYTE>(b));
    }
    EXPECT_EQ(serial, 32);
    EXPECT_EQ(tcp, 66);

    FrameBuffer buffer{};
    const BYTE payload[] = {0x00, 0x11, 0x20};
    std::size_t n = BuildDataFrame(buffer, kConnTcp, 'C', payload, 'G');
    // Offset 2 skips the start byte and the letter. An escaped byte goes out as ESC and the byte
    // plus 0x40, so 0x11 becomes ESC 0x51; 0x00 takes two places here but one in the serial frame
    // below.
    EXPECT_EQ(std::vector<BYTE>(buffer.begin() + 2, buffer.begin() + 7),
              (std::vector<BYTE>{ESC, 0x40, ESC, 0x51, 0x20}));
    n = BuildDataFrame(buffer, kConnSerial, 'C', payload, 'G');
    EXPECT_EQ(std::vector<BYTE>(buffer.begin() + 2, buffer.begin() + 6),
              (std::vector<BYTE>{0x00, ESC, 0x51, 0x20}));
    EXPECT_LE(n, kFrameBufferSize);
}

TEST(HostFrameBuild, LargestFrameFitsTheBuffer) {
    FrameBuffer buffer{};
    const std::vector<BYTE> payload(kMaxSendPayload, 0x00); // every byte escaped on TCP
    const std::size_t n = BuildDataFrame(buffer, kConnTcp, 'X', payload, 'E');
    EXPECT_LE(n, kFrameBufferSize);
    Collector c;
    c.receiver.Consume(std::span(buffer.data(), n));
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_TRUE(c.frames[0].Good());
    EXPECT_EQ(c.frames[0].length, kMaxSendPayload);
}

TEST(HostFrameReceiver, AnyChunkingGivesTheSameFrames) {
    std::string payload;
    // 7 and 256 share no factor, so 600 steps run through all 256 byte values more than twice,
    // start bytes and ESC among them.
    for (int i = 0; i < 600; ++i) {
        payload += static_cast<char>(i * 7);
    }
    for (BYTE conn : {kConnSerial, kConnTcp}) {
        const std::string wire = HostControl(conn, 'D', "G\x18\x01\xFF", 'A') + "noise" +
                                 HostData(conn, 'C', payload, 'G') + HostData(conn, 'E', "", 'E');
        // Pieces of one byte part every ESC from the byte it covers, so the receiver has to carry
        // its state from one Consume call to the next.
        for (std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}, wire.size()}) {
            Collector c;
            for (std::size_t at = 0; at < wire.size(); at += piece) {
                c.receiver.Consume(Bytes(wire.substr(at, piece)));
            }
            ASSERT_EQ(c.frames.size(), 3u) << piece;
            EXPECT_TRUE(c.frames[0].control);
            EXPECT_EQ(std::string(c.frames[0].bytes.begin(), c.frames[0].bytes.end()), "G\x18\x01\xFF");
            EXPECT_EQ(c.frames[0].subCode, 'A');
            EXPECT_EQ(
                std::string(reinterpret_cast<const char*>(c.frames[1].payload.data()), c.frames[1].length),
                payload);
            EXPECT_EQ(c.frames[1].payload[c.frames[1].length], 0) << "NUL-terminated";
            EXPECT_EQ(c.frames[2].length, 0);
            for (const ReceivedFrame& f : c.frames) {
                EXPECT_TRUE(f.Good());
            }
        }
    }
}

TEST(HostFrameReceiver, StartByteAbandonsTheFrameInProgress) {
    Collector c;
    std::string control = HostControl(kConnTcp, 'A', "****", 'B');
    // Five bytes end before the control frame's ETX, so it must never reach the callback; the one
    // frame collected is the data frame.
    c.receiver.Consume(Bytes(control.substr(0, 5)));
    c.receiver.Consume(Bytes(HostData(kConnTcp, 'C', "x", 'G')));
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_FALSE(c.frames[0].control);
    EXPECT_TRUE(c.frames[0].Good());
    // 0x81 and 0x82 are not start bytes: inside a payload they are data.
    Collector d;
    d.receiver.Consume(Bytes(HostData(kConnSerial, 'C', std::string("\x81\x82\x85", 3), 'G')));
    ASSERT_EQ(d.frames.size(), 1u);
    EXPECT_EQ(d.frames[0].length, 3);
    EXPECT_TRUE(d.frames[0].Good());
}

TEST(HostFrameReceiver, TerminatorIsNotExaminedAndBadCrcIsSeen) {
    Collector c;
    std::string frame = HostData(kConnTcp, 'C', "abc", 'G');
    frame.back() = '\n';
    c.receiver.Consume(Bytes(frame));
    // A frame with a wrong CRC is still handed to the callback, with Good() false, so the owner
    // can react to it.
    c.receiver.Consume(Bytes(HostData(kConnTcp, 'C', "abc", 'G', true)));
    ASSERT_EQ(c.frames.size(), 2u);
    EXPECT_TRUE(c.frames[0].Good());
    EXPECT_FALSE(c.frames[1].Good());
}

TEST(HostFrameReceiver, OverlongPayloadIsCutAndBad) {
    Collector c;
    // 4095 bytes is the most that fits, since the closing zero takes index 4095. Of the 5000
    // bytes, 905 are dropped, yet the frame is followed to its end and reported once.
    c.receiver.Consume(Bytes(HostData(kConnSerial, 'C', std::string(4095, 'a'), 'G')));
    c.receiver.Consume(Bytes(HostData(kConnSerial, 'C', std::string(5000, 'b'), 'G')));
    ASSERT_EQ(c.frames.size(), 2u);
    EXPECT_TRUE(c.frames[0].Good());
    EXPECT_EQ(c.frames[0].length, 4095);
    EXPECT_FALSE(c.frames[1].Good());
    EXPECT_TRUE(c.frames[1].overrun);
    EXPECT_EQ(c.frames[1].length, 4095);
    EXPECT_EQ(c.frames[1].payload[4095], 0);
}

TEST(HostFrameReceiver, StaysInCheckWhileItsOwnerSaysSo) {
    int calls = 0;
    // While the callback returns false the receiver stays on the frame and asks again as more
    // bytes arrive; the trailing "zz" supplies them. The third answer is true and sends it back to
    // Start.
    HostFrameReceiver receiver([&](const ReceivedFrame&) { return ++calls >= 3; });
    receiver.Consume(Bytes(HostData(kConnTcp, 'C', "x", 'G') + "zz"));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(receiver.GetState(), HostFrameReceiver::State::Start);
    receiver.Consume(Bytes(HostData(kConnTcp, 'C', "x", 'G')));
    EXPECT_EQ(calls, 4);
    receiver.Consume(Bytes(std::string("\x01", 1)));
    EXPECT_EQ(receiver.GetState(), HostFrameReceiver::State::Letter);
}

} // namespace
