// archive_test.cpp: the object stream's primitives: little-endian values, the two string forms, the
// end-of-file, failure and bad-stream rules, raw blocks and the refusals of the writer.
#include "zvscore/zvml_archive.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace {

// Takes ints so that values above 0x7F can be listed without narrowing errors; zero bytes are kept
// as well.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) {
        s.push_back(static_cast<char>(v));
    }
    return s;
}

// The text is taken while the archive still exists, so the tests also depend on the operator
// having written through to the stream by then.
std::string Store(const std::string& text) {
    std::stringstream s;
    CZVMLArchive ar(&s, 0);
    ar << text;
    return s.str();
}

TEST(ZvmlArchive, ValuesAreLittleEndian) {
    std::stringstream s;
    CZVMLArchive out(&s, 0);
    out << BYTE{0x12} << WORD{0x3456} << DWORD{0x789ABCDE};
    EXPECT_EQ(s.str(), Bytes({0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78}));
    // A string stream keeps separate read and write positions, so this archive starts at the first
    // byte written.
    CZVMLArchive in(&s, CZVMLArchive::kLoading);
    BYTE b = 0;
    WORD w = 0;
    DWORD d = 0;
    in >> b >> w >> d;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(d, 0x789ABCDEu);
}

// Lengths up to 254 take one byte. 0xFF marks the long form, in which a little-endian 16-bit
// length follows: 300 is 0x012C, stored as FF 2C 01. Length 255 needs the long form because its
// single byte would be the marker.
TEST(ZvmlArchive, StringLengthForms) {
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {{0, Bytes({0})},
                 {1, Bytes({1})},
                 {254, Bytes({0xFE})},
                 {255, Bytes({0xFF, 0xFF, 0x00})},
                 {300, Bytes({0xFF, 0x2C, 0x01})},
                 {65535, Bytes({0xFF, 0xFF, 0xFF})}};
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        const std::string stored = Store(text);
        EXPECT_EQ(stored, c.prefix + text) << c.length;
        std::stringstream s(stored);
        CZVMLArchive in(&s, CZVMLArchive::kLoading);
        // Starts non-empty to show that reading replaces the old text, even with an empty string.
        std::string back = "old";
        in >> back;
        EXPECT_EQ(back, text) << c.length;
    }
}

// 65535 is the largest length 16 bits can hold. One character more must throw without leaving even
// a prefix in the stream.
TEST(ZvmlArchive, WriterRefusesStringsOverTheLongForm) {
    std::stringstream s;
    CZVMLArchive ar(&s, 0);
    EXPECT_THROW(ar << std::string(65536, 'x'), CZVMLArchiveException);
    EXPECT_TRUE(s.str().empty());
}

// Three bytes cannot fill a four-byte value. The exception carries the failure, while the stream's
// own error flags are cleared.
TEST(ZvmlArchive, ShortReadThrowsZeroesAndClearsTheState) {
    std::stringstream s(Bytes({1, 2, 3}));
    CZVMLArchive ar(&s, CZVMLArchive::kLoading);
    // Starts with all bits set, so a value left untouched would be noticed.
    DWORD d = 0xFFFFFFFF;
    EXPECT_THROW(ar >> d, CZVMLArchiveException);
    EXPECT_EQ(d, 0u);
    EXPECT_TRUE(s.good());
}

TEST(ZvmlArchive, ReadAtEndOfFileGivesZeroWithoutThrowing) {
    std::stringstream s;
    // The flag is set before the read, which separates this case from running out of bytes during
    // a read: that one throws.
    s.setstate(std::ios::eofbit);
    CZVMLArchive ar(&s, CZVMLArchive::kLoading);
    WORD w = 7;
    EXPECT_NO_THROW(ar >> w);
    EXPECT_EQ(w, 0);
}

TEST(ZvmlArchive, StringLongerThanTheRestFailsBeforeReading) {
    // Claims 0xFFFF bytes but holds three.
    std::stringstream s(Bytes({0xFF, 0xFF, 0xFF, 'a', 'b', 'c'}));
    CZVMLArchive ar(&s, CZVMLArchive::kLoading);
    std::string text = "old";
    EXPECT_THROW(ar >> text, CZVMLArchiveException);
    EXPECT_TRUE(text.empty());
}

// The bound follows the read position: after one of the ten bytes is read, nine are left and
// asking for ten throws.
TEST(ZvmlArchive, RequireBoundsCountsByTheBytesLeft) {
    std::stringstream s(std::string(10, '\0'));
    CZVMLArchive ar(&s, CZVMLArchive::kLoading);
    EXPECT_NO_THROW(ar.Require(10));
    EXPECT_THROW(ar.Require(11), CZVMLArchiveException);
    BYTE b = 0;
    ar >> b;
    EXPECT_THROW(ar.Require(10), CZVMLArchiveException);
}

// A stream buffer that takes no bytes at all.
class RefusingBuffer : public std::streambuf {
protected:
    // The buffer has no put area, so each character written ends up here and fails.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ZvmlArchive, WriteRules) {
    RefusingBuffer refusing;
    std::iostream failing(&refusing);
    CZVMLArchive ar(&failing, 0);
    // The first failed write both throws and marks the stream bad; that mark is what silences the
    // next write.
    EXPECT_THROW(ar << WORD{1}, CZVMLArchiveException);
    EXPECT_TRUE(failing.bad());
    // Already bad: nothing is written, nothing thrown.
    EXPECT_NO_THROW(ar << DWORD{1});

    std::stringstream bad;
    bad.setstate(std::ios::badbit);
    CZVMLArchive onBad(&bad, 0);
    EXPECT_NO_THROW(onBad << BYTE{1});
    bad.clear();
    EXPECT_TRUE(bad.str().empty());
}

TEST(ZvmlArchive, RawBlocksNeverThrow) {
    std::stringstream s(Bytes({9, 8}));
    CZVMLArchive ar(&s, CZVMLArchive::kLoading);
    char head[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_NO_THROW(ar.Read(head, 8));
    // The stream's first byte was 9, so zero here means that a short block is cleared, not left
    // partly filled.
    EXPECT_EQ(head[0], 0);
    EXPECT_TRUE(s.good());

    RefusingBuffer refusing;
    std::iostream failing(&refusing);
    CZVMLArchive out(&failing, 0);
    EXPECT_NO_THROW(out.Write(head, 8));
    EXPECT_TRUE(failing.bad());
}

} // namespace
