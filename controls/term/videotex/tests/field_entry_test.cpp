// field_entry_test.cpp: typing into an unprotected videotex field and the answer sent on Enter.
#include "controls/term/videotex/tests/videotex_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace videotex::test {
namespace {

// FIELD at (0.25, 0.5) of size (0.5, 0.0390625), then UNPROTECT.
const Bytes kOpenField = Bytes{0xB8} + Value(0.25, 0.5) + Value(0.5, 0.0390625) + Bytes{0x9F};

// Runs a decoder against the recording canvas: host bytes go in through Run, keys through Type,
// and the bytes sent back collect in vtx.written. While a field is open, keys build its text;
// otherwise they go straight to the host. Enter or a reset from the host closes the field.
class FieldEntryTest : public ::testing::Test, protected RecordingFixture {
protected:
    void Type(const std::string& keys) {
        for (unsigned char c : keys) {
            vtx.TypeChar(c);
        }
    }
    // The text part of the answer: the bytes between SI and the ESC that designates the PDI set.
    std::string AnsweredText() const {
        const Bytes& w = vtx.written;
        const auto si = std::find(w.begin(), w.end(), 0x0F);
        const Bytes tail = {0x1B, 0x2D, 0x57};
        const auto esc = std::search(si, w.end(), tail.begin(), tail.end());
        return si == w.end() ? std::string() : std::string(si + 1, esc);
    }
};

TEST_F(FieldEntryTest, TypedCharactersGoToTheHostOutsideAField) {
    Type("ab\r");
    EXPECT_EQ(vtx.written, Bytes({'a', 'b', '\r'}));
}

TEST_F(FieldEntryTest, EnterSendsTheFieldAndItsText) {
    vtx.Run(kOpenField);
    ASSERT_TRUE(vtx.InFieldEntry());
    EXPECT_EQ(view.caretSize, QSize(8, 16));
    Type("AB\r");
    const Bytes point = {0xCA, 0xC0, 0xC0, 0xC0}; // (0.25, 0.5)
    // The answer carries four-byte operands although the field was opened with three-byte ones.
    // After 0xB8 and the point comes the size: D0 C1 C2 C0 holds 1024/2048 = 0.5 across and
    // 80/2048 = 0.0390625 up. The two typed letters and 78 spaces make up the 80 text bytes.
    Bytes expected = Bytes{0x1F, 0x40, 0x40, 0xA1, 0xCC, 0xC0, 0xC0, 0xC0, 0xC0, 0xB8} + point +
                     Bytes{0xD0, 0xC1, 0xC2, 0xC0} + Bytes{0xA2, 0xC0, 0xC0, 0xC0, 0xC1, 0xF2, 0xC0, 0xA4} +
                     point + Bytes{0xBE, 0xC0, 0xDC, 0x1B, 0x24, 0x29, 0x43, 0x0F, 'A', 'B'} +
                     Bytes(78, ' ') + Bytes{0x1B, 0x2D, 0x57, 0x85, 0xA4} + point + Bytes{0x1A};
    EXPECT_EQ(vtx.written, expected);
    EXPECT_FALSE(vtx.InFieldEntry());
    EXPECT_TRUE(vtx.FieldTextValue().empty());
    EXPECT_FALSE(view.caretShown);
    EXPECT_TRUE(view.caretSize.isEmpty()); // destroyed
}

TEST_F(FieldEntryTest, EditingKeepsAtMostEightyBytes) {
    struct Case {
        std::string keys;
        std::string text;
    };
    // Backspace on empty text does nothing, so the third case ends as "a" once its last backspace
    // has removed the "b".
    const Case cases[] = {
        {"", std::string(80, ' ')},
        {std::string(81, 'x'), std::string(80, 'x')},
        {"\b\bab\b", "a" + std::string(79, ' ')},
        {"\xB0\xA1\b", "\xB0" + std::string(79, ' ')}, // backspace takes one byte of a Korean character
    };
    // Enter closes the field and leaves the answer in written, so every case needs a fixture of
    // its own.
    for (const Case& c : cases) {
        RecordingFixture f;
        f.vtx.Run(kOpenField);
        for (unsigned char k : c.keys + "\r") {
            f.vtx.TypeChar(k);
        }
        const Bytes& w = f.vtx.written;
        const auto si = std::find(w.begin(), w.end(), 0x0F);
        ASSERT_NE(si, w.end());
        EXPECT_EQ(std::string(si + 1, si + 81), c.text);
        // An ESC straight after the 80th byte proves that an 81st key added nothing.
        EXPECT_EQ(*(si + 81), 0x1B);
    }
}

TEST_F(FieldEntryTest, FieldIsRedrawnWhiteAndTheCaretFollowsTheText) {
    vtx.Run(kOpenField);
    // Field pixels: x 160 to 480, y from the top of (0.5 + 0.039) to the bottom of 0.5.
    ASSERT_FALSE(log.empty());
    // The canvas logs no line for FieldText, so the background is the last entry: 480 - 0.5390625
    // * 614.4 gives row 149, and 0.5 gives row 173, hence a height of 24.
    EXPECT_EQ(log.back(), "Field 160,149 320x24");
    EXPECT_EQ(view.caretAt, QPoint(160, 149));
    Type("abc");
    // The recording canvas reports 8 pixels per text byte, which puts the caret at x 184.
    EXPECT_EQ(view.caretAt, QPoint(160 + 3 * 8, 149));
    EXPECT_TRUE(view.caretShown);
    EXPECT_EQ(vtx.FieldTextValue(), "abc");
}

TEST_F(FieldEntryTest, ResetClosesTheField) {
    vtx.Run(kOpenField + Bytes{0x1F, 0x0D});
    EXPECT_FALSE(vtx.InFieldEntry());
    Type("z");
    // The lone "z" also shows that closing by reset sends no answer.
    EXPECT_EQ(vtx.written, Bytes{'z'});
}

} // namespace
} // namespace videotex::test
