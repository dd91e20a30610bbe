// control_host_bar_test.cpp: the frame's two control host bars resized by dragging their sizing
// edge, on the real frame of an application started headless.
#include "client/shell/tests/app_fixture.h"

#include "client/session/control_host_bar.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/window_styles.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>

namespace {

// Builds left-button presses, moves and releases, sends them straight to a bar and checks the
// docked size that follows. Drag puts one move halfway between press and release, so the bar must
// follow a moving mouse and not just the end point. As Qt expects, a move names no button but
// holds the left one, and a release names the left one but holds none. The bars take a drag only
// while the frame is enabled, which SetUp arranges.
void Mouse(QWidget& bar, QEvent::Type type, QPoint point) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(point), QPointF(bar.mapToGlobal(point)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&bar, &event);
}

void Drag(QWidget& bar, QPoint from, QPoint to) {
    Mouse(bar, QEvent::MouseButtonPress, from);
    Mouse(bar, QEvent::MouseMove, (from + to) / 2);
    Mouse(bar, QEvent::MouseMove, to);
    Mouse(bar, QEvent::MouseButtonRelease, to);
}

class ControlHostBarTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Start();
        frame_ = app_->GetMainFrame();
        ASSERT_NE(frame_, nullptr);
        frame_->resize(800, 600);
        // The connect command at start-up turns the bars off; a service window that does not lock
        // them turns them on again, and only then can the member drag them.
        ASSERT_FALSE(frame_->GetNavigatorBar().isEnabled());
        // Without this the drags below would have no effect, as the end of the first test shows.
        g_pServiceManager->EnableFrame(TRUE);
    }
    void TearDown() override {
        Stop();
        AppTest::TearDown();
    }
    static void SetSize(CControlHostBar& bar, int cx, int cy) {
        const int size[2] = {cx, cy};
        bar.SetBarSize(size);
    }

    CMainFrame* frame_ = nullptr;
};

TEST_F(ControlHostBarTest, DraggingTheLeftBarsEdgeChangesItsWidth) {
    CControlHostBar& bar = frame_->GetNavigatorBar();
    bar.show();
    SetSize(bar, 150, 11);
    ASSERT_EQ(bar.width(), 150);
    EXPECT_EQ(bar.GetSizingZone(), QRect(147, 0, 3, bar.height())) << "the strip right of the edge line";

    // 40 to the right makes 150 + 40 = 190. The 5 down do not count for a left bar.
    Drag(bar, QPoint(148, 20), QPoint(188, 25));
    EXPECT_EQ(bar.GetDockedSize().width(), 190);
    EXPECT_EQ(bar.width(), 190);

    Drag(bar, QPoint(50, 20), QPoint(120, 20));
    EXPECT_EQ(bar.width(), 190) << "a press outside the sizing zone starts no drag";

    // 488 to the left of a bar 190 wide would give a negative width; the size stops at 11.
    Drag(bar, QPoint(188, 20), QPoint(-300, 20));
    EXPECT_EQ(bar.GetDockedSize().width(), 11) << "past the opposite edge";

    SetSize(bar, 150, 11);
    g_pServiceManager->EnableFrame(FALSE);
    Drag(bar, QPoint(148, 20), QPoint(188, 25));
    EXPECT_EQ(bar.width(), 150) << "a bar the frame turned off takes no drag";
}

TEST_F(ControlHostBarTest, DraggingTheBottomBarsEdgeUpMakesItTaller) {
    CControlHostBar& bar = frame_->GetAdvertiseBar();
    SetSize(bar, 11, 52);
    ASSERT_EQ(bar.height(), 52);
    EXPECT_EQ(bar.GetSizingZone(), QRect(0, 0, bar.width(), 3)) << "the strip above the edge line";
    // The bar grows upwards: from 1 to -29 is 30, and 52 + 30 = 82.
    Drag(bar, QPoint(30, 1), QPoint(30, -29));
    EXPECT_EQ(bar.GetDockedSize().height(), 82);
}

TEST_F(ControlHostBarTest, ATinyBarIsNotLaidOut) {
    QWidget parent;
    CControlHostBar bar;
    ASSERT_TRUE(bar.Create(&parent, 134, CBRS_LEFT, 59402));
    parent.show();
    bar.resize(100, 80);
    auto* frame = bar.findChild<QFrame*>("1005");
    ASSERT_NE(frame, nullptr);
    const QRect laidOut = frame->geometry();
    // In a bar of 100 by 80 this leaves 3 at the left, top and bottom and 9 at the right.
    EXPECT_EQ(laidOut, QRect(3, 3, 88, 74));
    // Too small to hold those margins, so both the frame and the sizing zone keep the values
    // worked out for 100 by 80; 97 is 100 - 3.
    bar.resize(2, 2);
    EXPECT_EQ(frame->geometry(), laidOut);
    EXPECT_EQ(bar.GetSizingZone(), QRect(97, 0, 3, 80));
}

} // namespace
