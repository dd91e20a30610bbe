// Tests of the host link's ring and writes, and of the port class's timed reads and writes over it.
#include "controls/term/core/gf_serial.h"
#include "controls/term/core/library_error.h"
#include "controls/term/core/sr_host_link.h"
#include "controls/term/core/term_codes.h"

#include "platform/core/clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace term {
namespace {

std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    }
    return bytes;
}

std::string ReadAll(GFComLink& link, int count) {
    std::string out(static_cast<std::size_t>(count), '\0');
    const int read = link.ReadData(out.data(), count);
    out.resize(static_cast<std::size_t>(std::max(read, 0)));
    return out;
}

TEST(HostLink, ReadDataTakesWhatWaitsAndThenReportsNoData) {
    SRHostLink link;
    EXPECT_EQ(link.ReadChar(), kNoData);
    EXPECT_EQ(link.PutHostData("hello", 5), 5);
    GFQueueStatus status;
    link.GetQueueStatus(status);
    EXPECT_EQ(status.inputCount, 5);
    EXPECT_EQ(status.outputCount, 0);
    EXPECT_EQ(ReadAll(link, 10), "hello");
    EXPECT_EQ(link.ReadChar(), kNoData);
    // Top-bit bytes come back as 0-255, never negative.
    EXPECT_EQ(link.PutHostData("\xFF\x80", 2), 2);
    EXPECT_EQ(link.ReadChar(), 0xFF);
    EXPECT_EQ(link.ReadChar(), 0x80);
}

// The positions wrap at 40960 and the bytes come back in order, by block and by byte.
TEST(HostLink, PositionsWrapAroundTheRing) {
    SRHostLink link;
    const std::string first = Pattern(40000, 1);
    ASSERT_EQ(link.PutHostData(first.data(), 40000), 40000);
    EXPECT_EQ(ReadAll(link, 40000), first);
    const std::string second = Pattern(2000, 2);
    ASSERT_EQ(link.PutHostData(second.data(), 2000), 2000);
    std::string back;
    for (int c = link.ReadChar(); c >= 0; c = link.ReadChar()) {
        back.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(back, second);
}

// Unread bytes are never overwritten: a put takes what fits and says so.
TEST(HostLink, AFullRingTakesOnlyWhatFits) {
    SRHostLink link;
    const std::string bytes = Pattern(50000, 3);
    EXPECT_EQ(link.PutHostData(bytes.data(), 50000), SRHostLink::kRingSize - 1);
    EXPECT_EQ(link.PutHostData("x", 1), 0);
    EXPECT_EQ(ReadAll(link, 100), bytes.substr(0, 100));
    EXPECT_EQ(link.PutHostData(bytes.data() + SRHostLink::kRingSize - 1, 500), 100);
    const std::string rest = ReadAll(link, 50000);
    EXPECT_EQ(rest, bytes.substr(100, SRHostLink::kRingSize - 1));
}

// A purge drops what waits, also across the ring's end, and later bytes come through.
TEST(HostLink, ClearQueueDropsUnreadBytes) {
    SRHostLink link;
    const std::string bytes = Pattern(40000, 4);
    ASSERT_EQ(link.PutHostData(bytes.data(), 40000), 40000);
    EXPECT_EQ(ReadAll(link, 39000), bytes.substr(0, 39000));
    ASSERT_EQ(link.PutHostData(bytes.data(), 5000), 5000); // wraps
    EXPECT_EQ(link.ClearQueue(), 1);
    GFQueueStatus status;
    link.GetQueueStatus(status);
    EXPECT_EQ(status.inputCount, 0);
    EXPECT_EQ(link.ReadChar(), kNoData);
    ASSERT_EQ(link.PutHostData("ok", 2), 2);
    EXPECT_EQ(ReadAll(link, 10), "ok");
}

TEST(HostLink, EveryWriteIsOneEventWithItsFullCount) {
    SRHostLink link;
    std::vector<std::string> events;
    link.SetWriteSink([&](const char* bytes, int count) { events.emplace_back(bytes, count); });
    EXPECT_EQ(link.WriteString(""), 0);
    EXPECT_EQ(link.WriteChar('A'), 0);
    EXPECT_EQ(link.WriteData("\x1B[A", 3), 3);
    EXPECT_EQ(link.WriteString("ab"), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"", "A", "\x1B[A", "ab"}));
    EXPECT_EQ(link.SendImmediate('x'), 1);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(link.SystemIdle(), 1);
}

