// shape_text_test.cpp: the point shapes (fixed-point rotation, rescaling, Bezier and B-spline
// curves, hit regions), the font and text objects (layout, ellipsis, shadow and push, record), the
// animated text's stepping and the effect text's mapping between its curves; attributes by id.
#include "engine_test_support.h"

#include "zvscore/animated_text_obj.h"
#include "zvscore/dc.h"
#include "zvscore/fx_text_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/obj_attr.h"
#include "zvscore/poly_obj.h"
#include "zvscore/system_info.h"
#include "zvscore/text_obj.h"
#include "zvscore/value_list.h"

#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Wraps what Make returns in a unique_ptr, so the object goes at the end of its scope, also when
// an ASSERT leaves the test early.
template <typename T> std::unique_ptr<T> New(WORD type) {
    return std::unique_ptr<T>(Make<T>(type));
}

// The list is filled directly, past the shape's own setters, so RecalcArea has to follow for the
// box to fit the new points.
void SetPoints(CPolyObj* poly, std::initializer_list<POINT> points) {
    poly->GetControlPoint()->Points().assign(points);
    poly->RecalcArea();
}

// Type 0 goes with iValue; the attribute tests below read their results from the same member.
tagVALUE Int(int v) {
    tagVALUE value;
    value.type = 0;
    value.iValue = v;
    return value;
}

TEST(PointShapes, FixedPointRotation) {
    EXPECT_EQ(SineTable(0), 0);
    // Sines are scaled by 16384 and cut, not rounded: the sine of 1 degree gives 285.9 and is kept
    // as 285, that of 2 degrees gives 571.8 and is kept as 571.
    EXPECT_EQ(SineTable(1), 285);
    EXPECT_EQ(SineTable(2), 571);
    EXPECT_EQ(SineTable(30), 8192);
    EXPECT_EQ(SineTable(90), 16384);

    auto poly = New<CPolygonObj>(0x100C);
    SetPoints(poly.get(), {{10, 0}, {20, 0}});
    EXPECT_EQ(poly->GetArea(), (RECT{9, -1, 21, 1})); // the points' box grown by 1
    // Turned about (6, 1): half the area's width and height, not its middle.
    poly->Rotate(90);
    // From (6, 1) the point (10, 0) lies at (4, -1). A quarter turn makes (x, y) into (-y, x),
    // here (1, 4), and adding the centre gives (7, 5).
    EXPECT_EQ(poly->Current()[0], (POINT{7, 5}));
    EXPECT_EQ(*poly->GetPoint(0), (POINT{10, 0})); // the unrotated list keeps its points
    // Rotate takes the angle itself, not a step: after 90, a call with -90 reads 270 and not 0,
    // and 360 is the unturned shape again.
    poly->Rotate(-90);
    EXPECT_EQ(poly->GetDegree(), 270);
    poly->Rotate(360);
    EXPECT_EQ(poly->Current()[0], (POINT{10, 0}));

    // A point set on a turned shape is drawn where it is put and kept unturned.
    poly->Rotate(90);
    POINT put{8, 5};
    EXPECT_EQ(poly->SetPoint(0, &put), 1);
    EXPECT_EQ(poly->Current()[0], (POINT{8, 5}));
    // The kept point is the drawn one turned back: (8, 5) is (2, 4) from the centre (6, 1), the
    // reverse turn makes that (4, -2), and the result is (10, -1).
    EXPECT_EQ(*poly->GetPoint(0), (POINT{10, -1}));
    // The shape has points 0 and 1, so index 2 is refused with 0.
    EXPECT_EQ(poly->SetPoint(2, &put), 0);
}

TEST(PointShapes, RescaledOnlyOnAxesThatChangeSize) {
    // The axes are worked out apart: new left + (x - old left) * new width / old width, in whole
    // numbers. Half as high, 3 * 5 / 10 is cut to 1; from the left edge 10, 10 + 4 * 5 / 10 is 12.
    // An axis of unchanged size is left alone even when the box moves.
    const struct {
        RECT to;
        POINT expected;
    } cases[] = {
        {{0, 0, 20, 10}, {8, 3}},   // twice as wide: x distances from the left edge doubled
        {{5, 5, 15, 15}, {4, 3}},   // moved, not resized: the points stay
        {{0, 0, 10, 5}, {4, 1}},    // half as high
        {{10, 0, 15, 10}, {12, 3}}, // half as wide from another left edge
    };
    for (const auto& c : cases) {
        // A new list for each case, because RecalcPoints changes the points in place and the next
        // case would start from the last one's result.
        CControlPoint points;
        points.Points() = {{4, 3}};
        points.RecalcPoints(RECT{0, 0, 10, 10}, c.to);
        EXPECT_EQ(points.Points()[0], c.expected) << c.to.left << "," << c.to.right;
    }
}

