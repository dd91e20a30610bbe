// picture_receiver_test.cpp: the picture packet reader over the terminal's link: headers, escapes,
// checksums, skipped bytes and repeated SOH, acknowledgements, the end packet, spent packets with the
// abort and the drain to CR, oversized packets, 30 seconds of silence, a cancel and the link's end;
// and the numbering of the picture windows.
#include "controls/term/core/picture_receiver.h"
#include "controls/term/core/picture_slots.h"
#include "controls/term/core/tests/picture_packet_bytes.h"
#include "controls/term/core/tests/term_rig.h"
#include "platform/core/clock.h"

#include <gtest/gtest.h>

namespace term {
namespace {

using test::kAbort;
using test::kAckA;
using test::kAckD;
using test::Packet;
using test::TermRig;

TEST(PictureHeaderTest, ColumnAndRow) {
    const std::tuple<const char*, int, int> cases[] = {
        {"5 12", 5, 12}, {"12 3", 12, 3}, {"7 4", 7, 4}, {"5", 5, 2}, {"5 ", 5, 2}, {"", 0, 2}, {"x y", 0, 2},
    };
    for (const auto& [data, column, row] : cases) {
        int c = 0;
        int r = 2;
        ParsePictureHeader(data, c, r);
        EXPECT_EQ(c, column) << data;
        EXPECT_EQ(r, row) << data;
    }
}

class PictureReceiverTest : public ::testing::Test {
protected:
    PictureReceiverTest() : receiver(rig.terminal) {
        // Each idle step hands over the next piece, or lets a second pass on the test clock.
        rig.link.SetIdleStep([this] {
            if (!rig.pending.empty()) {
                rig.Put(rig.pending.front());
                rig.pending.pop_front();
            } else if (closeWhenDry) {
                rig.link.Close();
            } else {
                clock.Advance(1000);
            }
        });
    }
    std::string Data() {
        const std::uint8_t* bytes = nullptr;
        int count = 0;
        if (!receiver.ReadData(bytes, count)) {
            return "<none>";
        }
        return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    }

    platform::TestClock clock;
    TermRig rig;
    CPictureReceiver receiver;
    bool closeWhenDry = false;
};

TEST_F(PictureReceiverTest, HeaderIsAcknowledgedAfterSkippedBytes) {
    rig.pending = {"noise\x01\x01q", Packet('A', "5 12").substr(1)};
    int column = 0;
    int row = 2;
    ASSERT_TRUE(receiver.ReadHeader(column, row));
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 12);
    EXPECT_EQ(rig.written, kAckA);
}

TEST_F(PictureReceiverTest, DataPackets) {
    struct Case {
        const char* name;
        std::string wire;
        std::string data; // "<none>": no packet
        std::string written;
    };
    const Case cases[] = {
        {"plain", Packet('D', "JFIF"), "JFIF", kAckD},
        {"escapes", Packet('D', std::string("a#\r\x01z")), std::string("a#\r\x01z"), kAckD},
        {"raw CR as checksum", std::string("\x01\x44\x0D#M\r"), "\r", kAckD},
        {"CR after # ends the packet", std::string("\x01\x44\xC3") + "ab#\r", "ab", kAckD},
        {"end packet", Packet('Z', ""), "<none>", ""},
        {"one bad packet, then a good one", Packet('D', "xy", 1) + Packet('D', "ok"), "ok", kAckD},
        {"an unknown type is spent", Packet('H', "h") + Packet('D', "ok"), "ok", kAckD},
        {"oversized is spent", Packet('D', std::string(2050, 'q')) + Packet('D', "ok"), "ok", kAckD},
        {"two bad packets: abort and drain", Packet('D', "xy", 1) + Packet('D', "xy", 1) + "junk\rrest",
         "<none>", kAbort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.written.clear();
        rig.link.ClearQueue();
        rig.pending = {c.wire};
        EXPECT_EQ(Data(), c.data);
        EXPECT_EQ(rig.written, c.written);
    }
    // The drain stopped at the CR.
    EXPECT_EQ(rig.terminal.ReadChar(0), 'r');
}

TEST_F(PictureReceiverTest, SilenceCancelAndTheLinksEnd) {
    // Thirty seconds without a byte: the abort goes out.
    int column = 0;
    int row = 2;
    EXPECT_FALSE(receiver.ReadHeader(column, row));
    EXPECT_EQ(rig.written, kAbort);
    EXPECT_EQ(row, 2);

    // A cancel fails the waiting read at once, with the abort.
    rig.written.clear();
    receiver.Cancel();
    rig.pending = {Packet('D', "late")};
    EXPECT_EQ(Data(), "<none>");
    EXPECT_EQ(rig.written, kAbort);

    // The link's end stops the transfer without a word.
    CPictureReceiver second(rig.terminal);
    rig.written.clear();
    closeWhenDry = true;
    rig.pending.clear();
    EXPECT_FALSE(second.ReadHeader(column, row));
    EXPECT_TRUE(second.Quit());
    EXPECT_EQ(rig.written, "");
}

TEST(PictureSlotsTest, NumbersAreReusedOnlyFromTheEnd) {
    int windows[5] = {};
    PictureSlots<int> numbers;
    EXPECT_EQ(numbers.Add(&windows[0]), 0); // #1
    EXPECT_EQ(numbers.Add(&windows[1]), 1); // #2
    EXPECT_EQ(numbers.Add(&windows[2]), 2); // #3
    numbers.Remove(2);
    EXPECT_EQ(numbers.Add(&windows[3]), 2) << "closing #3 gives #3 again";
    numbers.Remove(1);
    EXPECT_EQ(numbers.At(1), nullptr);
    EXPECT_EQ(numbers.Add(&windows[4]), 3) << "closing #2 first gives #4";
    numbers.Remove(3);
    numbers.Remove(2);
    EXPECT_EQ(numbers.Count(), 1) << "the empty slots at the end go";
    numbers.Remove(7);
    EXPECT_EQ(numbers.At(0), &windows[0]);
}

} // namespace
} // namespace term