TEST(HostLink, AClosedLinkFailsEveryReadAtOnce) {
    SRHostLink link;
    link.PutHostData("abc", 3);
    link.Close();
    EXPECT_EQ(link.ReadChar(), kLinkError);
    char buffer[4];
    EXPECT_EQ(link.ReadData(buffer, 4), kLinkError);
    EXPECT_EQ(link.PutHostData("d", 1), 0);
    GFSerial port(&link);
    EXPECT_EQ(port.ReadChar(60000), kLinkError);
}

// The timed read runs the idle step while it waits: a byte the idle step brings ends the wait, a
// time-out of 0 never idles, and time running out on the process clock gives -802.
TEST(PortClass, TimedReadIdlesUntilAByteOrTheTimeOut) {
    platform::TestClock clock;
    SRHostLink link;
    GFSerial port(&link);
    int steps = 0;
    link.SetIdleStep([&] {
        if (++steps == 3) {
            link.PutHostData("Z", 1);
        }
    });
    EXPECT_EQ(port.ReadChar(0), kNoData);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(port.ReadChar(1000), 'Z');
    EXPECT_EQ(steps, 3);

    link.SetIdleStep([&] { clock.Advance(100); });
    EXPECT_EQ(port.ReadChar(1000), kNoData);
    EXPECT_EQ(port.InputCount(), 0);
}

class FailingIdleLink : public SRHostLink {
public:
    int SystemIdle() override { return -7; }
};

TEST(PortClass, ANegativeIdleStepEndsTheWaitWithItsValue) {
    FailingIdleLink link;
    GFSerial port(&link);
    EXPECT_EQ(port.ReadChar(5000), -7);
}

class KeyRecorder : public GFSerial {
public:
    using GFSerial::GFSerial;
    int WriteChar(int byte) override {
        keys.push_back(static_cast<char>(byte));
        return GFSerial::WriteChar(byte);
    }
    std::string keys;
};

TEST(PortClass, WriteTextPrintfAndBlocks) {
    SRHostLink link;
    std::vector<std::string> events;
    link.SetWriteSink([&](const char* bytes, int count) { events.emplace_back(bytes, count); });
    KeyRecorder port(&link);
    port.WriteText("ID", GFSerial::kNoTerminator);
    port.WriteText("me", GFSerial::kLineFeedKey);
    EXPECT_EQ(port.keys, "\n"); // the LF goes through the (overridable) key write
    EXPECT_EQ(port.Printf("%c[%d;%dR", 27, 12, 80), 8);
    const std::string longText(600, 'x');
    EXPECT_EQ(port.Printf("%s", longText.c_str()), 511);
    EXPECT_EQ(events, (std::vector<std::string>{"ID", "me", "\n", "\x1B[12;80R", std::string(511, 'x')}));

    link.PutHostData("block", 5);
    char buffer[8] = {};
    EXPECT_EQ(port.InputCount(), 5);
    EXPECT_EQ(port.ReadBuffer(buffer, 8), 5);
    EXPECT_EQ(std::string(buffer, 5), "block");
    EXPECT_EQ(port.WriteBuffer("xy", 2), 2);
    SRHostLink other;
    port.Bind(&other);
    EXPECT_EQ(port.Link(), &other);
}

// Operations the kit leaves without a default stop the program with the library error box.
TEST(LinkDeathTest, AnOperationWithoutDefaultShowsLibraryErrorAndExits) {
    EXPECT_EXIT(
        {
            SetLibraryErrorSink([](const std::string& title, const std::string& text) {
                std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
            });
            SRHostLink link;
            link.DumpStatus();
        },
        ::testing::ExitedWithCode(1),
        "\\[Library Error\\] Pure Virtual function called @GFComLink,[0-9]+\nUnable");
}

} // namespace
} // namespace term
