// Tests of the nested-loop helpers: one pass over what is pending, the wait that sleeps until
// something arrives, and the close watch that holds back WM_CLOSE until the last watch ends.
#include "platform/core/nested_loop.h"

#include "platform/core/tests/test_window.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(NestedLoop, OnePassDeliversWhatWasPostedBeforeIt) {
    TestWindow window;
    window.PostMessage(WM_USER, 1);
    window.PostMessage(WM_USER, 2);
    platform::PumpPendingMessages();
    EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{1, 2}));
    platform::PumpPendingMessages();
    EXPECT_EQ(window.received.size(), 2u);
}

TEST(NestedLoop, TheWaitEndsWhenSomethingArrivesOrAtItsLimit) {
    TestWindow window;
    QTimer::singleShot(30, [&] { window.PostMessage(WM_USER, 7); });
    QElapsedTimer elapsed;
    elapsed.start();
    while (window.received.empty() && elapsed.elapsed() < 5000) {
        platform::WaitForMessages(10000);
    }
    EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{7}));
    EXPECT_LT(elapsed.elapsed(), 4000);

    // Nothing arrives: each wait sleeps until its limit (or a stray wake-up), it does not spin.
    elapsed.restart();
    int waits = 0;
    while (elapsed.elapsed() < 300) {
        platform::WaitForMessages(50);
        ++waits;
    }
    EXPECT_LT(waits, 60);
}

TEST(NestedLoop, AWatchHoldsPostedClosesUntilTheLastWatchEnds) {
    TestWindow frame;
    TestWindow other;
    {
        platform::CloseWatch outer;
        EXPECT_FALSE(outer.Closing());
        {
            platform::CloseWatch inner;
            frame.PostMessage(WM_CLOSE);
            other.PostMessage(WM_USER, 3);
            platform::PumpPendingMessages();
            EXPECT_TRUE(inner.Closing());
            EXPECT_TRUE(outer.Closing());
            EXPECT_TRUE(frame.received.empty());
            EXPECT_EQ(other.WParams(), (std::vector<WPARAM>{3}));
        }
        // A watch that begins later knows nothing of the close held before it.
        platform::CloseWatch later;
        EXPECT_FALSE(later.Closing());
        platform::PumpPendingMessages();
        EXPECT_TRUE(frame.received.empty());
    }
    ASSERT_TRUE(DrainQueue());
    EXPECT_EQ(frame.Messages(), (std::vector<UINT>{WM_CLOSE}));

    // Without a watch, and when sent rather than posted, WM_CLOSE goes through at once.
    frame.PostMessage(WM_CLOSE);
    platform::PumpPendingMessages();
    EXPECT_EQ(frame.received.size(), 2u);
    platform::CloseWatch watch;
    frame.SendMessage(WM_CLOSE);
    EXPECT_EQ(frame.received.size(), 3u);
    EXPECT_FALSE(watch.Closing());
}

} // namespace
