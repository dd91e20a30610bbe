// tealface_ctrl_test.cpp: the skin control as its reader meets it: TEALFACE.so created by class id
// in a recording host and asked through its 48 dispatch members, as tables: window parts and
// their enable lists, single buttons by state and layout, body and button outlines, the fixed
// positions, palette, texts and media bitmaps, and indexes outside every table.
#include "controls/tealface/tealface_interface.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"

#include <QImage>
#include <array>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Drives the control through its dispatch members by id and compares what comes back. Int, Shorts
// and Point make a call and turn its result, or the values written through the addresses passed to
// it, into plain values. Members such as dispidSetInitialize, dispidSetBtnInit and
// dispidGetBodyRgnCount load a state that later getters report, so the order of calls inside a
// test matters.
LPARAM At(void* variable) {
    return reinterpret_cast<LPARAM>(variable);
}

class TealfaceTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // Registration comes before Create, which asks for the class by its id. A failed assertion
        // here keeps the test body from running, while TearDown still runs.
        ASSERT_EQ(platform::RegisterServer(comtest::ModulePath("TEALFACE")), S_OK);
        ASSERT_EQ(host.Create(CLSID_TealfaceCtrl, QRect(0, 0, 60, 40)), S_OK);
    }
    void TearDown() override {
        // The control goes before the base's teardown, the reverse of the order in SetUp.
        host.Destroy();
        ModuleTest::TearDown();
    }

    // Argument types are deduced and handed on unchanged, which is why callers write short{0}
    // rather than 0. The dispatch call must succeed even when the member refuses its input; a
    // refusal shows in the returned value.
    template <typename... Args> int Int(DISPID id, Args... args) {
        const Variant result = host.Call(id, args...);
        EXPECT_EQ(host.lastResult, S_OK) << id;
        // A start value that no table expects, so an equality check fails when the result does not
        // convert to int.
        int value = -12345;
        result.Get(&value);
        return value;
    }
    // A getter of n 16-bit outputs, its outputs pre-set to -1.
    template <std::size_t N, typename... Lead> std::array<short, N> Shorts(DISPID id, Lead... lead) {
        std::array<short, N> out;
        out.fill(-1);
        std::array<LPARAM, N> addresses;
        for (std::size_t i = 0; i < N; ++i) {
            addresses[i] = At(&out[i]);
        }
        // Spreads the array into N separate arguments after the leading ones: Shorts<4>(id, media)
        // passes media and four addresses. N must therefore equal the number of outputs the member
        // takes. The member's own answer is dropped, so a refusal shows as outputs left at -1.
        std::apply([&](auto... a) { host.Call(id, lead..., a...); }, addresses);
        EXPECT_EQ(host.lastResult, S_OK) << id;
        return out;
    }
    // Region points come back as two LONGs, so Shorts cannot fetch them. A refused index leaves
    // {-1, -1}, and result, when given, receives the member's answer.
    std::pair<LONG, LONG> Point(DISPID id, short index, int* result = nullptr) {
        LONG x = -1;
        LONG y = -1;
        const int answer = Int(id, index, At(&x), At(&y));
        if (result) {
            *result = answer;
        }
        return {x, y};
    }

    lumo::test::ServiceControlHost host{1};
};

