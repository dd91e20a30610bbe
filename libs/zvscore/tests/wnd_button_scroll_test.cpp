// wnd_button_scroll_test.cpp: window objects, buttons, the scroll base and the list box's mouse and
// keys on a page under a recording frame: what a disabled object still gets, button layout and
// clicks, radio groups, the scroll layout and thumb, the arrow, page and thumb actions on the test
// clock, and list selection with its item actions, widths and tabbed drawing.
#include "wnd_test_support.h"

#include "zvscore/button_obj.h"
#include "zvscore/dc.h"
#include "zvscore/image_resource.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/system_info.h"

#include "platform/core/clock.h"
#include "platform/input/virtual_keys.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A check button that records the messages and mouse handler calls it gets.
class LoggedCheck : public CCheckButtonObj {
public:
    // Logging comes before the base call, so messages the object sends itself, such as the
    // WM_KILLFOCUS on disabling, appear in the order they arrive.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(msg);
        return CCheckButtonObj::WindowProc(msg, wParam, lParam);
    }
    // Records the coordinates as the base class decoded them from the message. An empty list means
    // that the press was stopped before it reached the handler.
    void OnLButtonDn(int x, int y, unsigned flags) override {
        downs.push_back(POINT{x, y});
        CCheckButtonObj::OnLButtonDn(x, y, flags);
    }
    std::vector<UINT> messages;
    std::vector<POINT> downs;
};

// Puts an object on the page in the order the layout needs: the area first, then the page as its
// container, then the init message, and last a layout. Settings that must precede the first layout
// have to be made on the object before this call. The tests do not delete the object afterwards.
template <typename T> T* Place(WndPage& p, T* obj, RECT area) {
    obj->SetArea(&area);
    p.page->AddObj(obj);
    obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    obj->RecalcArea();
    return obj;
}

TEST(WndObj, ADisabledObjectGetsFocusKeysAndHoverButNoMouse) {
    WndPage p;
    auto* box = Place(p, new LoggedCheck, RECT{0, 0, 100, 20});
    // With an action on the press, a press that slipped through would show up in the frame's
    // actions as well as in the handler log.
    box->GetDefAction()->AddDefAction(0, 1, "down");
    // The setter returns 1 for a change and 0 when the state is already the one asked for.
    EXPECT_EQ(box->SetWndEnable(1), 0);
    EXPECT_EQ(box->SetWndEnable(0), 1);
    box->messages.clear();
    Send(box, WM_LBUTTONDOWN, 5, 5);
    Send(box, WM_LBUTTONUP, 5, 5);
    EXPECT_TRUE(box->downs.empty());
    EXPECT_TRUE(p.frame.actions.empty());
    EXPECT_EQ(box->GetBtnStatus(), 0);
    box->WindowProcA(WM_SETFOCUS, 0, 0);
    EXPECT_TRUE(box->IsWndFocus());
    box->WindowProcA(WM_OBJ_ENTER, 0, 0);
    EXPECT_NE(box->GetWndState() & WNDSTATE_HOVER, 0u);

    // Disabling the focused object takes the focus away first; disabling an unfocused one sends nothing.
    box->SetWndEnable(1);
    box->messages.clear();
    // The object still has the focus from the WM_SETFOCUS above, so this disabling has a focus to
    // take away. The second round below starts without one.
    box->SetWndEnable(0);
    EXPECT_EQ(box->messages, (std::vector<UINT>{WM_KILLFOCUS}));
    EXPECT_FALSE(box->IsWndFocus());
    box->SetWndEnable(1);
    box->messages.clear();
    box->SetWndEnable(0);
    EXPECT_TRUE(box->messages.empty());

    // A y past 32767 is far below, not above.
    box->SetWndEnable(1);
    // Read as a signed 16-bit value, 40000 would become 40000 - 65536 = -25536, a point above the
    // object.
    Send(box, WM_LBUTTONDOWN, 5, 40000);
    ASSERT_EQ(box->downs.size(), 1u);
    EXPECT_EQ(box->downs[0].y, 40000);
}

