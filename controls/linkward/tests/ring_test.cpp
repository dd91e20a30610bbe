// ring_test.cpp: the ring algorithms on a small ring: the read options, spans that wrap and the
// mirror, a full ring, refused writes, consuming, fixed-size gets, reset and the high-water mark.
#include "controls/linkward/linkward_interface.h"
#include "controls/linkward/ringbuff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Small enough to work out each wrap by hand: position p + n past 16 continues at p + n - 16.
constexpr DWORD kSize = 16;

// Each test runs on a new ring, made by the initializer of ring_ and freed in TearDown. Behind end
// lies the mirror, another kSize bytes, where a get copies the wrapped part of a span so that the
// reader sees one block.
class Ring : public ::testing::Test {
protected:
    void TearDown() override { DeleteRing(ring_); }

    bool Put(const std::string& bytes) {
        return RingPut(ring_, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    }
    // The span of that option as text, "<none>" for no span (whose count must be 0).
    std::string Get(LONG option) {
        // Starts at a value no get may leave, so a RingGet that returns no span without setting
        // the count to 0 fails in Span.
        LONG count = -1;
        const BYTE* span = RingGet(ring_, &count, option);
        return Span(span, count);
    }
    // The count goes in as the length wanted and comes back as the length of the span, 0 when
    // there is none.
    std::string GetWithCount(LONG wanted) {
        LONG count = wanted;
        const BYTE* span = RingGetWithCount(ring_, &count);
        return Span(span, count);
    }
    // Moves the empty ring's read and write positions to base + at.
    void StartAt(DWORD at) {
        // Relies on a new or reset ring with both positions at base, and on at being below kSize:
        // the filler must fit, since the result of Put is not checked here.
        Put(std::string(at, 'x'));
        RingUpdate(ring_, static_cast<LONG>(at));
    }
    // Marks the mirror, to see whether a get copies into it.
    void MarkMirror() { std::memset(ring_->end, '#', kSize); }
    std::string Mirror() const { return std::string(reinterpret_cast<const char*>(ring_->end), kSize); }

    static std::string Span(const BYTE* span, LONG count) {
        if (span == nullptr) {
            EXPECT_EQ(count, 0);
            return "<none>";
        }
        // Built from the count, not up to a NUL, because records include their NUL.
        return std::string(reinterpret_cast<const char*>(span), static_cast<std::size_t>(count));
    }

    RingBuff* ring_ = NewRing(kSize);
};

TEST_F(Ring, NewRingIsEmptyWithHalfItsSizeAsHighWater) {
    EXPECT_EQ(ring_->size, kSize);
    EXPECT_EQ(ring_->held, 0u);
    EXPECT_EQ(ring_->highWater, 8u);
    EXPECT_EQ(ring_->reserved, 0u);
    EXPECT_EQ(ring_->end, ring_->base + kSize);
    EXPECT_EQ(ring_->read, ring_->base);
    EXPECT_EQ(ring_->write, ring_->base);
}

// A record includes its closing NUL and a line its closing CR or LF, whichever comes first.
// GET_RECORD and GET_LINE give nothing while that end is missing; GET_RECORD_OR_ALL then falls
// back to all held bytes. The s suffix keeps the bytes after an embedded NUL.
TEST_F(Ring, ReadOptionsChooseTheSpan) {
    using namespace std::string_literals;
    struct Case {
        std::string held;
        LONG option;
        std::string span;
    };
    const Case cases[] = {
        {"", GET_ALL, "<none>"},
        {"", GET_RECORD_OR_ALL, "<none>"},
        {"abc", GET_RECORD, "<none>"},
        {"abc\0"s, GET_RECORD, "abc\0"s},
        {"abc", GET_RECORD_OR_ALL, "abc"},
        {"ab\0cd"s, GET_RECORD_OR_ALL, "ab\0"s},
        {"ab\0cd"s, GET_ALL, "ab\0cd"s},
        {"ab\0cd"s, GET_LINE, "<none>"},
        {"ab\ncd"s, GET_LINE, "ab\n"},
        {"a\r\nb", GET_LINE, "a\r"},
        {"\nb", GET_LINE, "\n"},
        // Any other option reads as GET_RECORD_OR_ALL.
        {"ab\0cd"s, 4, "ab\0"s},
        {"abc", -1, "abc"},
        {"ab\0cd"s, 0x10002, "ab\0"s},
    };
    for (const Case& c : cases) {
        // Puts both positions back at base, so no span in this table wraps.
        ResetRing(ring_);
        ASSERT_TRUE(Put(c.held));
        EXPECT_EQ(Get(c.option), c.span) << "option " << c.option << " on " << c.held.size() << " bytes";
        EXPECT_EQ(ring_->held, c.held.size()) << "a get consumes nothing";
    }
}

TEST_F(Ring, RecordCompletesWhenItsNulArrives) {
    ASSERT_TRUE(Put("abc"));
    EXPECT_EQ(Get(GET_RECORD), "<none>");
    ASSERT_TRUE(Put(std::string(1, '\0')));
    EXPECT_EQ(Get(GET_RECORD), std::string("abc\0", 4));
}

// A reader taking lines gets an extra one, the lone LF, for each CR LF pair.
TEST_F(Ring, CrLfComesOutAsTwoLines) {
    ASSERT_TRUE(Put("ok\r\n"));
    EXPECT_EQ(Get(GET_LINE), "ok\r");
    RingUpdate(ring_, 3);
    EXPECT_EQ(Get(GET_LINE), "\n");
}

// 10 + 6 = 16: the record fills the ring right up to end. The write position wraps to base, but
// the bytes are already in one piece, so the mirror must keep its marks.
TEST_F(Ring, RecordEndingJustBeforeEndNeedsNoMirror) {
    StartAt(10);
    MarkMirror();
    ASSERT_TRUE(Put(std::string("abcde\0", 6)));
    EXPECT_EQ(ring_->write, ring_->base);
    EXPECT_EQ(Get(GET_RECORD), std::string("abcde\0", 6));
    EXPECT_EQ(Mirror(), std::string(kSize, '#'));
}

// From position 12, "wrap" fills the last 4 bytes and "ped!" with its NUL goes to base. The get
// copies just those 5 bytes behind end, and consuming 9 leaves read at 12 + 9 - 16 = 5.
TEST_F(Ring, WrappedRecordReadsAsOneBlock) {
    StartAt(12);
    MarkMirror();
    ASSERT_TRUE(Put(std::string("wrapped!\0", 9)));
    EXPECT_EQ(Get(GET_RECORD), std::string("wrapped!\0", 9));
    EXPECT_EQ(Mirror(), std::string("ped!\0", 5) + std::string(kSize - 5, '#'));
    RingUpdate(ring_, 9);
    EXPECT_EQ(ring_->read, ring_->base + 5);
    EXPECT_EQ(ring_->held, 0u);
}

// Read equals write both in a full and in an empty ring, so held alone tells them apart. Here 11
// bytes lie before end and 5 at base.
TEST_F(Ring, FullRingReadsWholeFromRead) {
    StartAt(5);
    const std::string all = "0123456789ABCDEF";
    ASSERT_TRUE(Put(all));
    EXPECT_EQ(ring_->held, kSize);
    EXPECT_EQ(ring_->write, ring_->read);
    EXPECT_EQ(Get(GET_ALL), all);
    EXPECT_EQ(Get(GET_RECORD_OR_ALL), all);
}

// With 10 held, 7 more would make 17, so none of them is stored and 7 are counted as dropped. The
// count outlives ResetRing: the later 17 bytes bring it to 24.
TEST_F(Ring, WriteThatDoesNotFitIsRefusedWholeAndCounted) {
    ASSERT_TRUE(Put("0123456789"));
    EXPECT_FALSE(Put("abcdefg"));
    EXPECT_EQ(ring_->held, 10u);
    EXPECT_EQ(RingDroppedBytes(ring_), 7u);
    EXPECT_EQ(Get(GET_ALL), "0123456789");
    EXPECT_TRUE(Put("abcdef")); // exactly the free space
    EXPECT_EQ(Get(GET_ALL), "0123456789abcdef");

    ResetRing(ring_);
    EXPECT_FALSE(Put(std::string(kSize + 1, 'z'))); // longer than the ring
    EXPECT_EQ(ring_->held, 0u);
    EXPECT_EQ(RingDroppedBytes(ring_), 7u + kSize + 1);
}

TEST_F(Ring, ConsumingWrapsAndNeverTakesMoreThanHeld) {
    StartAt(14);
    ASSERT_TRUE(Put("abcdef"));
    // "ab" lies at 14 and 15, "cdef" from base on; taking 4 moves read to 14 + 4 - 16 = 2.
    RingUpdate(ring_, 4);
    EXPECT_EQ(ring_->read, ring_->base + 2);
    EXPECT_EQ(Get(GET_ALL), "ef");
    // Zero and negative counts change nothing, and 50 is cut to the 2 bytes held, so read stops at
    // write instead of passing it.
    RingUpdate(ring_, -3);
    RingUpdate(ring_, 0);
    EXPECT_EQ(ring_->held, 2u);
    RingUpdate(ring_, 50);
    EXPECT_EQ(ring_->held, 0u);
    EXPECT_EQ(ring_->read, ring_->write);
}

// From position 13, "123" ends exactly at end and "45" wraps to base. Three bytes therefore need
// no copy, while five do.
TEST_F(Ring, FixedSizeGetNeedsThatManyBytes) {
    StartAt(13);
    MarkMirror();
    ASSERT_TRUE(Put("12345"));
    EXPECT_EQ(GetWithCount(6), "<none>");
    EXPECT_EQ(GetWithCount(0), "<none>");
    EXPECT_EQ(GetWithCount(-1), "<none>");
    EXPECT_EQ(GetWithCount(3), "123");
    // Has to come before the get of 5, which needs the wrapped bytes behind end and so overwrites
    // marks.
    EXPECT_EQ(Mirror(), std::string(kSize, '#'));
    EXPECT_EQ(GetWithCount(5), "12345");
    EXPECT_EQ(ring_->held, 5u);
}

// The mark itself counts as above: 7 bytes are below it, 8 reach it.
TEST_F(Ring, ResetEmptiesAndHighWaterIsHalf) {
    ASSERT_TRUE(Put("1234567"));
    EXPECT_FALSE(IsRingAboveHighWater(ring_));
    ASSERT_TRUE(Put("8"));
    EXPECT_TRUE(IsRingAboveHighWater(ring_));
    // Moves read off base and sets reserved by hand, so that the reset has something to undo in
    // each field checked below.
    RingUpdate(ring_, 3);
    ring_->reserved = 9;
    ResetRing(ring_);
    EXPECT_EQ(ring_->held, 0u);
    EXPECT_EQ(ring_->read, ring_->base);
    EXPECT_EQ(ring_->write, ring_->base);
    EXPECT_EQ(ring_->reserved, 0u);
    EXPECT_EQ(Get(GET_ALL), "<none>");
}

} // namespace