// Selects the parts in turn on one control, so a value left over from the row before fails
// wherever the two rows differ.
TEST_F(TealfaceTest, WindowPartsSetEveryWindowGetter) {
    struct Case {
        short code;
        std::array<short, 4> start_end;
        short buttons, rows;
        std::array<short, 2> size;
        std::array<short, 4> bitmaps;
        // Ids of button 0 and of button buttons - 1. Ten buttons from 1501 end at 1510, but part
        // 71 has three buttons and goes from 988 to 989, so ids need not rise by one.
        short firstId, lastId;
        std::string enabled; // slots 0..11 as 1/0
    };
    const Case cases[] = {
        {0, {8, 280, 270, 305}, 10, 1, {26, 25}, {592, 595, 591, 173}, 1501, 1510, "111111111100"},
        {11, {17, 234, 174, 271}, 12, 2, {26, 18}, {175, 178, 553, 185}, 1413, 1424, "111000000000"},
        {22, {77, 57, 252, 76}, 10, 2, {21, 18}, {876, 878, 877, 879}, 2101, 2110, "111110110100"},
        {31, {17, 234, 174, 271}, 12, 2, {26, 18}, {789, 790, 791, 792}, 2251, 2262, "111101000000"},
        {40, {8, 280, 270, 305}, 10, 1, {26, 25}, {592, 595, 591, 173}, 2501, 2510, "111110110000"},
        {61, {17, 234, 174, 271}, 12, 2, {26, 18}, {789, 790, 791, 792}, 1651, 1662, "111111000000"},
        {71, {193, 281, 277, 300}, 3, 1, {28, 19}, {914, 916, 915, 917}, 988, 989, "111000000000"},
        {72, {77, 57, 252, 76}, 8, 1, {21, 19}, {1068, 1070, 1069, 1071}, 980, 987, "111111110000"},
        {90, {15, 235, 186, 298}, 12, 4, {57, 16}, {1106, 1107, 1106, 1106}, 1060, 1071, "111111111111"},
    };
    for (const Case& c : cases) {
        // TRUE comes back for unknown codes too, as the next test shows, so the getters below are
        // what prove the part was selected.
        EXPECT_EQ(Int(dispidSetInitialize, c.code), TRUE);
        const auto start = Shorts<2>(dispidGetWinStartPos);
        const auto end = Shorts<2>(dispidGetWinEndPos);
        EXPECT_EQ((std::array<short, 4>{start[0], start[1], end[0], end[1]}), c.start_end) << c.code;
        EXPECT_EQ(Int(dispidGetButtonNums), c.buttons) << c.code;
        EXPECT_EQ(Int(dispidGetButtonRows), c.rows) << c.code;
        EXPECT_EQ(Shorts<2>(dispidGetButtonSize), c.size) << c.code;
        EXPECT_EQ(Shorts<4>(dispidGetBitmapIDs), c.bitmaps) << c.code;
        EXPECT_EQ(Int(dispidGetButtonID, short{0}), c.firstId) << c.code;
        // buttons - 1 is an int after promotion; the cast makes it a short argument again.
        EXPECT_EQ(Int(dispidGetButtonID, static_cast<short>(c.buttons - 1)), c.lastId) << c.code;
        std::string enabled;
        // Twelve slots are read whatever the button count, so slots past the last button are
        // checked as well: part 71 has three buttons and expects nine zeros.
        for (short i = 0; i < 12; ++i) {
            enabled += Int(dispidGetButtonIDEnable, i) ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled) << c.code;
    }
    // Slots outside the 20 give 0.
    for (short index : {short{-1}, short{20}, short{32767}}) {
        EXPECT_EQ(Int(dispidGetButtonID, index), 0);
        EXPECT_EQ(Int(dispidGetButtonIDEnable, index), 0);
    }
}

TEST_F(TealfaceTest, UnknownPartsChangeNothingAndParts100To130KeepTheEnableList) {
    // Part 90 turns on slots 0 to 11, which gives the later checks a full enable list to
    // recognise.
    Int(dispidSetInitialize, short{90});
    for (short code : {short{3}, short{80}, short{-1}}) {
        EXPECT_EQ(Int(dispidSetInitialize, code), TRUE);
        EXPECT_EQ(Int(dispidGetButtonNums), 12);
        EXPECT_EQ(Shorts<2>(dispidGetWinStartPos), (std::array<short, 2>{15, 235}));
    }
    Int(dispidSetInitialize, short{100});
    EXPECT_EQ(Int(dispidGetButtonNums), 4);
    EXPECT_EQ(Int(dispidGetButtonID, short{0}), 1020);
    EXPECT_EQ(Int(dispidGetButtonIDEnable, short{0}), 1);
    // Part 100 has four buttons, yet slot 11 is still enabled: count and ids were replaced while
    // part 90's list stayed.
    EXPECT_EQ(Int(dispidGetButtonIDEnable, short{11}), 1);
    Int(dispidSetInitialize, short{10});
    Int(dispidSetInitialize, short{110});
    EXPECT_EQ(Int(dispidGetButtonID, short{10}), 3210);
    // The message counts slots from 1, so its 6 is index 5 here.
    EXPECT_EQ(Int(dispidGetButtonIDEnable, short{5}), 0) << "10's list: all but 6 and 9";
    Int(dispidSetInitialize, short{120});
    EXPECT_EQ(Shorts<4>(dispidGetBitmapIDs), (std::array<short, 4>{885, 887, 886, 888}));
}