TEST(Buttons, CaptionPositionsAndAlignment) {
    WndPage p;
    const RECT area{10, 10, 310, 110};
    for (int position = 0; position < 4; ++position) {
        // 5 puts the box and caption together at the left and top of the area, 10 at the right and
        // bottom, and 15 in the middle. The checks below treat the pair as one rectangle.
        for (int align : {5, 10, 15}) {
            auto* b = p.Add<CCheckButtonObj>(ZVML_CHECKBUTTON, area);
            b->SetFitSize(0);
            b->SetArea(&area); // the first layout fitted it
            b->SetCaption("Caption");
            b->SetCaptionPosition(position);
            b->SetBtnAlign(align);
            b->RecalcArea();
            const RECT box = b->GetBoxRect();
            const RECT cap = b->GetCaptionRect();
            const std::string where = std::to_string(position) + "/" + std::to_string(align);
            // Positions 0 to 3 put the caption left of, right of, above and below the box, with a
            // gap of 5 pixels between them.
            switch (position) {
            case 0:
                EXPECT_EQ(box.left, cap.right + 5) << where;
                break;
            case 1:
                EXPECT_EQ(cap.left, box.right + 5) << where;
                break;
            case 2:
                EXPECT_EQ(box.top, cap.bottom + 5) << where;
                break;
            default:
                EXPECT_EQ(cap.top, box.bottom + 5) << where;
                break;
            }
            // The shorter (narrower) of the two is centred against the other.
            if (position <= 1) {
                // The sums of opposite edges are twice the centres, so a difference of 1 allows
                // the half pixel lost when an odd space is divided.
                EXPECT_LE(std::abs((box.top + box.bottom) - (cap.top + cap.bottom)), 1) << where;
            } else {
                EXPECT_LE(std::abs((box.left + box.right) - (cap.left + cap.right)), 1) << where;
            }
            const RECT u = UnionRect(box, cap);
            if (align == 5) {
                EXPECT_EQ(u.left, area.left) << where;
                EXPECT_EQ(u.top, area.top) << where;
            } else if (align == 10) {
                EXPECT_EQ(u.right, area.right) << where;
                EXPECT_EQ(u.bottom, area.bottom) << where;
            } else {
                EXPECT_LE(std::abs((u.left + u.right) - (area.left + area.right)), 1) << where;
                EXPECT_LE(std::abs((u.top + u.bottom) - (area.top + area.bottom)), 1) << where;
            }
            // With fit size off, the layout moves the parts inside the area and leaves the area
            // itself alone.
            EXPECT_EQ(b->GetArea(), area);
        }
    }
}

TEST(Buttons, FitSizeCutCaptionTooltipAndPushSetters) {
    WndPage p;
    auto* fit = p.Add<CRadioButtonObj>(ZVML_RADIOBUTTON, RECT{0, 0, 300, 100});
    // Fit size is on unless it is switched off: the 300 by 100 area shrinks to just the box and
    // its caption.
    EXPECT_EQ(fit->GetArea(), UnionRect(fit->GetBoxRect(), fit->GetCaptionRect()));

    const RECT small{0, 0, 40, 20};
    auto* cut = p.Add<CCheckButtonObj>(ZVML_CHECKBUTTON, small);
    cut->SetFitSize(0);
    cut->SetArea(&small);
    cut->SetCaption("a caption far wider than forty pixels");
    cut->RecalcArea();
    // The caption is cut at the area's right edge, and the layout then offers the full text as the
    // tooltip.
    EXPECT_LE(cut->GetCaptionRect().right, 40);
    EXPECT_TRUE(cut->IsToolTip());
    EXPECT_EQ(cut->GetToolTipContent(), "a caption far wider than forty pixels");

    auto* own = p.Add<CCheckButtonObj>(ZVML_CHECKBUTTON, RECT{0, 0, 40, 20});
    own->SetToolTipContent("mine");
    // A tooltip set by the caller takes precedence: the same cut caption does not replace it.
    own->SetEnableToolTip(1);
    own->SetFitSize(0);
    own->SetArea(&small);
    own->SetCaption("a caption far wider than forty pixels");
    own->RecalcArea();
    EXPECT_EQ(own->GetToolTipContent(), "mine");

    auto* empty = p.Add<CCheckButtonObj>(ZVML_CHECKBUTTON, small);
    empty->SetFitSize(0);
    empty->SetArea(&small);
    empty->SetCaption("");
    empty->RecalcArea();
    EXPECT_TRUE(IsRectEmpty(empty->GetCaptionRect()));
    EXPECT_FALSE(empty->IsToolTip());

    auto* push = p.Add<CPushButtonObj>(ZVML_PUSHBUTTON, RECT{0, 0, 80, 30});
    // A push button refuses both settings and returns 0; it keeps caption position 0 and the
    // centred alignment 15.
    EXPECT_EQ(push->SetCaptionPosition(2), 0);
    EXPECT_EQ(push->SetBtnAlign(5), 0);
    EXPECT_EQ(push->GetCaptionPosition(), 0);
    EXPECT_EQ(push->GetBtnAlign(), 15);
    // The box is the area drawn in by one pixel on each side: 0, 0, 80, 30 becomes 1, 1, 79, 29.
    EXPECT_EQ(push->GetBoxRect(), (RECT{1, 1, 79, 29}));
    EXPECT_EQ(push->SetCaption("button"), 0);
    EXPECT_EQ(push->SetCaption("OK"), 1);
}

