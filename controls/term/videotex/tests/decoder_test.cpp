// decoder_test.cpp: byte streams into the videotex decoder, checked by its state, its replies and
// the drawing operations a recording canvas sees.
#include "controls/term/videotex/tests/videotex_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace videotex::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t SS2 = 0x19;

class DecoderTest : public ::testing::Test, protected RecordingFixture {};

TEST_F(DecoderTest, MultiValueOperandsGivePointsOfTheUnitScreen) {
    struct Case {
        Bytes bytes;
        float x, y;
        std::string drawn;
    };
    const Case cases[] = {
        {{0xA6, 0xD0, 0xC0, 0xC0, 0}, 0.5f, 0.0f, "Point 320,480 c7"},
        {{0xA6, 0xC8, 0xC0, 0xC0, 0}, 0.25f, 0.0f, "Point 160,480 c7"},
        {{0xA6, 0xE0, 0xC0, 0xC0, 0}, -1.0f, 0.0f, "Point -639,480 c7"},
        // A cut operand keeps its high bits; 0x41 still counts as an operand byte of POINT ABS.
        {{0xA6, 0xD8, 0x41, 0}, 0.75f, 0.03125f, "Point 480,461 c7"},
    };
    for (const Case& c : cases) {
        log.clear();
        vtx.Run(c.bytes);
        EXPECT_FLOAT_EQ(vtx.DrawingPoint().x, c.x);
        EXPECT_FLOAT_EQ(vtx.DrawingPoint().y, c.y);
        EXPECT_THAT(log, ElementsAre(c.drawn));
    }
}

TEST_F(DecoderTest, CommandWaitsForTheRestOfItsOperandsAndTheLoopForTheLine) {
    constexpr int kNone = CVideotex::kNoData;
    vtx.FeedReads({0xA6, 0xD0, kNone, kNone, 0xC0, 0xC0, 0, kNone, 0x41});
    vtx.DecodeAvailable();
    EXPECT_THAT(log, ElementsAre("Point 320,480 c7"));
    EXPECT_FALSE(vtx.IsStopped());
    vtx.DecodeAvailable();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DecoderTest, CutOperandEndsTheCommandAndTheNextByteActs) {
    // TEXT with move attribute 3 keeps the drawing point apart from the text position.
    vtx.Run({0xA2, 0xC0, 0xCC, 0xA4, 0xD8, 0x0D});
    EXPECT_FLOAT_EQ(vtx.DrawingPoint().x, 0.75f);
    EXPECT_FLOAT_EQ(vtx.DrawingPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(vtx.ActivePosition().x, 0.0f); // the 0x0D acted as APR
    // POINT SET ABS takes only 8-bit operands while the PDI set sits in GR alone: 0x41 is text.
    vtx.Run({0xA4, 0xD8, 0x41});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 5), "Char ");
    EXPECT_EQ(log[0].substr(log[0].size() - 5), "41 c7");
}

TEST_F(DecoderTest, KoreanSetThroughShiftOutAndLockingShiftRight) {
    vtx.Run({ESC, 0x24, 0x29, 0x43, 0x0E, 0x30, 0x21});
    EXPECT_THAT(log, ElementsAre("Char 0,24 B0A1 c7"));
    log.clear();
    vtx.Run({0x0F, ESC, 0x7E, 0xB0, 0xA1});
    EXPECT_THAT(log, ElementsAre("Char 16,24 B0A1 c7"));

    RecordingFixture plain;
    plain.vtx.Run({ESC, 0x29, 0x43}); // a 94-set final the decoder does not take
    EXPECT_EQ(plain.vtx.Set(1), 0x57);
    plain.vtx.Run({ESC, 0x24, 0x29, 0x43, 0xB0, 0xC0, 0xC0, 0xC1, 0}); // GR still holds PDIs: a rectangle
    EXPECT_THAT(plain.log, ElementsAre("Rect 0,480 0,478 c7"));
}

TEST_F(DecoderTest, SingleShiftTwoUsesTheSupplementarySetForOneByte) {
    vtx.Run({SS2, 0x31});
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FLOAT_EQ(vtx.ActivePosition().x, 0.025f);
    vtx.Run({SS2, 0x41}); // a non-spacing mark
    EXPECT_FLOAT_EQ(vtx.ActivePosition().x, 0.025f);
    EXPECT_EQ(vtx.Set(4), 0x42); // GL is ASCII again
}