TEST(PointShapes, CurvesAndTheirHitRegions) {
    auto curve = New<CCurveObj>(0x0006);
    SetPoints(curve.get(), {{0, 0}, {10, 20}, {20, 20}, {30, 0}, {40, 0}});
    QPainterPath path = curve->CurvePath();
    // QPainterPath stores a cubic curve as three elements, so this is one move, three for the
    // curve and one for the line, which is therefore element 4.
    ASSERT_EQ(path.elementCount(), 5); // a Bezier through points 0-3, then a line to point 4
    EXPECT_TRUE(path.elementAt(1).isCurveTo());
    EXPECT_TRUE(path.elementAt(4).isLineTo());
    SetPoints(curve.get(), {{0, 0}, {10, 20}, {20, 20}, {30, 0}, {40, 0}, {50, 20}, {60, 0}});
    path = curve->CurvePath();
    // Seven points make two cubic pieces, 1 + 3 + 3 elements; element 4 now opens the second curve
    // where the line stood before.
    ASSERT_EQ(path.elementCount(), 7); // one two-segment Bezier
    EXPECT_TRUE(path.elementAt(4).isCurveTo());

    auto line = New<CPolyLineObj>(0x0005);
    SetPoints(line.get(), {{0, 0}, {100, 0}});
    QPainterPath region;
    EXPECT_EQ(line->GetRegion(nullptr, region), -1); // engine mode 0: not hittable
    EXPECT_EQ(curve->GetRegion(nullptr, region), -1);
    // Whether a shape can be hit depends on the mode in the shared system info. That setting
    // outlasts the shapes of this test, so it is put back to 0 at the end.
    ZVSMgr::GetSystemInfo()->SetZMLMode(2);
    ASSERT_EQ(line->GetRegion(nullptr, region), 1);
    // The region of a line is a narrow band around it: one pixel off still hits, five pixels off
    // does not.
    EXPECT_TRUE(RegionHolds(region, POINT{50, 1}));
    EXPECT_FALSE(RegionHolds(region, POINT{50, 5}));
    EXPECT_EQ(curve->GetRegion(nullptr, region), 1);
    ZVSMgr::GetSystemInfo()->SetZMLMode(0);
}

TEST(PointShapes, ClosedCurveOfASquare) {
    auto closed = New<CClosedCurveObj>(0x100D);
    SetPoints(closed.get(), {{0, 0}, {60, 0}, {60, 60}, {0, 60}});
    const std::vector<POINT>& polygon = closed->GetPolygon();
    ASSERT_GT(polygon.size(), 8u);
    // Each segment of the curve starts at (P[i] + 4 P[i+1] + P[i+2]) / 6 and passes its middle at
    // (P[i] + 23 P[i+1] + 23 P[i+2] + P[i+3]) / 48: (57.5, 30) for the first.
    const POINT marks[] = {{50, 10}, {57, 30}, {50, 50}, {10, 50}, {10, 10}};
    // The position is not set back between marks, so they must be met in this order along the
    // curve, each within one pixel. The first mark is the start of the first segment: (0 + 4 * 60
    // + 60) / 6 = 50 across and (0 + 0 + 60) / 6 = 10 down.
    std::size_t at = 0;
    for (const POINT& mark : marks) {
        while (at < polygon.size() &&
               (std::abs(polygon[at].x - mark.x) > 1 || std::abs(polygon[at].y - mark.y) > 1)) {
            ++at;
        }
        EXPECT_LT(at, polygon.size()) << mark.x << "," << mark.y;
    }
    // The curve stays inside its control points: it reaches 57.5 at one side and 2.5 at the other,
    // and the bounds 2 and 58 leave room for rounding either way.
    for (const POINT& p : polygon) {
        EXPECT_TRUE(p.x >= 2 && p.x <= 58 && p.y >= 2 && p.y <= 58) << p.x << "," << p.y;
    }
    QPainterPath region;
    closed->GetRegion(nullptr, region);
    EXPECT_TRUE(RegionHolds(region, POINT{30, 30}));
    // (2, 2) is inside the square of control points but outside the rounded corner, where the
    // curve passes through (10, 10).
    EXPECT_FALSE(RegionHolds(region, POINT{2, 2}));
    // Moved, its outline moves along.
    const POINT first = polygon[0];
    // The first point was copied as a value, so it keeps the old place whatever Move does to the
    // list behind the reference.
    closed->Move(5, 7);
    EXPECT_EQ(closed->GetPolygon()[0], (POINT{first.x + 5, first.y + 7}));
}