TEST(Buttons, CheckTogglesRadiosGroupByContainer) {
    WndPage p;
    auto* check = p.Add<CCheckButtonObj>(ZVML_CHECKBUTTON, RECT{0, 0, 100, 20});
    // The press alone toggles the button between 0 and 2; no release is sent here.
    Send(check, WM_LBUTTONDOWN, 1, 1);
    EXPECT_EQ(check->GetBtnStatus(), 2);
    Send(check, WM_LBUTTONDOWN, 1, 1);
    EXPECT_EQ(check->GetBtnStatus(), 0);

    auto* a = p.Add<CRadioButtonObj>(ZVML_RADIOBUTTON, RECT{0, 30, 100, 50});
    auto* b = p.Add<CRadioButtonObj>(ZVML_RADIOBUTTON, RECT{0, 60, 100, 80});
    Send(a, WM_LBUTTONDOWN, 1, 35);
    Send(b, WM_LBUTTONDOWN, 1, 65);
    EXPECT_EQ(a->GetBtnStatus(), 0);
    EXPECT_EQ(b->GetBtnStatus(), 2);
    // The container holds the id of the selected radio button. Selecting b therefore clears a,
    // although neither button knows the other.
    EXPECT_EQ(p.page->GetRadioBtnObjID(), b->GetID());
    // Pressing the selected one again: it stays, and only its own area is redrawn.
    p.frame.updates.clear();
    Send(b, WM_LBUTTONDOWN, 1, 65);
    EXPECT_EQ(b->GetBtnStatus(), 2);
    for (const RECT& r : p.frame.updates) {
        EXPECT_EQ(r, b->GetArea());
    }
    // A radio button stored as selected takes the container's choice when it starts.
    auto* stored = Make<CRadioButtonObj>(ZVML_RADIOBUTTON);
    stored->SetBtnStatus(2); // no container yet: only the status
    p.page->AddObj(stored);
    // On the init message the stored status becomes the container's choice, which takes the
    // selection away from b.
    stored->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    EXPECT_EQ(p.page->GetRadioBtnObjID(), stored->GetID());
    EXPECT_EQ(b->GetBtnStatus(), 0);
}

TEST(Buttons, EnterClicksOnceAndUpActionsNeedTheOrigin) {
    WndPage p;
    for (const bool atOrigin : {true, false}) {
        // Both buttons have the same size and actions; the first area contains the point 0, 0 and
        // the second does not.
        const RECT area = atOrigin ? RECT{0, 0, 80, 30} : RECT{50, 50, 130, 80};
        auto* push = p.Add<CPushButtonObj>(ZVML_PUSHBUTTON, area);
        push->GetDefAction()->AddDefAction(0, 1, "down");
        push->GetDefAction()->AddDefAction(1, 1, "up");
        p.frame.actions.clear();
        // A single Enter key down makes a whole click. The press part runs its action in both
        // places, but the release counts as a hit only if the area contains the origin. The status
        // returns to 0 either way.
        push->WindowProcA(WM_KEYDOWN, VK_RETURN, 0);
        std::vector<std::string> args;
        for (const RecordedAction& a : p.frame.actions) {
            args.push_back(a.arg);
        }
        EXPECT_EQ(args,
                  atOrigin ? (std::vector<std::string>{"down", "up"}) : (std::vector<std::string>{"down"}));
        EXPECT_EQ(push->GetBtnStatus(), 0);
    }
}

// Pictures of one colour each, bound to a bitmap button's slots as decoded images.
struct Pictures {
    explicit Pictures(CBitmapButtonObj* button) {
        const QColor colours[3] = {Qt::red, Qt::green, Qt::blue};
        COnLineAttr* online = button->GetOnLineAttr();
        for (int slot = 0; slot < 3; ++slot) {
            images[slot].bitmap = QImage(24, 16, QImage::Format_RGB32);
            images[slot].bitmap.fill(colours[slot]);
            // Equal to the bitmap's height, so the whole picture counts as ready to draw.
            images[slot].rowsReady = 16;
        }
        for (int slot = 0; slot < 2; ++slot) { // the selected image (slot 2) stays unbound
            online->SetOnLineResourceID(slot, static_cast<short>(slot + 1));
            online->SetOnLineResourceGUID(slot, static_cast<short>(100 + slot));
            // The button gets the address of the image, not a copy, so this object must stay alive
            // and in place for as long as the button draws from it.
            online->SetOnLineResourceHandle(slot, reinterpret_cast<long>(&images[slot]));
            online->SetOnLineState(slot, 5);
        }
    }
    tagIMAGEHANDLE images[3];
};