TEST_F(DecoderTest, LineFeedAfterAnAutomaticWrapIsIgnored) {
    const float firstRow = 0.7421875f, secondRow = 0.703125f, thirdRow = 0.6640625f;
    struct Case {
        Bytes after;
        float x, y;
    };
    const Case cases[] = {
        {{0x0A}, 0.0f, secondRow},
        {{0x0D, 0x0A}, 0.0f, secondRow},
        {{0x41, 0x0A}, 0.025f, thirdRow}, // a character in between ends the wrap
    };
    for (const Case& c : cases) {
        RecordingFixture f;
        f.vtx.Run(Bytes(40, 0x41));
        ASSERT_TRUE(f.vtx.Wrapped());
        ASSERT_FLOAT_EQ(f.vtx.ActivePosition().y, secondRow);
        f.vtx.Run(c.after);
        EXPECT_FLOAT_EQ(f.vtx.ActivePosition().x, c.x);
        EXPECT_FLOAT_EQ(f.vtx.ActivePosition().y, c.y);
    }
    vtx.Run({0x0A});
    EXPECT_FLOAT_EQ(vtx.ActivePosition().y, secondRow);
    EXPECT_LT(secondRow, firstRow);
}

TEST_F(DecoderTest, MacrosReplayTheirBytesAndNestedOnesResume) {
    vtx.Run({0x80, 0x21, 0x41, 0x42, 0x85});            // macro 0x21: "AB"
    vtx.Run({0x80, 0x22, 0x43, SS2, 0x21, 0x44, 0x85}); // macro 0x22: "C", macro 0x21, "D"
    EXPECT_THAT(log, IsEmpty());
    vtx.Run({ESC, 0x2A, 0x7A, SS2, 0x21, SS2, 0x22, 0x45});
    std::string drawn;
    for (const std::string& line : log) {
        drawn += static_cast<char>(std::stoi(line.substr(line.size() - 5, 2), nullptr, 16));
    }
    EXPECT_EQ(drawn, "ABCABDE");
    EXPECT_EQ(vtx.MacroDepth(), 0);
}

TEST_F(DecoderTest, DefineAndRunAtOnceAndEmptyOrOverlongDefinitions) {
    vtx.Run({0x81, 0x21, 0x41, ESC, 0x45}); // DEFP ended by END in its 7-bit form
    EXPECT_EQ(log.size(), 1u);
    vtx.Run({0x80, 0x21, 0x85, ESC, 0x2A, 0x7A, SS2, 0x21}); // empty: the code is undefined again
    EXPECT_EQ(log.size(), 1u);
    // A DEF control in its 7-bit form ends a definition and starts the next one.
    vtx.Run({0x80, 0x23, 0x43, ESC, 0x40, 0x24, 0x44, 0x85, SS2, 0x23, SS2, 0x24});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].substr(log[1].size() - 5), "43 c7");
    EXPECT_EQ(log[2].substr(log[2].size() - 5), "44 c7");
    log.resize(1);
    Bytes overlong = {0x80, 0x22};
    overlong.insert(overlong.end(), 4000, 0x41);
    vtx.Run(overlong + Bytes{0x85, SS2, 0x22, 0x42});
    ASSERT_EQ(log.size(), 2u); // only the "B" after it
}