// dispidSetBtnInit loads a rectangle and four bitmap ids, which two getters then report. State can
// move a button or change its bitmaps: 1210 in layout 1 starts at 256 in state 10 and at 198 in
// state 90, with the same bitmaps.
TEST_F(TealfaceTest, SingleButtonsByStateAndLayout) {
    struct Case {
        short state, layout, button;
        std::array<short, 4> rect;
        std::array<short, 4> bitmaps;
    };
    const Case cases[] = {
        {0, 0, 1000, {233, 144, 246, 157}, {956, 958, 957, 959}},
        {0, 1, 1000, {236, 9, 249, 22}, {956, 958, 957, 959}},
        {0, 7, 1100, {113, 29, 124, 50}, {3063, 3061, 3062, 3064}},
        {90, 0, 1200, {194, 233, 215, 256}, {926, 928, 927, 926}},
        {10, 1, 1210, {256, 54, 277, 77}, {929, 931, 930, 929}},
        {90, 1, 1210, {198, 54, 219, 77}, {929, 931, 930, 929}},
        {0, 0, 1260, {135, 252, 162, 272}, {810, 812, 811, 810}},
        {30, 1, 1260, {196, 32, 223, 52}, {1099, 1101, 1100, 1099}},
        {1, 0, 1320, {210, 282, 226, 298}, {1114, 1116, 1115, 1117}},
        {0, 1, 1370, {147, 61, 161, 75}, {1190, 1192, 1191, 1193}},
        {0, 1, 1280, {14, 61, 71, 75}, {1060, 1062, 1061, 1063}},
        {0, 0, 1420, {103, 5, 176, 17}, {1219, 1221, 1220, 1222}},
    };
    for (const Case& c : cases) {
        host.Call(dispidSetBtnInit, c.state, c.layout, c.button);
        EXPECT_EQ(Shorts<4>(dispidGetBtnPos), c.rect) << c.button << " state " << c.state;
        EXPECT_EQ(Shorts<4>(dispidGetBtnbmpIDs), c.bitmaps) << c.button << " state " << c.state;
    }
    // 1320 in another state takes the rectangle and keeps the bitmaps; in layout 2 nothing.
    host.Call(dispidSetBtnInit, short{0}, short{0}, short{1030});
    host.Call(dispidSetBtnInit, short{2}, short{0}, short{1320});
    EXPECT_EQ(Shorts<4>(dispidGetBtnPos), (std::array<short, 4>{210, 282, 226, 298}));
    EXPECT_EQ(Shorts<4>(dispidGetBtnbmpIDs), (std::array<short, 4>{952, 954, 953, 955}));
    // Neither this call nor the next one selects anything, so the rectangle of 1320 must survive
    // both.
    host.Call(dispidSetBtnInit, short{0}, short{2}, short{1370});
    host.Call(dispidSetBtnInit, short{0}, short{0}, short{999});
    EXPECT_EQ(Shorts<4>(dispidGetBtnPos), (std::array<short, 4>{210, 282, 226, 298}));
    // The bitmap ids are shared with the window parts: the last selection of either wins.
    Int(dispidSetInitialize, short{70});
    EXPECT_EQ(Shorts<4>(dispidGetBtnbmpIDs), (std::array<short, 4>{910, 912, 911, 913}));
}