TEST(PointShapes, RecordsAndCountsBeyondTheStream) {
    auto poly = New<CPolygonObj>(0x100C);
    // A negative coordinate and some beyond 255 show that the sign and both bytes survive the
    // record.
    SetPoints(poly.get(), {{-3, 4}, {300, -200}});
    const std::string bytes = StoreRecord(poly.get());
    auto copy = New<CPolygonObj>(0x100C);
    ASSERT_TRUE(LoadRecord(copy.get(), bytes));
    EXPECT_EQ(copy->GetControlPoint()->Points(), poly->GetControlPoint()->Points());
    EXPECT_EQ(StoreRecord(copy.get()), bytes);
    // 65,535 points announced, one there: the read fails before anything is made.
    std::string huge = bytes.substr(0, bytes.size() - 10) + std::string("\xFF\xFF\x01\x00\x02\x00", 6);
    // The 10 bytes cut off are a two-byte count and two points of two 16-bit coordinates. In their
    // place stand the count FFFF and the one point (1, 2); the explicit length 6 keeps the zero
    // bytes in the string.
    EXPECT_FALSE(LoadRecord(copy.get(), huge));
}

class TextTest : public ::testing::Test {
protected:
    // Draws one object on a white page through a CDC that spans the whole page, so another colour
    // in the result comes from the object.
    static QImage Draw(CZVMLObj* obj, int width = 200, int height = 60) {
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        CDC dc(&painter, RECT{0, 0, width, height});
        obj->Draw(&dc);
        return page;
    }
    // Counts exact matches: a pixel blended with its background at a soft edge is not counted.
    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(TextTest, DefaultsAndTheArrangementTable) {
    auto text = New<CTextObj>(0x100F);
    EXPECT_EQ(text->GetTextData(), "TEXT");
    EXPECT_EQ(text->GetFontFaceName(), "\xB1\xBC\xB8\xB2");
    EXPECT_EQ(text->GetFontSize(), 9);
    EXPECT_TRUE(text->IsTransparent());
    EXPECT_EQ(text->GetArrangeType(), 15);
    EXPECT_TRUE(text->IsEllipsis() && text->IsPushable());
    const RECT area{10, 10, 190, 70};
    text->SetArea(&area);
    // The font is asked for after the init message, and the text is measured with it in place; the
    // extent then serves the table below.
    text->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    ASSERT_NE(text->GetFont(), nullptr);
    SIZE extent;
    EXPECT_EQ(text->GetTextExtent("TEXT", extent), 1);

    text->SetLMargin(2);
    text->SetTMargin(3);
    text->SetRMargin(4);
    text->SetBMargin(5);
    // The area without its margins: 10 + 2, 10 + 3, 190 - 4 and 70 - 5.
    const LONG l = 12, t = 13, r = 186, b = 65;
    // The low two bits place the text across (1 left, 2 right, 3 centred), the next two place it
    // down (4 top, 8 bottom, 12 centred), and 0 gives it the whole inner area. The centred box
    // adds the extent to its halved left edge, so an odd remainder does not change its width.
    const struct {
        int arrange;
        RECT expected;
    } cases[] = {
        {0, {l, t, r, b}},
        {1 | 4, {l, t, l + extent.cx, t + extent.cy}},
        {2 | 8, {r - extent.cx, b - extent.cy, r, b}},
        {3 | 12,
         {(l + r - extent.cx) / 2, (t + b - extent.cy) / 2, (l + r - extent.cx) / 2 + extent.cx,
          (t + b - extent.cy) / 2 + extent.cy}},
    };
    for (const auto& c : cases) {
        text->SetArrangeType(c.arrange);
        text->RecalcArea();
        EXPECT_EQ(text->GetTextRect(), c.expected) << c.arrange;
    }
    // Only the text is hit by default.
    QPainterPath region;
    text->GetRegion(nullptr, region);
    // The point is within the area but beyond the inner edges at 186 and 65, so it can't be on the
    // text.
    EXPECT_FALSE(RegionHolds(region, POINT{188, 67}));
}

TEST_F(TextTest, EllipsisCutsFromTheLeftAndOffersTheWholeText) {
    auto text = New<CTextObj>(0x100F);
    const RECT area{10, 10, 60, 30};
    text->SetArea(&area);
    text->SetTextData("a text much too long for its little area");
    text->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    // The arrangement is still the default centred one, yet the box runs from 10 to 60: a text too
    // wide is fitted to the area instead of hanging out on both sides.
    EXPECT_EQ(text->GetTextRect().left, 10);
    EXPECT_EQ(text->GetTextRect().right, 60);
    EXPECT_TRUE(text->IsToolTip());
    EXPECT_EQ(text->GetToolTipContent(), "a text much too long for its little area");

    auto other = New<CTextObj>(0x100F);
    other->SetArea(&area);
    other->SetTextData("another text much too long for its area");
    // Content given before the layout wins: the cut text is not put in its place.
    other->SetToolTipContent("mine");
    other->SetEnableToolTip(1);
    other->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    EXPECT_EQ(other->GetToolTipContent(), "mine");
}

TEST_F(TextTest, ShadowAndPush) {
    auto text = New<CTextObj>(0x100F);
    const RECT area{0, 0, 200, 60};
    text->SetArea(&area);
    text->SetFontSize(20);
    EXPECT_EQ(text->SetXShadowDistance(3), 0); // no shadow yet
    // The distance setters take a value once the shadow is on, so this call has to come before
    // them.
    text->SetShadow(1);
    EXPECT_EQ(text->SetXShadowDistance(3), 1);
    EXPECT_EQ(text->SetYShadowDistance(3), 1);
    text->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    const QRgb grey = qRgb(128, 128, 128);
    EXPECT_GT(Count(Draw(text.get()), grey), 0);

    text->WindowProc(WM_OBJ_ENTER, 0, 0);
    text->WindowProc(WM_LBUTTONDOWN, 0, PointParam(100, 30));
    // State 3 is what the enter and button-down messages leave together. The point (100, 30) is
    // the middle of the area, where the centred text stands.
    EXPECT_EQ(text->GetPushState(), 3);
    const QImage pushed = Draw(text.get());
    EXPECT_EQ(Count(pushed, grey), 0); // the text sits on its shadow
    // Leaving is enough to end the push; no button-up message is sent.
    text->WindowProc(WM_OBJ_LEAVE, 0, 0);
    EXPECT_GT(Count(Draw(text.get()), grey), 0);

    // Opaque: the back colour fills the area.
    text->SetTransparent(0);
    text->SetBackColor(0x0000FF00);
    // Pixel (1, 1) is in a corner away from the centred text. This green reads the same with red
    // and blue swapped, so the check is about the fill and not the byte order.
    EXPECT_EQ(Draw(text.get()).pixel(1, 1), qRgb(0, 255, 0));
}

TEST_F(TextTest, RecordWithAndWithoutTheExtendedByte) {
    auto text = New<CTextObj>(0x100F);
    text->SetShadow(1);
    // A negative distance and a colour of three different bytes would show a lost sign or swapped
    // bytes.
    text->SetXShadowDistance(-2);
    text->SetShadowColor(0x00123456);
    text->SetEllipsis(0);
    text->SetTextData("\xC7\xD1\xB1\xDB"); // two Korean characters
    auto copy = New<CTextObj>(0x100F);
    ASSERT_TRUE(LoadRecord(copy.get(), StoreRecord(text.get())));
    EXPECT_EQ(copy->GetXShadowDistance(), -2);
    EXPECT_EQ(copy->GetShadowColor(), 0x00123456u);
    EXPECT_EQ(copy->GetTextData(), "\xC7\xD1\xB1\xDB");
    EXPECT_TRUE(copy->IsEllipsis()); // no extended byte in the stream: the defaults hold
    // The two objects differ in their ellipsis setting, yet their records are equal, since that
    // setting is not among the bytes.
    EXPECT_EQ(StoreRecord(copy.get()), StoreRecord(text.get()));

    // Font size through the attribute dispatch: the next layout uses it.
    const RECT area{0, 0, 300, 100};
    copy->SetArea(&area);
    copy->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    const int before = copy->GetTextRect().bottom - copy->GetTextRect().top;
    EXPECT_EQ(SetObjAttribute(copy.get(), 61, 0, Int(30)), 1);
    copy->RecalcArea();
    EXPECT_GT(copy->GetTextRect().bottom - copy->GetTextRect().top, before);
    tagVALUE read;
    GetObjAttribute(copy.get(), 61, 0, read);
    EXPECT_EQ(read.iValue, 30);
}

TEST(AnimatedText, StairSteppingScroll) {
    auto anim = New<CAnimatedTextObj>(0x1011);
    const RECT area{0, 0, 100, 40};
    anim->SetArea(&area);
    anim->SetAnimatedHoriType(1);
    anim->SetAnimatedVertType(4);
    anim->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    // Speed type 3 moves the text 2 pixels for each timer message, the step the loop below counts
    // with.
    anim->SetSpeedType(3);
    const RECT start = anim->GetTextRect();
    const LONG w = start.right - start.left;
    anim->WindowProc(WM_TIMER, 0, 0);
    EXPECT_EQ(anim->GetTextRect().left, start.left + 2);
    EXPECT_EQ(anim->GetTextRect().top, start.top);
    // Out on the right: back just left of the area, 8 pixels lower; past the bottom, back to the top.
    LONG y = start.top;
    // Six wraps of 8 pixels come to 48, more than the area's height of 40, so the jump back to the
    // top is passed too: a top of 32 would become 40 and turns into 0.
    for (int wraps = 0; wraps < 6; ++wraps) {
        LONG x = anim->GetTextRect().left;
        // A step is an ordinary one while the new left edge stays below 100; the step that would
        // reach it is the wrap, sent after this loop.
        while (x + 2 < 100) {
            anim->WindowProc(WM_TIMER, 0, 0);
            x += 2;
            ASSERT_EQ(anim->GetTextRect().left, x);
        }
        anim->WindowProc(WM_TIMER, 0, 0);
        y = y + 8 >= 40 ? 0 : y + 8;
        EXPECT_EQ(anim->GetTextRect().left, -w);
        EXPECT_EQ(anim->GetTextRect().top, y) << wraps;
    }
    tagVALUE read;
    GetObjAttribute(anim.get(), 101, 0, read);
    EXPECT_EQ(read.iValue, 1);
    GetObjAttribute(anim.get(), 100, 0, read);
    EXPECT_EQ(read.iValue, 4);
}

TEST(AnimatedText, OneStairAxisAndOneSharedBounce) {
    auto anim = New<CAnimatedTextObj>(0x1011);
    EXPECT_EQ(anim->SetAnimatedHoriType(4), 0);
    EXPECT_EQ(anim->GetAnimatedHoriType(), 0); // refused
    // A record can hold horizontal 4; a vertical 4 then makes it 1.
    std::string bytes = StoreRecord(anim.get());
    // The horizontal type sits in the top three bits of the ninth byte from the end: 4 << 5 is
    // 0x80. The whole byte is replaced, so its lower five bits become 0.
    bytes[bytes.size() - 9] = static_cast<char>(4 << 5);
    ASSERT_TRUE(LoadRecord(anim.get(), bytes));
    EXPECT_EQ(anim->GetAnimatedHoriType(), 4);
    anim->SetAnimatedVertType(4);
    EXPECT_EQ(anim->GetAnimatedHoriType(), 1);

    auto a = New<CAnimatedTextObj>(0x1011);
    auto b = New<CAnimatedTextObj>(0x1011);
    for (CAnimatedTextObj* t : {a.get(), b.get()}) {
        const RECT area{0, 0, 300, 40};
        t->SetArea(&area);
        t->SetAnimatedHoriType(3);
        t->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    }
    // The first reaches its right edge: the second turns left with it.
    while (a->GetTextRect().right < 300) {
        a->RepositionText(6);
    }
    const LONG before = b->GetTextRect().left;
    b->RepositionText(6);
    EXPECT_EQ(b->GetTextRect().left, before - 6);
    while (a->GetTextRect().left > 0) {
        a->RepositionText(6); // and back, so the next test starts to the right
    }
}

class FxTextTest : public TextTest {
protected:
    // Builds a flat band 200 wide and 100 high. The points are written directly and the init
    // message works out area and paths from them; a test that changes the points later has to call
    // RecalcArea itself.
    std::unique_ptr<CFxTextObj> Straight() {
        auto fx = New<CFxTextObj>(0x1010);
        fx->GetTopCtlPnt()->Points() = {{0, 0}, {200, 0}};
        fx->GetBotCtlPnt()->Points() = {{0, 100}, {200, 100}};
        fx->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
        return fx;
    }
};

TEST_F(FxTextTest, StretchedBetweenItsCurves) {
    auto fx = Straight();
    EXPECT_EQ(fx->GetFontSize(), -72);
    EXPECT_EQ(fx->GetArea(), (RECT{-1, -1, 201, 101}));
    EXPECT_EQ(fx->GetTopPath().size(), 201u); // a straight segment: every pixel, both ends
    const QRectF box = fx->MappedText().boundingRect();
    // The bounds are loose, as the letter shapes depend on the font: the text must stay between
    // the curves, yet cover more than 150 of 200 pixels across and 50 of 100 down.
    EXPECT_GE(box.left(), 0);
    EXPECT_LE(box.right(), 200);
    EXPECT_GT(box.width(), 150);
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), 100);
    EXPECT_GT(box.height(), 50);

    // An arched top curve lifts the middle of the text.
    fx->GetTopCtlPnt()->Points() = {{0, 40}, {100, 0}, {200, 40}};
    fx->RecalcArea();
    const QRectF arched = fx->MappedText().boundingRect();
    // The curve's ends lie at 40 and its middle at 0, so a top less than 20 below the flat one
    // shows that the middle letters followed the arch.
    EXPECT_LT(arched.top(), box.top() + 20);
}