TEST_F(DecoderTest, RunawayMacrosEndAndTheLineGoesOn) {
    struct Case {
        const char* name;
        Bytes body;
    };
    const Case cases[] = {
        {"calls itself last", {0x41, SS2, 0x21}},
        {"calls itself twice", {SS2, 0x21, SS2, 0x21}},
        {"deletes every macro while running", {0xA0, 0xC0, 0xD0, 0x42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFixture f;
        f.vtx.Run(Bytes{0x80, 0x21} + c.body + Bytes{0x85, ESC, 0x2A, 0x7A, SS2, 0x21, 0x5A, 0x5A});
        EXPECT_EQ(f.vtx.MacroDepth(), 0);
        ASSERT_FALSE(f.log.empty());
        EXPECT_EQ(f.log.back().substr(f.log.back().size() - 5), "5A c7"); // the "Z" after it
    }
}

TEST_F(DecoderTest, PrivateSequencesAreAnsweredByteForByte) {
    struct Case {
        Bytes bytes;
        Bytes reply;
        std::vector<int> endCodes;
    };
    const Case cases[] = {
        {{ESC, 0x26, 0x32}, {0x1B, 0x26, 0x33, 0x41, 0x7F, 0x36, 0x7F}, {}},
        {{ESC, 0x26, 0x31}, {0x1B, 0x26, 0x3E}, {2}},
        {{ESC, 0x26, 0x30, 1, 2, 3, 4}, {0x1B, 0x26, 0x3E}, {}},
        {{ESC, 0x26, 0x36, 0x40}, {}, {0}},
        {{ESC, 0x26, 0x36, 0x42}, {}, {}},
        {{ESC, 0x25, 0x40}, {}, {0}},
    };
    for (const Case& c : cases) {
        RecordingFixture f;
        f.vtx.Run(c.bytes + Bytes{0x41});
        EXPECT_EQ(f.vtx.written, c.reply);
        EXPECT_EQ(f.vtx.endCodes, c.endCodes);
        // After the end of the mode nothing more is drawn.
        EXPECT_EQ(f.log.size(), c.endCodes.empty() ? 1u : 0u);
    }
}

TEST_F(DecoderTest, SetColorInModeZeroFindsOrTakesFreeEntries) {
    vtx.Run(Bytes{0xBC} + Color(63, 0, 0) + Color(63, 0, 0) + Bytes{0});
    int r, g, b;
    vtx.Palette().GetEntry(1, r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({252, 0, 0}));
    EXPECT_EQ(vtx.Style().drawColor, 1);
    vtx.Palette().GetEntry(2, r, g, b);
    EXPECT_EQ(r, 64); // untouched default
    // Fill the map, then one more colour changes nothing.
    for (int i = 0; i < 13; ++i) {
        vtx.Run(Bytes{0xBC} + Color(i + 1, 5, 9) + Bytes{0});
    }
    EXPECT_EQ(vtx.Style().drawColor, 15);
    vtx.Run(Bytes{0xBC} + Color(1, 2, 3) + Bytes{0});
    EXPECT_EQ(vtx.Style().drawColor, 15);
    // An existing colour is found rather than taken again.
    vtx.Run(Bytes{0xBC} + Color(63, 63, 63) + Bytes{0});
    EXPECT_EQ(vtx.Style().drawColor, 7);
}

TEST_F(DecoderTest, SetColorInModeOneFillsInBitReversedOrder) {
    vtx.Run(Bytes{0xBE, 0xCC} + Bytes{0xBC} + Color(1, 0, 0) + Color(2, 0, 0) + Color(3, 0, 0) + Bytes{0});
    EXPECT_EQ(vtx.Style().colorMode, 1);
    EXPECT_EQ(vtx.Style().drawColor, 3);
    const int expected[][2] = {{3, 4}, {11, 8}, {7, 12}};
    for (const auto& e : expected) {
        int r, g, b;
        vtx.Palette().GetEntry(e[0], r, g, b);
        EXPECT_EQ(r, e[1]) << "entry " << e[0];
    }
}

TEST_F(DecoderTest, SelectColorModes) {
    vtx.Run({0xBE, 0xC8, 0xCC, 0}); // drawing 2 on background 3
    EXPECT_EQ(vtx.Style().colorMode, 2);
    EXPECT_EQ(vtx.Style().drawColor, 2);
    EXPECT_EQ(vtx.Style().backColor, 3);
    vtx.Run({0xBE, 0xD4, 0xD4, 0}); // equal: the drawing colour stays
    EXPECT_EQ(vtx.Style().drawColor, 2);
    EXPECT_EQ(vtx.Style().backColor, 5);
    vtx.Run({0xBE, 0x0D});
    EXPECT_EQ(vtx.Style().colorMode, 0);
    EXPECT_EQ(vtx.Style().drawColor, 7);
}

TEST_F(DecoderTest, WaitRoundsToWholeSecondsOnTheProcessClock) {
    struct Case {
        Bytes operands;
        DWORD ms;
    };
    const Case cases[] = {
        {{0xD9}, 3000},             // 2.5 s, halves up
        {{0xCA, 0xCA, 0xC4}, 2000}, // 24 tenths
        {Bytes(5000, 0xFF), 30000}, // held at 30 s
        {{}, 0},
    };
    for (const Case& c : cases) {
        platform::TestClock clock;
        RecordingFixture f;
        f.view.clock = &clock;
        const DWORD start = GetTickCount();
        f.vtx.Run(Bytes{0xBD, 0x5C} + c.operands + Bytes{0});
        EXPECT_EQ(GetTickCount() - start, c.ms);
    }
    platform::TestClock clock;
    view.clock = &clock;
    vtx.Run({0xBD, 0xC5, 0x41}); // no WAIT marker: nothing waits, the bytes go on
    EXPECT_THAT(view.waits, IsEmpty());
    EXPECT_EQ(log.size(), 1u);

    // A new-data notice handled during the wait does not decode the bytes behind the WAIT early.
    std::size_t drawnDuringWait = 99;
    view.onWait = [&] {
        vtx.DecodeAvailable();
        drawnDuringWait = log.size();
    };
    vtx.Run({0xBD, 0x5C, 0xCA, 0, 0x42});
    EXPECT_EQ(drawnDuringWait, 1u);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(DecoderTest, FieldWithANegativeSizeIsOrdered) {
    vtx.Run(Bytes{0xA4} + Value(0.5, 0.5) + Bytes{0xB8} + Value(-0.25, -0.125) + Bytes{0});
    EXPECT_FLOAT_EQ(vtx.FieldMin().x, 0.25f);
    EXPECT_FLOAT_EQ(vtx.FieldMax().x, 0.5f);
    EXPECT_FLOAT_EQ(vtx.FieldMin().y, 0.375f);
    EXPECT_FLOAT_EQ(vtx.FieldMax().y, 0.5f);
    vtx.Run({0xB8, 0x0D});
    EXPECT_FLOAT_EQ(vtx.FieldMax().x, 1.0f);
    EXPECT_FLOAT_EQ(vtx.FieldMax().y, 0.78125f);
}

TEST_F(DecoderTest, GraphicsCommandsDrawFromTheDrawingPoint) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {"line abs",
         Bytes{0xA4} + Value(0, 0) + Bytes{0xA8} + Value(0.5, 0.5) + Value(0.5, 0),
         {"Line 0,480 320,173 c7", "Line 320,173 320,480 c7"}},
        {"set & line rel", Bytes{0xAB} + Value(0.25, 0) + Value(0.25, 0), {"Line 160,480 320,480 c7"}},
        {"rect filled",
         Bytes{0xA4} + Value(0.5, 0.5) + Bytes{0xB1} + Value(0.25, -0.25),
         {"RectFilled 320,173 480,326 c7"}},
        {"circle",
         Bytes{0xA4} + Value(0.5, 0.5) + Bytes{0xAC} + Value(0.25, 0),
         {"Arc 320,173 480,173 320,173 c7"}},
        {"arc",
         Bytes{0xA4} + Value(0, 0) + Bytes{0xAD} + Value(0.25, 0.25) + Value(0.25, -0.25),
         {"ArcFilled 0,480 160,326 320,480 c7"}},
        {"triangle",
         Bytes{0xA4} + Value(0.25, 0.25) + Bytes{0xB4} + Value(0.5, 0) + Value(-0.25, 0.25),
         {"Poly 160,326 480,326 320,173 c7"}},
        {"polygon leaving the area",
         Bytes{0xA4} + Value(0.75, 0.25) + Bytes{0xB5} + Value(0.5, 0) + Value(0, 0.1),
         {}},
        {"polygon without operands", {0xB5, 0x0D}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFixture f;
        f.vtx.Run(c.bytes + Bytes{0});
        EXPECT_EQ(f.log, c.drawn);
    }
}

TEST_F(DecoderTest, PolygonsBeyondTheVertexLimitAreReadButNotDrawn) {
    for (const int displacements : {249, 250, 1000}) {
        RecordingFixture f;
        Bytes bytes = Bytes{0xA4} + Value(0.5, 0.4) + Bytes{0xB5};
        for (int i = 0; i < displacements; ++i) {
            bytes = bytes + Value(i % 2 ? 0.01 : -0.01, i % 4 < 2 ? 0.001 : -0.001);
        }
        f.vtx.Run(bytes + Bytes{0, 0x41});
        ASSERT_FALSE(f.log.empty());
        EXPECT_EQ(f.log.size(), displacements < 250 ? 2u : 1u) << displacements; // the polygon and the "A"
        EXPECT_EQ(f.log.back().substr(f.log.back().size() - 5), "41 c7");
    }
}

TEST_F(DecoderTest, DrcsIsRecordedThenReplayedAsACharacter) {
    vtx.Run(Bytes{0x83, 0x21, 0xA6} + Value(0.125, 0.125) + Bytes{0xA9} + Value(0.25, 0) + Bytes{0x85});
    EXPECT_THAT(log, IsEmpty()); // recorded, not drawn
    vtx.Run({ESC, 0x2A, 0x7B, SS2, 0x21, SS2, 0x22});
    EXPECT_THAT(log, ElementsAre("Drcs 240,403 records 2")); // at the drawing point, which the text follows
    EXPECT_FLOAT_EQ(vtx.ActivePosition().x, 0.425f);         // the undefined one advances too
}

TEST_F(DecoderTest, ScrollModeMovesTheFieldInsteadOfWrapping) {
    vtx.Run({0x1C, 0x20, 0x20}); // APS: the bottom row
    EXPECT_FLOAT_EQ(vtx.ActivePosition().y, 0.0f);
    vtx.Run({0x0A});
    EXPECT_FLOAT_EQ(vtx.ActivePosition().y, 0.7421875f); // back to the top
    vtx.Run({0x1C, 0x20, 0x20, 0x97, 0x0A});
    EXPECT_THAT(log, ElementsAre("Scroll up 0,0 640x480 0.039062"));
    EXPECT_FLOAT_EQ(vtx.ActivePosition().y, 0.0f);
}

TEST_F(DecoderTest, ResetAndDomain) {
    vtx.Run({0xA1, 0xEC, 0}); // single values of one byte, multi-values of four, three dimensions
    EXPECT_EQ(vtx.MultiValueLength(), 4);
    EXPECT_TRUE(vtx.ThreeDimensional());
    vtx.Run({0xBE, 0xE0, 0xA0, 0xCB, 0xC0}); // domain defaults, colour mode 0, clear to colour 0
    EXPECT_EQ(vtx.MultiValueLength(), 3);
    EXPECT_FALSE(vtx.ThreeDimensional());
    EXPECT_EQ(vtx.Style().colorMode, 0);
    EXPECT_EQ(vtx.Style().drawColor, 7);
    EXPECT_THAT(log, ElementsAre("Clear 0"));
    vtx.Run({0xBE, 0xE0, 0xA0, 0xD4, 0xC0}); // colour mode 1 keeps colour 8, clear to it
    EXPECT_EQ(vtx.Style().colorMode, 1);
    EXPECT_EQ(vtx.Style().drawColor, 8);
    EXPECT_FALSE(vtx.InUse(7));
    EXPECT_EQ(log.back(), "Clear 8");
    vtx.Run({0x80, 0x21, 0x41, 0x85, 0xA0, 0x0D, ESC, 0x2A, 0x7A, SS2, 0x21}); // missing bytes: no effect
    EXPECT_EQ(log.size(), 3u);
    vtx.Run({0xA0, 0xC0, 0xD0, SS2, 0x21}); // every macro deleted
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(DecoderTest, NonSelectiveResetPlacesTheActivePosition) {
    vtx.Run({0x8F, 0x99, 0xBE, 0xC8, 0x0E, 0x1F, 0x45, 0x4A});
    EXPECT_FLOAT_EQ(vtx.ActivePosition().x, 0.25f);
    EXPECT_FLOAT_EQ(vtx.ActivePosition().y, 0.78125f - 6 * 0.0390625f);
    EXPECT_FLOAT_EQ(vtx.Style().charWidth, 0.025f);
    EXPECT_FALSE(vtx.Style().underline);
    EXPECT_EQ(vtx.Style().drawColor, 7);
    EXPECT_EQ(vtx.Set(4), 0x42);
    vtx.Run({0x41, 0x1F, 0x45, 0x0D});
    EXPECT_FLOAT_EQ(vtx.ActivePosition().x, 0.0f);
    EXPECT_FLOAT_EQ(vtx.ActivePosition().y, 0.7421875f);
}

TEST_F(DecoderTest, StreamCutShortStopsTheObject) {
    for (const Bytes& cut : {Bytes{ESC}, Bytes{0xA6, 0xD0}, Bytes{0x80, 0x21, 0x41}, Bytes{0x1B, 0x24, 0x29},
                             Bytes{0x84, 0x41}}) {
        RecordingFixture f;
        f.vtx.Feed(cut);
        f.vtx.DecodeAvailable(); // the line ends after the bytes
        EXPECT_TRUE(f.vtx.IsStopped());
        EXPECT_THAT(f.log, IsEmpty());
    }
}

} // namespace
} // namespace videotex::test