// The count members also load the outline that the point members then index, so point checks
// depend on the count call before them. A count of 0 leaves the earlier outline in place.
TEST_F(TealfaceTest, BodyAndButtonOutlines) {
    EXPECT_EQ(Int(dispidGetBodyRgnCount, short{0}, short{0}), 72);
    const std::pair<LONG, LONG> large[] = {{28, 0}, {28, 1}, {25, 1}, {25, 2}, {23, 2}};
    for (short i = 0; i < 5; ++i) {
        EXPECT_EQ(Point(dispidGetBodyRgnPt, i), large[i]);
    }
    for (short i = 0; i < 72; ++i) {
        const auto [x, y] = Point(dispidGetBodyRgnPt, i);
        EXPECT_TRUE(x >= 0 && x <= 291 && y >= 0 && y <= 314) << i;
    }
    const struct {
        short media;
        std::pair<LONG, LONG> first, second;
        LONG width, height;
    } small[] = {{70, {4, 0}, {3, 1}, 291, 89}, {20, {5, 0}, {4, 1}, 230, 64}};
    for (const auto& s : small) {
        EXPECT_EQ(Int(dispidGetBodyRgnCount, s.media, short{1}), 25);
        EXPECT_EQ(Point(dispidGetBodyRgnPt, 0), s.first);
        EXPECT_EQ(Point(dispidGetBodyRgnPt, 1), s.second);
        EXPECT_EQ(Point(dispidGetBodyRgnPt, 24), s.first) << "closed";
        for (short i = 0; i < 25; ++i) {
            const auto [x, y] = Point(dispidGetBodyRgnPt, i);
            EXPECT_TRUE(x >= 0 && x <= s.width && y >= 0 && y <= s.height) << s.media << " " << i;
        }
    }
    // An unknown media keeps the region selected before; points past its end are refused.
    EXPECT_EQ(Int(dispidGetBodyRgnCount, short{80}, short{1}), 0);
    // {5, 0} belongs to media 20, the last row of small; media 70 would have given {4, 0}.
    EXPECT_EQ(Point(dispidGetBodyRgnPt, 0), (std::pair<LONG, LONG>{5, 0}));
    int ok = -1;
    // Valid indexes run from 0 to 24, so 25 is the first refused one. The outputs stay at -1 and
    // the answer is FALSE, though the dispatch call itself succeeds.
    EXPECT_EQ(Point(dispidGetBodyRgnPt, 25, &ok), (std::pair<LONG, LONG>{-1, -1}));
    EXPECT_EQ(ok, FALSE);

    EXPECT_EQ(Int(dispidGetBtnRgnCount, short{1100}, short{0}), 9);
    EXPECT_EQ(Point(dispidGetBtnRgnPt, 0), (std::pair<LONG, LONG>{6, 0}));
    EXPECT_EQ(Point(dispidGetBtnRgnPt, 8), (std::pair<LONG, LONG>{6, 0}));
    EXPECT_EQ(Int(dispidGetBtnRgnCount, short{1210}, short{0}), 7);
    EXPECT_EQ(Point(dispidGetBtnRgnPt, 3), (std::pair<LONG, LONG>{9, 16}));
    EXPECT_EQ(Int(dispidGetBtnRgnCount, short{1140}, short{0}), 0);
    EXPECT_EQ(Int(dispidGetBtnRgnCount, short{1100}, short{1}), 0);
    // Index 7 tells the two outlines apart: 1210 has 7 points and refuses it, while 1100 with its
    // 9 would have answered.
    EXPECT_EQ(Point(dispidGetBtnRgnPt, 7, &ok), (std::pair<LONG, LONG>{-1, -1}));
    EXPECT_EQ(ok, FALSE) << "1210's outline is still loaded";
}

TEST_F(TealfaceTest, FixedAnswers) {
    EXPECT_NE(Int(dispidGetInstanceHandle), 0);
    for (DISPID id : {dispidHasSmallBody, dispidHasRegion, dispidHasDisplayWnd}) {
        EXPECT_EQ(Int(id), TRUE);
    }
    EXPECT_EQ(Int(dispidGetColorNums), 236);
    EXPECT_EQ(Int(dispidGetPaletteNums), 235);
    EXPECT_EQ(Int(dispidGetBodyBmpID, short{10}, short{0}), 136);
    EXPECT_EQ(Int(dispidGetBodyBmpID, short{10}, short{2}), 353);
    EXPECT_EQ(Int(dispidGetStatusBmpID, short{0}), 1);
    EXPECT_EQ(Int(dispidGetStatusWndBmp, short{0}), 998);
    EXPECT_EQ(Shorts<4>(dispidGetStatusWndPos), (std::array<short, 4>{16, 168, 186, 231}));
    EXPECT_EQ(Shorts<4>(dispidGetNavigationWndPos), (std::array<short, 4>{15, 234, 162, 248}));
    EXPECT_EQ(Shorts<6>(dispidGetMuteInfoBmp), (std::array<short, 6>{298, 304, 133, 44, 150, 55}));
    EXPECT_EQ(Shorts<6>(dispidGetRandomInfoBmp), (std::array<short, 6>{497, 496, 73, 44, 90, 55}));
    EXPECT_EQ(Shorts<6>(dispidGetRepeatInfoBmp), (std::array<short, 6>{494, 498, 93, 44, 110, 55}));
    EXPECT_EQ(Shorts<6>(dispidGetPrefixInfoBmp), (std::array<short, 6>{495, 499, 113, 44, 130, 55}));
    EXPECT_EQ(Shorts<6>(dispidGetContactInfoBmp), (std::array<short, 6>{1147, 1148, 10, 44, 61, 55}));
    EXPECT_EQ(Shorts<6>(dispidGetBufferInfoPos), (std::array<short, 6>{1149, 1150, 64, 44, 97, 55}));
    EXPECT_EQ(Shorts<4>(dispidGetFMAMInfoBmpID), (std::array<short, 4>{1151, 1152, 1153, 1154}));
    EXPECT_EQ(Shorts<4>(dispidGetFMAMInfoPos), (std::array<short, 4>{40, 23, 40, 31}));
    EXPECT_EQ(Shorts<2>(dispidGetTrackInfoPos), (std::array<short, 2>{13, 25}));
    EXPECT_EQ(Shorts<2>(dispidGetTitleInfoPos), (std::array<short, 2>{10, 4}));
    EXPECT_EQ(Shorts<2>(dispidGetMediaInfoPos), (std::array<short, 2>{0, 44}));
    EXPECT_EQ(Shorts<2>(dispidGetTotalTimeInfoPos), (std::array<short, 2>{112, 25}));
    EXPECT_EQ(Shorts<2>(dispidGetHerzInfoPos), (std::array<short, 2>{58, 23}));

    // Both getters below follow the value set last: 90 puts them at 112 and 100, 91 at 50 and 40,
    // with the second coordinate unchanged.
    host.Call(dispidSetMediaInfoBmp, short{90});
    EXPECT_EQ(Shorts<2>(dispidGetTimeInfoPos), (std::array<short, 2>{112, 25}));
    EXPECT_EQ(Shorts<2>(dispidGetPlayStatusInfoPos), (std::array<short, 2>{100, 44}));
    host.Call(dispidSetMediaInfoBmp, short{91});
    EXPECT_EQ(Shorts<2>(dispidGetTimeInfoPos), (std::array<short, 2>{50, 25}));
    EXPECT_EQ(Shorts<2>(dispidGetPlayStatusInfoPos), (std::array<short, 2>{40, 44}));

    // Media 20 has no place of its own, so its expected -1s are the start values from Shorts.
    const std::pair<short, std::array<short, 4>> screens[] = {{0, {23, 28, 173, 128}},
                                                              {10, {51, 24, 171, 118}},
                                                              {60, {51, 24, 171, 118}},
                                                              {50, {12, 28, 172, 128}},
                                                              {20, {-1, -1, -1, -1}}};
    for (const auto& [media, place] : screens) {
        EXPECT_EQ(Shorts<4>(dispidGetScreenWndPos, media), place) << media;
    }
    const std::pair<short, int> current[] = {{0, 3090},   {10, 3091},  {20, 3092}, {30, 3093},
                                             {60, 3093},  {70, 1050},  {80, 1052}, {90, 1054},
                                             {100, 1056}, {110, 1058}, {5, 0},     {120, 0}};
    for (const auto& [media, bitmap] : current) {
        EXPECT_EQ(Int(dispidGetCurMediaBMP, media), bitmap) << media;
    }
}