TEST_F(FxTextTest, OutlineFillMoveAndFailures) {
    auto fx = Straight();
    fx->SetForeColor(0x00000000);
    const QRgb black = qRgb(0, 0, 0);
    const int filled = Count(Draw(fx.get(), 220, 120), black);
    // The setter answers 1 for a change and 0 when the value is already there.
    EXPECT_EQ(fx->SetOutline(1), 1);
    EXPECT_EQ(fx->SetOutline(1), 0);
    const int outlined = Count(Draw(fx.get(), 220, 120), black);
    EXPECT_GT(outlined, 0);
    EXPECT_LT(outlined, filled);

    const QRectF before = fx->MappedText().boundingRect();
    fx->Move(10, 5);
    // Move carries the mapped text along by exactly its distance, with no RecalcArea in between.
    EXPECT_EQ(fx->MappedText().boundingRect(), before.translated(10, 5));

    tagVALUE read;
    GetObjAttribute(fx.get(), 112, 0, read);
    EXPECT_EQ(read.iValue, 2);
    EXPECT_EQ(SetObjAttribute(fx.get(), 117, 1, Int(120)), 1);
    GetObjAttribute(fx.get(), 117, 1, read);
    EXPECT_EQ(read.iValue, 120);

    fx->SetTextData("");
    EXPECT_EQ(Count(Draw(fx.get(), 220, 120), black), 0);
    // One point makes no curve: RecalcArea answers -2 and the path from before is not kept.
    fx->GetTopCtlPnt()->Points() = {{0, 0}};
    EXPECT_EQ(fx->RecalcArea(), -2);
    EXPECT_TRUE(fx->GetTopPath().empty());
    // A straight segment takes one entry for each pixel and both ends, so this one would need
    // 70,001.
    fx->GetTopCtlPnt()->Points() = {{0, 0}, {70000, 0}};
    EXPECT_EQ(fx->RecalcArea(), -2); // past the path limit
}