// The object drawn on a white 200 by 100 canvas.
QImage Drawn(CZVMLObj* obj) {
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    CDC dc(&painter, RECT{0, 0, 200, 100});
    obj->Draw(&dc);
    // Painting must be finished before the canvas is handed back to the caller.
    painter.end();
    return canvas;
}

// Draws the object afresh for each question, so the answer reflects its state at that moment.
QRgb PixelAt(CZVMLObj* obj, POINT at) {
    return Drawn(obj).pixel(at.x, at.y);
}

TEST(Buttons, BitmapImagesByStateAndTheirSize) {
    WndPage p;
    auto* button = p.Add<CBitmapButtonObj>(ZVML_BITMAPBUTTON, RECT{10, 10, 150, 60});
    Pictures pictures(button);
    // A decoded image makes the box its size, laid out again (fit size: the area follows).
    button->WindowProcA(WM_NOTIFY, MAKELONG(100, ZVS_NOTIFY_RESOURCE), 6);
    EXPECT_EQ(button->GetBoxRect().right - button->GetBoxRect().left, 24);
    EXPECT_EQ(button->GetBoxRect().bottom - button->GetBoxRect().top, 16);
    // Taken after the new layout, because the box has moved and shrunk; three pixels in keeps the
    // point clear of the box's edge.
    const POINT inside{button->GetBoxRect().left + 3, button->GetBoxRect().top + 3};
    EXPECT_EQ(PixelAt(button, inside), QColor(Qt::red).rgb());
    Send(button, WM_LBUTTONDOWN, inside.x, inside.y);
    EXPECT_EQ(button->GetBtnStatus(), 1);
    EXPECT_EQ(PixelAt(button, inside), QColor(Qt::red).rgb()); // pressed, but the mouse is not over it
    // The pressed picture needs both conditions, the button held down and the mouse over it. Only
    // after the enter message does slot 1, the green one, appear.
    button->WindowProcA(WM_OBJ_ENTER, 0, 0);
    EXPECT_EQ(PixelAt(button, inside), QColor(Qt::green).rgb());
    Send(button, WM_LBUTTONUP, inside.x, inside.y);
    EXPECT_EQ(button->GetBtnStatus(), 0);
    button->SetBtnStatus(2); // no selected image: the normal one
    EXPECT_EQ(PixelAt(button, inside), QColor(Qt::red).rgb());
    EXPECT_EQ(button->SetTransparentColor(0x02FFFFFF), 0);
    EXPECT_EQ(button->SetTransparentColor(0x020000FF), 1);
}

// A scroll base that moves its position as the requests ask.
class ScrollProbe : public CScrollBaseObj {
public:
    ScrollProbe() { SetObjType(0x4FF0); }
    // The base class works out how far to go and leaves the move to this override. The delta is
    // logged as asked for, before SetScrollPos holds the position within its range.
    void VScroll(int delta) override {
        deltas.push_back(delta);
        SetScrollPos(kVert, GetScrollPos(kVert) + delta, 1);
    }
    void HScroll(int delta) override { SetScrollPos(kHorz, GetScrollPos(kHorz) + delta, 1); }
    // Does not call the base class, so an action that still runs on a right click must have been
    // started outside this handler.
    void OnRButtonDn(int, int, unsigned) override { ++rightDowns; }
    void SetLineStep(int step) { m_nVLineStep = step; }
    std::vector<int> deltas;
    int rightDowns = 0;
};