TEST_F(TealfaceTest, PaletteTextsAndMediaBitmaps) {
    EXPECT_EQ(Shorts<3>(dispidGetPalette, short{0}), (std::array<short, 3>{0, 0, 0}));
    EXPECT_EQ(Shorts<3>(dispidGetPalette, short{234}), (std::array<short, 3>{255, 255, 255}));
    EXPECT_EQ(Shorts<3>(dispidGetPalette, short{235}), (std::array<short, 3>{-1, -1, -1}));
    EXPECT_EQ(Shorts<3>(dispidGetPalette, short{-1}), (std::array<short, 3>{-1, -1, -1}));
    short r = 0;
    // One variable can stand for three outputs because this check looks at the FALSE answer alone.
    EXPECT_EQ(Int(dispidGetPalette, short{235}, At(&r), At(&r), At(&r)), FALSE);

    // Matching is case-sensitive: MP3 gives 1009, while mp3 gets 1012, the same answer as an empty
    // type.
    const std::pair<std::string, int> types[] = {{"MP3", 1009}, {"mp3", 1012}, {"QT", 1005}, {"MOV", 1004},
                                                 {"CD", 1012},  {"", 1012},    {"AVI", 1000}};
    for (const auto& [type, bitmap] : types) {
        EXPECT_EQ(Int(dispidGetMediaInfoBmpID, type), bitmap) << type;
    }
    const std::pair<short, std::string> texts[] = {{995, "Veskaro98 실행"},
                                                   {997, "Glimmer Player"},
                                                   {1023, "라디오"},
                                                   {1056, "파일 열기"},
                                                   {999, ""},
                                                   {-5, ""}};
    for (const auto& [id, text] : texts) {
        std::string answer;
        host.Call(dispidGetHelpString, id, short{0}).Get(&answer);
        // The control answers in code page 949 while these literals are UTF-8, so the expected
        // text is converted first; the Korean texts have different bytes in the two encodings.
        EXPECT_EQ(answer, platform::Utf8ToCp949(text)) << id;
    }
}

// Samples three pixels of the 60 by 40 control that SetUp creates: a corner outside the ellipse,
// the centre at (30, 20), and the middle of the top edge, where the outline runs.
TEST_F(TealfaceTest, OnAFormItDrawsAnEllipseOnWhite) {
    const QImage shot = host.Control()->grab().toImage();
    EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(30, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_LT(qGray(shot.pixel(30, 0)), 128) << "the ellipse touches the top edge";
}

} // namespace