TEST(ImageAttributes, SetAndReadById) {
    auto image = New<CImageObj>(0x311B);
    // The cases run in order on one image. Setting 400 to 1 answers 1 as a change and 0 the second
    // time; 401 holds 1 from the start, so 1 answers 0 and 0 answers 1. A result of 0 is no
    // refusal: 404 answers 0 and still reads back 7.
    const struct {
        WORD attr;
        int value;
        int result;
    } cases[] = {{400, 1, 1}, {400, 1, 0},    {401, 1, 0}, {401, 0, 1},
                 {402, 3, 1}, {403, 0x13, 0}, {404, 7, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SetObjAttribute(image.get(), c.attr, 0, Int(c.value)), c.result) << c.attr;
    }
    // Values are cut to what is kept: 402 was given 3 and reads 1, 403 was given 0x13 and reads 3,
    // its low bits.
    const int expected[] = {1, 0, 1, 3, 7};
    for (int i = 0; i < 5; ++i) {
        tagVALUE read;
        GetObjAttribute(image.get(), static_cast<WORD>(400 + i), 0, read);
        EXPECT_EQ(read.iValue, expected[i]) << 400 + i;
    }
    EXPECT_EQ(LoadRecord(image.get(), StoreRecord(image.get())), true);
    EXPECT_EQ(image->GetShowFxImgType(), 3);
}

} // namespace
