// draw_test.cpp: backs, pages, shapes and groups drawn into images: the line and fill types, the
// ellipse family, groups, per-child clipping and the back's fill. Each picture is also saved in the
// build's screenshot folder for a reviewer to look at.
#include "engine_test_support.h"

#include "../../../tests/support/test_paths.h"
#include "zvscore/dc.h"
#include "zvscore/ellipse_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBackColor = RGB(200, 220, 255);

QRgb Rgb(COLORREF c) {
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

template <typename T> T* AddShape(CContainerObj* parent, WORD type, RECT area, int line, int fill) {
    T* obj = Make<T>(type);
    obj->SetArea(&area);
    obj->SetLineType(line);
    obj->SetFillType(fill);
    obj->SetForeColor(kRed);
    obj->SetBackColor(kYellow);
    parent->AddObj(obj);
    return obj;
}

// Draws a back into an image of the given size, with the whole image as the clip box.
QImage DrawBack(CBackObj* back, int width, int height, const RECT* clip = nullptr) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    CDC dc(&painter, clip ? *clip : RECT{0, 0, width, height});
    EXPECT_EQ(back->Draw(&dc), 1);
    painter.end();
    return image;
}

void Save(const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name)));
}

std::unique_ptr<CBackObj> NewBack() {
    std::unique_ptr<CBackObj> back(Make<CBackObj>(ZVML_BACK));
    back->SetBackColor(kBackColor);
    return back;
}

TEST(Drawing, LineTypes) {
    auto back = NewBack();
    // Rows for the line types -4..7, each a rectangle of 60 x 20 without fill.
    for (int line = -4; line <= 7; ++line) {
        const int row = line + 4;
        AddShape<CRectObj>(back.get(), 0x1008, {10, 10 + row * 26, 70, 30 + row * 26}, line, 0);
        AddShape<CEllipseObj>(back.get(), 0x100A, {90, 10 + row * 26, 150, 30 + row * 26}, line, 0);
    }
    const QImage image = DrawBack(back.get(), 160, 330);
    Save(image, "zvscore_line_types.png");
    auto top = [](int line) { return 10 + (line + 4) * 26; };
    EXPECT_EQ(image.pixel(40, top(0)), Rgb(kBackColor));     // type 0: no outline
    EXPECT_EQ(image.pixel(40, top(1)), Rgb(kRed));           // type 1: one pixel on the top edge
    EXPECT_EQ(image.pixel(40, top(1) + 1), Rgb(kBackColor)); // and no more
    EXPECT_EQ(image.pixel(40, top(5) + 4), Rgb(kRed));       // type 5: five pixels inside the area
    EXPECT_EQ(image.pixel(40, top(5) + 5), Rgb(kBackColor));
    EXPECT_EQ(image.pixel(40, top(5) - 1), Rgb(kBackColor)); // nothing outside it
    EXPECT_EQ(image.pixel(69, top(3) + 10), Rgb(kRed));      // right edge inside the area
    EXPECT_EQ(image.pixel(70, top(3) + 10), Rgb(kBackColor));
    int dashGaps = 0; // a dashed line is broken
    for (int x = 12; x < 68; ++x) {
        dashGaps += image.pixel(x, top(-1)) != Rgb(kRed);
    }
    EXPECT_GT(dashGaps, 5);
}

TEST(Drawing, FillTypes) {
    auto back = NewBack();
    for (int fill = 0; fill <= 7; ++fill) {
        AddShape<CRectObj>(back.get(), 0x1008, {10 + fill * 40, 10, 44 + fill * 40, 60}, 1, fill);
    }
    const QImage image = DrawBack(back.get(), 340, 70);
    Save(image, "zvscore_fill_types.png");
    auto colours = [&](int fill) {
        std::set<QRgb> seen;
        for (int y = 15; y < 55; ++y) {
            for (int x = 15 + fill * 40; x < 39 + fill * 40; ++x) {
                seen.insert(image.pixel(x, y));
            }
        }
        return seen;
    };
    EXPECT_EQ(colours(0), (std::set<QRgb>{Rgb(kBackColor)})); // interior left unpainted
    EXPECT_EQ(colours(7), (std::set<QRgb>{Rgb(kYellow)}));    // solid back colour
    for (int hatch = 1; hatch <= 6; ++hatch) {
        EXPECT_EQ(colours(hatch), (std::set<QRgb>{Rgb(kRed), Rgb(kYellow)})) << hatch; // fore on back
    }
    // Horizontal hatch: whole rows of the fore colour; vertical: whole columns.
    const int x5 = 20 + 5 * 40;
    int redRows = 0;
    for (int y = 15; y < 55; ++y) {
        redRows += image.pixel(x5, y) == Rgb(kRed) && image.pixel(x5 + 10, y) == Rgb(kRed);
    }
    EXPECT_GT(redRows, 2);
}