TEST(ScrollBase, BorderTypesAndWhenBarsShow) {
    WndPage p;
    const RECT area{0, 0, 200, 100};
    // Indexed by border type: only types 1 to 4 have a width.
    const int borders[16] = {0, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int type = 0; type < 16; ++type) {
        auto* probe = new ScrollProbe;
        probe->SetBorderType(type); // before its first layout: types 5-15 keep no width
        auto* s = Place(p, probe, area);
        const int b = borders[type];
        // Type 2 also gives up 5 pixels at the right and bottom for a shadow. For it the window is
        // 0, 0, 195, 95 and, with a border of 1, the client area is 1, 1, 194, 94.
        const int shadow = type == 2 ? 5 : 0;
        EXPECT_EQ(s->GetBorderWidth(), b) << type;
        EXPECT_EQ(s->GetWindowRect(), (RECT{0, 0, 200 - shadow, 100 - shadow})) << type;
        EXPECT_EQ(s->GetClientRect(), (RECT{b, b, 200 - shadow - b, 100 - shadow - b})) << type;
    }
    const int metric = ZVSMgr::GetSystemInfo()->GetVScrollY();
    // A bar shows when it is allowed, the maximum is greater than the page, and the client height
    // is greater than the metric. With borders of 1, a height of metric + 2 leaves exactly the
    // metric, which is not enough; metric + 3 leaves one pixel more.
    const struct {
        bool allowed;
        int max;
        unsigned page;
        int height;
        bool shown;
    } bars[] = {
        {true, 100, 10, 100, true},        {false, 100, 10, 100, false},       {true, 100, 100, 100, false},
        {true, 100, 150, 100, false},      {true, 100, 10, metric + 2, false}, // client = height - 2 borders
        {true, 100, 10, metric + 3, true},
    };
    for (const auto& c : bars) {
        auto* s = Place(p, new ScrollProbe, RECT{0, 0, 200, c.height});
        s->SetVert(c.allowed ? 1 : 0);
        s->RecalcArea();
        s->SetScrollRange(CScrollBaseObj::kVert, 0, c.max, c.page, 1);
        EXPECT_EQ(s->GetBar(CScrollBaseObj::kVert).shown, c.shown)
            << c.max << " " << c.page << " " << c.height;
        // The client area ends at 199 because of the right border, and a visible bar takes its own
        // width off that.
        EXPECT_EQ(s->GetClientRect().right, c.shown ? 199 - ZVSMgr::GetSystemInfo()->GetVScrollX() : 199);
    }
}

TEST(ScrollBase, ThumbArithmetic) {
    WndPage p;
    auto* s = Place(p, new ScrollProbe, RECT{0, 0, 100, 120});
    s->SetVert(1);
    s->RecalcArea();
    // A page of 10 in a million would give a thumb far below one pixel, so the minimum length of 5
    // applies.
    s->SetScrollRange(CScrollBaseObj::kVert, 0, 1000000, 10, 1);
    // A reference to the live bar: the checks further down see each later change of range or
    // position through it.
    const tagSCROLLBAR& bar = s->GetBar(CScrollBaseObj::kVert);
    EXPECT_EQ(bar.thumb.bottom - bar.thumb.top, 5);
    EXPECT_EQ(bar.thumb.top, bar.track.top);
    // The last position is the maximum minus the page, 1000000 - 10 = 999990. There the thumb has
    // to touch the end of the track in spite of its enforced length.
    s->SetScrollPos(CScrollBaseObj::kVert, 999990, 1);
    EXPECT_EQ(bar.thumb.bottom, bar.track.bottom);
    EXPECT_EQ(bar.thumb.bottom - bar.thumb.top, 5);
    s->SetScrollRange(CScrollBaseObj::kVert, 0, 100, 50, 1);
    s->SetScrollPos(CScrollBaseObj::kVert, 90, 1); // lowered to maximum minus page
    EXPECT_EQ(bar.pos, 50);
    const int track = bar.track.bottom - bar.track.top;
    // Position 50 of 100 starts the thumb halfway down the track, and a page of 50 makes it half
    // the track long, so it ends exactly at the track's end.
    EXPECT_EQ(bar.thumb.top, bar.track.top + track / 2);
    EXPECT_EQ(bar.thumb.bottom, bar.track.top + track);
}

struct ScrollFixture {
    ScrollFixture() {
        s = Place(p, new ScrollProbe, RECT{0, 0, 100, 200});
        s->SetVert(1);
        s->SetLineStep(1);
        s->RecalcArea();
        // With a maximum of 100 and a page of 10, the last position the tests below can reach is
        // 90.
        s->SetScrollRange(CScrollBaseObj::kVert, 0, 100, 10, 1);
    }
    const tagSCROLLBAR& Bar() const { return s->GetBar(CScrollBaseObj::kVert); }
    int X() const { return (Bar().bar.left + Bar().bar.right) / 2; }
    // Declared before the page, so the test clock exists before the scroll object is built and
    // outlives it.
    platform::TestClock clock;
    WndPage p;
    ScrollProbe* s = nullptr;
};

