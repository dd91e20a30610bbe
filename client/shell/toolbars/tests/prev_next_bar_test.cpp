// prev_next_bar_test.cpp: the back/forward bar's long press (on the test clock), its right click
// and a plain click.
#include "client/shell/toolbars/prev_next_bar.h"
#include "client/shell/toolbars/tests/command_owner.h"

#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ids.h"
#include "platform/core/clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Presses and releases the mouse over the back and forward buttons and reads what the owner window
// received. The hold is timed by a test clock, so the limit can be checked to the millisecond. A
// command that is in the list before Drain runs was sent directly, and one that appears only
// afterwards was posted. A release reports no held button, because Qt leaves the released one out
// of that set.
void Mouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void Drain() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class PrevNextBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bar.Create(TBSTYLE_FLAT, QRect(), nullptr, ID_BAND_PREVNEXT));
        bar.SetOwner(owner.GetSafeHwnd());
        // The bar has no parent or layout to size it, so it takes its own hint before the button
        // rectangles are read.
        bar.resize(bar.sizeHint());
        bar.show();
        ASSERT_TRUE(bar.GetItemRect(0, &back));
        ASSERT_TRUE(bar.GetItemRect(1, &forward));
    }

    // Declared first, so the clock outlives the bar whose long press it times.
    platform::TestClock clock;
    CommandOwner owner;
    CToolBarPrevNextMove bar;
    QRect back;
    QRect forward;
};

} // namespace

TEST_F(PrevNextBarTest, HoldingBackSendsThePopUpCommandOnce) {
    EXPECT_EQ(back, QRect(0, 0, 22, 19));
    Mouse(bar, QEvent::MouseButtonPress, back.center(), Qt::LeftButton);
    // One millisecond short of the delay nothing may happen; the next one must fire.
    clock.Advance(CToolBarPrevNextMove::kRepeatDelayMs - 1);
    EXPECT_TRUE(owner.commands.empty());
    clock.Advance(1);
    EXPECT_EQ(owner.commands, (std::vector<WPARAM>{ID_GO_PREV_LIST})) << "sent, not posted";
    // A long further hold would bring out any repeated command before the button is released.
    clock.Advance(5000);
    Mouse(bar, QEvent::MouseButtonRelease, back.center(), Qt::LeftButton);
    Drain();
    EXPECT_EQ(owner.commands, (std::vector<WPARAM>{ID_GO_PREV_LIST}))
        << "once, and the release after the pop-up is no click";
}

TEST_F(PrevNextBarTest, AnEarlyReleaseIsAPlainClick) {
    Mouse(bar, QEvent::MouseButtonPress, forward.center(), Qt::LeftButton);
    // This must stay below kRepeatDelayMs for the release to count as early. The second advance,
    // after the release, shows that the pending long press was dropped.
    clock.Advance(300);
    Mouse(bar, QEvent::MouseButtonRelease, forward.center(), Qt::LeftButton);
    clock.Advance(1000);
    Drain();
    EXPECT_EQ(owner.commands, (std::vector<WPARAM>{ID_GO_FORWARD}));
}

TEST_F(PrevNextBarTest, ARightClickAsksForThePopUpAtOnce) {
    Mouse(bar, QEvent::MouseButtonPress, back.center(), Qt::RightButton);
    Mouse(bar, QEvent::MouseButtonRelease, back.center(), Qt::RightButton);
    Mouse(bar, QEvent::MouseButtonPress, forward.center(), Qt::RightButton);
    Mouse(bar, QEvent::MouseButtonRelease, forward.center(), Qt::RightButton);
    EXPECT_TRUE(owner.commands.empty()) << "posted";
    Drain();
    // The posted commands arrive in the order of the clicks, and the releases add none.
    EXPECT_EQ(owner.commands, (std::vector<WPARAM>{ID_GO_PREV_LIST, ID_GO_NEXT_LIST}));
}