TEST(Drawing, EllipseFamilyAndGroups) {
    auto back = NewBack();
    AddShape<CEllipseObj>(back.get(), 0x100A, {10, 10, 110, 60}, 2, 7);
    AddShape<CRoundRectObj>(back.get(), 0x1009, {130, 10, 230, 60}, 1, 3);
    AddShape<CArcObj>(back.get(), 0x0007, {10, 80, 110, 130}, 1, 7);
    auto* chord = AddShape<CChordObj>(back.get(), 0x100B, {130, 80, 230, 130}, 1, 7);
    chord->SetESPosFlag(6);
    auto* pie = AddShape<CPieObj>(back.get(), 0x100E, {250, 80, 350, 130}, 2, 4);
    pie->SetESPosFlag(9);
    auto* group = Make<CGroupObj>(ZVML_GROUP);
    back->AddObj(group);
    AddShape<CRectObj>(group, 0x1008, {250, 10, 300, 60}, 1, 7);
    auto* inner = Make<CGroupObj>(ZVML_GROUP);
    group->AddObj(inner);
    AddShape<CEllipseObj>(inner, 0x100A, {280, 20, 350, 70}, 3, 2);
    inner->RecalcArea();
    group->RecalcArea();

    const QImage image = DrawBack(back.get(), 360, 140);
    Save(image, "zvscore_ellipse_family.png");
    // The arc (flag 3) is the quarter of the ellipse centred at the area's lower-left corner that
    // lies inside the area: from (110, 130) up to (10, 80), through about (80.7, 94.6).
    bool nearCurve = false;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            nearCurve |= image.pixel(80 + dx, 95 + dy) == Rgb(kRed);
        }
    }
    EXPECT_TRUE(nearCurve);
    EXPECT_EQ(image.pixel(30, 120), Rgb(kBackColor)); // an arc fills nothing
    EXPECT_EQ(image.pixel(105, 85), Rgb(kBackColor)); // beyond the curve
    // Chord, flag 6: centre (l, t), the lower-right quarter from (l, b) to (r, t); it fills the part
    // between the chord line and the curve, which bulges towards (r, b) without reaching it.
    EXPECT_EQ(image.pixel(190, 115), Rgb(kYellow));
    EXPECT_EQ(image.pixel(228, 128), Rgb(kBackColor));
    EXPECT_EQ(image.pixel(160, 110), Rgb(kBackColor)); // on the centre's side of the chord line
    // Pie, flag 9: centre (r, b), upper-left quarter, a wedge down to its centre.
    EXPECT_NE(image.pixel(330, 115), Rgb(kBackColor));
    EXPECT_EQ(image.pixel(253, 83), Rgb(kBackColor));
    // The group's members are drawn; hidden, none is.
    EXPECT_EQ(image.pixel(260, 50), Rgb(kYellow));
    group->SetVisible(0);
    const QImage hidden = DrawBack(back.get(), 360, 140);
    EXPECT_EQ(hidden.pixel(260, 50), Rgb(kBackColor));
    EXPECT_EQ(hidden.pixel(300, 50), Rgb(kBackColor));
    EXPECT_EQ(hidden.pixel(190, 115), Rgb(kYellow));
}

// Paints far beyond its area, and counts its calls.
class WideObj : public CRectObj {
public:
    int Draw(CDC* dc) override {
        ++draws;
        dc->GetPainter()->fillRect(0, 0, 1000, 1000, QColor(0, 0, 255));
        return 1;
    }
    int draws = 0;
};

TEST(Drawing, EachChildIsClippedToItsAreaAndTheBox) {
    auto back = NewBack();
    auto* wide = new WideObj;
    const RECT area{20, 20, 30, 30};
    wide->SetArea(&area);
    back->AddObj(wide);
    auto* outside = new WideObj;
    const RECT farAway{200, 200, 210, 210};
    outside->SetArea(&farAway);
    back->AddObj(outside);

    const RECT clip{0, 0, 100, 100};
    const QImage image = DrawBack(back.get(), 120, 120, &clip);
    EXPECT_EQ(wide->draws, 1);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(image.pixel(19, 19), qRgb(0, 0, 255)); // the area grown by one pixel
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(18, 25), Rgb(kBackColor));
    EXPECT_EQ(image.pixel(31, 25), Rgb(kBackColor));
    EXPECT_EQ(image.pixel(110, 110), qRgb(0, 0, 0)); // the back fills only its clip box
    EXPECT_EQ(image.pixel(99, 99), Rgb(kBackColor));
    EXPECT_EQ(back->Draw(nullptr), -3);
    EXPECT_EQ(wide->CRectObj::Draw(nullptr), -3);
}

TEST(Drawing, HiddenFlickerPhaseDrawsNothing) {
    auto back = NewBack();
    auto* r = AddShape<CRectObj>(back.get(), 0x1008, {10, 10, 50, 50}, 1, 7);
    r->SetFlick(1);
    for (int tick = 0; tick < 20; ++tick) {
        r->WindowProc(WM_TIMER, 0, 0);
    }
    ASSERT_FALSE(r->IsFlickShow());
    EXPECT_EQ(DrawBack(back.get(), 60, 60).pixel(30, 30), Rgb(kBackColor));
    for (int tick = 0; tick < 20; ++tick) {
        r->WindowProc(WM_TIMER, 0, 0);
    }
    EXPECT_EQ(DrawBack(back.get(), 60, 60).pixel(30, 30), Rgb(kYellow));
}

TEST(Drawing, ALoadedPageOfEveryShape) {
    std::unique_ptr<CPageObj> page(Make<CPageObj>(ZVML_PAGE));
    std::ifstream in(lumo::test::BinaryDir() + "/libs/zvscore/tests/fixtures/page_shapes.zvs",
                     std::ios::binary);
    ASSERT_TRUE(LoadRecord(page.get(), std::string(std::istreambuf_iterator<char>(in), {})));
    QImage image(240, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter, RECT{0, 0, 240, 200});
    EXPECT_EQ(page->Draw(&dc), 1);
    painter.end();
    Save(image, "zvscore_page_shapes.png");
    EXPECT_EQ(image.pixel(10, 30), qRgb(255, 0, 0)); // the rectangle's red outline
}

} // namespace