TEST(ScrollBase, ArrowRepeatsOnlyWhileOnTheArrow) {
    ScrollFixture f;
    const RECT down = f.Bar().arrow2;
    const int y = (down.top + down.bottom) / 2;
    Send(f.s, WM_LBUTTONDOWN, f.X(), y);
    EXPECT_EQ(f.s->deltas, (std::vector<int>{1}));
    EXPECT_EQ(f.Bar().pressed[1], 1);
    // The press itself scrolled one line at once; three repeats add three more, 1 + 3 = 4.
    f.clock.Advance(CScrollBaseObj::kRepeatMs * 3);
    EXPECT_EQ(f.s->GetScrollPos(0), 4);
    // Leaving the arrow releases its pressed look and pauses the repeats, but the tracking goes on
    // until the button comes up.
    Send(f.s, WM_MOUSEMOVE, f.X(), 5); // off the arrow
    EXPECT_EQ(f.Bar().pressed[1], 0);
    f.clock.Advance(CScrollBaseObj::kRepeatMs * 3);
    EXPECT_EQ(f.s->GetScrollPos(0), 4);
    // Coming back does not scroll by itself: only the two periods that follow move the position,
    // from 4 to 6.
    Send(f.s, WM_MOUSEMOVE, f.X(), y); // back on it
    f.clock.Advance(CScrollBaseObj::kRepeatMs * 2);
    EXPECT_EQ(f.s->GetScrollPos(0), 6);
    Send(f.s, WM_LBUTTONUP, f.X(), y);
    EXPECT_FALSE(f.s->IsTracking());
    f.clock.Advance(CScrollBaseObj::kRepeatMs * 3);
    EXPECT_EQ(f.s->GetScrollPos(0), 6);
    EXPECT_EQ(f.Bar().pressed[1], 0);
}

TEST(ScrollBase, PageRepeatStopsAtTheThumbAndThumbDragHoldsAtTheEnd) {
    ScrollFixture f;
    // A point 55 percent down the track lies below the thumb, which starts at the top, so the
    // press pages towards the end.
    const int y = f.Bar().track.top + (f.Bar().track.bottom - f.Bar().track.top) * 55 / 100;
    Send(f.s, WM_LBUTTONDOWN, f.X(), y);
    EXPECT_EQ(f.s->GetPressedPage(), 1);
    // Far more periods than the way to the mouse needs, so a repeat that did not stop at the thumb
    // would run on to 90.
    f.clock.Advance(CScrollBaseObj::kRepeatMs * 20);
    const int reached = f.s->GetScrollPos(0);
    EXPECT_GT(reached, 10);
    EXPECT_LT(reached, 90); // it stopped under the mouse, not at the end
    // The one pixel allows for rounding when the position is turned into a thumb place.
    EXPECT_LE(f.Bar().thumb.top, y + 1);
    Send(f.s, WM_LBUTTONUP, f.X(), y);
    EXPECT_EQ(f.s->GetPressedPage(), CScrollBaseObj::kNoPage);

    const int grab = (f.Bar().thumb.top + f.Bar().thumb.bottom) / 2;
    Send(f.s, WM_LBUTTONDOWN, f.X(), grab);
    Send(f.s, WM_MOUSEMOVE, f.X(), grab + 1000);
    EXPECT_EQ(f.s->GetScrollPos(0), 90);
    Send(f.s, WM_LBUTTONUP, f.X(), grab + 3000);
    EXPECT_EQ(f.s->GetScrollPos(0), 90);
    // The drag moved the thumb to the end of the track, so the grab point has to be worked out
    // again.
    Send(f.s, WM_LBUTTONDOWN, f.X(), (f.Bar().thumb.top + f.Bar().thumb.bottom) / 2);
    // -30000 & 0xFFFF is 35536, which is read as a point far below the bar, and the thumb stays at
    // its end.
    Send(f.s, WM_LBUTTONUP, f.X(), -30000 & 0xFFFF); // far above: unsigned, so far below too
    EXPECT_EQ(f.s->GetScrollPos(0), 90);
}

TEST(ScrollBase, RightClicksOutsideTheClientAreSwallowed) {
    ScrollFixture f;
    f.s->GetDefAction()->AddDefAction(2, 1, "right");
    // The bar's column and the border both lie outside the client area; neither the handler nor
    // the action may see these clicks.
    Send(f.s, WM_RBUTTONDOWN, f.X(), 50);
    Send(f.s, WM_RBUTTONDOWN, 0, 0); // the border
    EXPECT_EQ(f.s->rightDowns, 0);
    EXPECT_TRUE(f.p.frame.actions.empty());
    Send(f.s, WM_RBUTTONDOWN, 20, 50);
    EXPECT_EQ(f.s->rightDowns, 1);
    EXPECT_EQ(f.p.frame.actions.size(), 1u);
    // Scroll requests: codes above 7 do nothing, the result is held within 0 .. max - page.
    f.s->OnVScroll(8, 0);
    // SB_BOTTOM goes to the last position, 100 - 10 = 90, not to the maximum of 100.
    f.s->OnVScroll(SB_BOTTOM, 0);
    EXPECT_EQ(f.s->GetScrollPos(0), 90);
    f.s->OnVScroll(SB_THUMBPOSITION, -5);
    EXPECT_EQ(f.s->GetScrollPos(0), 0);
}

struct ListMouse {
    ListMouse() {
        list = p.Add<CListBoxObj>(ZVML_LISTBOX, RECT{0, 0, 200, 100});
        // One header line, then one line per item: its text and, for the first three, an action
        // code and an argument. The other seven items have no action.
        list->SetListBoxItem("LB\nITEM|zero|NP|a\nITEM|one|GP|b\nITEM|two|PP|c\nITEM|three\nITEM|four\n"
                             "ITEM|five\nITEM|six\nITEM|seven\nITEM|eight\nITEM|nine",
                             1);
        list->RecalcArea();
        h = list->GetItemHeight();
    }
    // A click on item i (its row's middle) with the mouse flags.
    void Click(int i, WPARAM flags = 0) {
        // Rows are counted from the top item, so the click also lands correctly in a scrolled
        // list, provided that the item is in view.
        const RECT& c = list->GetClientRect();
        Send(list, WM_LBUTTONDOWN, c.left + 5, c.top + (i - list->LBX_GetTopItem()) * h + h / 2, flags);
        Send(list, WM_LBUTTONUP, c.left + 5, c.top + (i - list->LBX_GetTopItem()) * h + h / 2, flags);
    }
    std::vector<int> Selected() const {
        int out[16];
        const int n = list->LBX_GetSelItems(16, out);
        // A negative result from the list gives an empty vector here instead of an invalid range.
        // The buffer of 16 has room for the ten items.
        return std::vector<int>(out, out + std::max(n, 0));
    }
    WndPage p;
    CListBoxObj* list = nullptr;
    int h = 0;
};

TEST(ListBox, ClicksWithShiftAndCtrlAndBelowTheLast) {
    ListMouse m;
    ASSERT_GT(m.h, 0);
    m.Click(1);
    EXPECT_EQ(m.Selected(), (std::vector<int>{1}));
    // Shift selects from the anchor left by the plain click, item 1, through item 3.
    m.Click(3, MK_SHIFT);
    EXPECT_EQ(m.Selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m.list->LBX_GetSelCount(), 3);
    // Ctrl toggles the one item and leaves the others alone; the caret moves to it although it is
    // now unselected.
    m.Click(2, MK_CONTROL);
    EXPECT_EQ(m.Selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(m.list->LBX_GetCaretItem(), 2);
    m.Click(0);
    EXPECT_EQ(m.Selected(), (std::vector<int>{0}));
    // Deleting from the end keeps the remaining indexes valid. Five items are left, which makes
    // room for a click below the last one.
    m.list->LBX_DelItem(9);
    m.list->LBX_DelItem(8);
    m.list->LBX_DelItem(7);
    m.list->LBX_DelItem(6);
    m.list->LBX_DelItem(5);
    m.list->RecalcArea();
    const RECT& c = m.list->GetClientRect();
    Send(m.list, WM_LBUTTONDOWN, c.left + 5, c.bottom - 2);
    EXPECT_TRUE(m.Selected().empty());
}

TEST(ListBox, KeysMoveTheCurrentItemAndEnterOrDoubleClickRunIts) {
    ListMouse m;
    // With nothing selected yet, the first Down goes to item 0. Right then works like Down, so the
    // next two keys end on item 2.
    Key(m.list, VK_DOWN);
    EXPECT_EQ(m.list->GetCurrentItem(), 0);
    Key(m.list, VK_DOWN);
    Key(m.list, VK_RIGHT);
    EXPECT_EQ(m.Selected(), (std::vector<int>{2}));
    HeldKeys::Hold(Qt::ShiftModifier);
    // The anchor is item 2, so Shift with Up extends the selection to 1 and 2.
    Key(m.list, VK_UP);
    EXPECT_EQ(m.Selected(), (std::vector<int>{1, 2}));
    HeldKeys::Hold(Qt::ControlModifier);
    // Ctrl moves the caret and scrolls it into view without touching the selection.
    Key(m.list, VK_END);
    EXPECT_EQ(m.Selected(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.list->LBX_GetCaretItem(), 9);
    EXPECT_GT(m.list->LBX_GetTopItem(), 0); // scrolled into view
    // The held modifiers are shared state and stay in force until they are cleared; Home below has
    // to be a plain key again.
    HeldKeys::Hold({});
    Key(m.list, VK_HOME);
    EXPECT_EQ(m.Selected(), (std::vector<int>{0}));
    EXPECT_EQ(m.list->LBX_GetTopItem(), 0);
    Key(m.list, VK_NEXT);
    // From item 0, a page goes to the last row in view, which is the number of visible rows minus
    // one.
    EXPECT_EQ(m.list->GetCurrentItem(), m.list->GetVisibleItems() - 1);
    Key(m.list, VK_PRIOR);
    EXPECT_EQ(m.list->GetCurrentItem(), 0);

    // This moves the caret, not the current item, which is still 0. Down therefore goes to item 1,
    // and Enter runs that item's "b" rather than the "c" of item 2.
    m.list->LBX_SetCaretItem(1, 1);
    Key(m.list, VK_DOWN);
    m.p.frame.actions.clear();
    // The action of the current item runs when Enter is released. GP in the item text arrives as
    // code 5, and PP in the list below as code 2.
    m.list->WindowProcA(WM_KEYUP, VK_RETURN, 0);
    ASSERT_EQ(m.p.frame.actions.size(), 1u);
    EXPECT_EQ(m.p.frame.actions[0].code, 5);
    EXPECT_EQ(m.p.frame.actions[0].arg, "b");

    // A new list: double-clicking its first item runs that item's action.
    m.list->SetListBoxItem("LB|NEW\nITEM|fresh|PP|new", 1);
    m.list->RecalcArea();
    m.p.frame.actions.clear();
    const RECT& c = m.list->GetClientRect();
    Send(m.list, WM_LBUTTONDBLCLK, c.left + 3, c.top + 2);
    ASSERT_EQ(m.p.frame.actions.size(), 1u);
    EXPECT_EQ(m.p.frame.actions[0].code, 2);
    EXPECT_EQ(m.p.frame.actions[0].arg, "new");
}

// The first column of item row's band where the list box paints anything but white; -1 for none.
int FirstInkX(CListBoxObj* list, int row) {
    // The list is drawn once and then searched column by column from the left, so the first hit is
    // the leftmost painted pixel of the row.
    const QImage canvas = Drawn(list);
    const RECT& c = list->GetClientRect();
    const int top = c.top + row * list->GetItemHeight();
    for (int x = c.left; x < c.right; ++x) {
        for (int y = top; y < top + list->GetItemHeight(); ++y) {
            if (canvas.pixel(x, y) != QColor(Qt::white).rgb()) {
                return x;
            }
        }
    }
    return -1;
}

TEST(ListBox, ItemsAreMeasuredWithTheirTabStopsAndAgainForAnotherFont) {
    WndPage p;
    auto* list = p.Add<CListBoxObj>(ZVML_LISTBOX, RECT{0, 0, 200, 100});
    list->SetMultiSel(0);
    // Without tab stops a tab reaches the next multiple of eight average characters.
    const auto expect = [list](int tabs) {
        const QFontMetrics m(*list->GetFont());
        return tabs * 8 * m.averageCharWidth() + m.horizontalAdvance(QLatin1Char('W'));
    };
    const int left = list->GetClientRect().left;
    list->LBX_AddItem("W", 0, nullptr, 0);
    list->LBX_AddItem("\tW", 0, nullptr, 0);
    list->LBX_AddItem("\t\tW", 0, nullptr, 0);
    EXPECT_EQ(list->GetWidestItem(), expect(2));
    // Removing the widest item has to bring the width down to that of the next widest, the item
    // with one tab.
    list->LBX_DelItem(2);
    EXPECT_EQ(list->GetWidestItem(), expect(1));
    const int tab = expect(1) - expect(0);
    const int ink = FirstInkX(list, 1);
    // The W must start at the first tab stop and inside its own advance. One pixel of slack on the
    // left allows for a glyph drawn slightly before its origin.
    EXPECT_GE(ink, left + tab - 1);
    EXPECT_LT(ink, left + expect(1));

    // A larger font: every item is measured again, and the run moves to the new stop.
    list->SetFontSize(20);
    list->RecalcArea();
    EXPECT_EQ(list->GetWidestItem(), expect(1));
    const int wider = expect(1) - expect(0);
    // The stop must really have moved; otherwise the next check would also hold for text drawn at
    // the old one.
    ASSERT_GT(wider, tab);
    EXPECT_GE(FirstInkX(list, 1), left + wider - 1);
    list->LBX_ResetContent();
    EXPECT_EQ(list->GetWidestItem(), 0);
}

} // namespace
