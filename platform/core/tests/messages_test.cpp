// Tests of window handles, posted and sent messages across threads, and registered messages.
#include "platform/core/messages.h"

#include "platform/core/tests/test_window.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

// Checks the integer helpers at compile time, then drives TestWindow objects through the message
// functions on the test's own thread, which acts as the user-interface thread. Posted messages
// stay queued until the test pumps with PumpUntil, DrainQueue or DispatchOneMessage, so it can
// look at the state before and after delivery. Handlers are set through onMessage, and the
// received list records message, parameters and thread for the checks. Worker threads capture the
// HWND rather than the window, and tests with a worker inside SendMessage pump before joining it.
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2);
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*));
static_assert(LOWORD(MAKELONG(0x1234, 0xABCD)) == 0x1234 && HIWORD(MAKELONG(0x1234, 0xABCD)) == 0xABCD);
// MAKELONG gives a signed 32-bit value, so all bits set reads as -1.
static_assert(MAKELONG(0xFFFF, 0xFFFF) == -1);
static_assert(LOWORD(static_cast<LPARAM>(-2)) == 0xFFFE);
static_assert(MAKEWORD(0x12, 0xAB) == 0xAB12 && LOBYTE(0xAB12) == 0x12 && HIBYTE(0xAB12) == 0xAB);

TEST(Messages, HandlesAreNeverReusedAndDieWithTheirWindow) {
    EXPECT_FALSE(HWND());
    EXPECT_EQ(HWND(), nullptr);
    EXPECT_FALSE(IsWindow(nullptr));

    // Declared outside the block so the handle outlives its window and can be tried afterwards.
    HWND old;
    {
        TestWindow window;
        old = window.GetSafeHwnd();
        EXPECT_TRUE(old);
        EXPECT_TRUE(IsWindow(old));
        // A handle travels through an LPARAM and back.
        const auto carried = static_cast<LPARAM>(old.Id());
        EXPECT_EQ(HWND::FromId(static_cast<std::uint64_t>(carried)), old);
    }
    EXPECT_FALSE(IsWindow(old));
    // A dead handle is an ordinary failure for these calls: FALSE, 0 and timer id 0, with no
    // exception.
    EXPECT_EQ(PostMessage(old, WM_USER, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(old, WM_USER, 0, 0), 0);
    EXPECT_EQ(SetTimer(old, 1, 100), 0u);

    TestWindow next;
    EXPECT_NE(next.GetSafeHwnd(), old);
}

TEST(Messages, PostedMessagesWaitForTheEventLoopAndKeepTheirOrder) {
    TestWindow a;
    TestWindow b;
    a.onMessage = [&](UINT, WPARAM w, LPARAM) {
        if (w == 1) {
            a.PostMessage(WM_USER, 5); // queued behind what is already waiting
        }
        return 0;
    };
    EXPECT_EQ(a.PostMessage(WM_USER, 1), TRUE);
    EXPECT_EQ(PostMessage(b.GetSafeHwnd(), WM_USER, 2, 0), TRUE);
    EXPECT_EQ(a.PostMessage(WM_USER, 3), TRUE);
    EXPECT_EQ(a.PostMessage(WM_USER, 4), TRUE);
    // Posting from the user-interface thread itself still queues; no handler runs until the pump
    // below.
    EXPECT_TRUE(a.received.empty());

    ASSERT_TRUE(PumpUntil([&] { return a.received.size() == 4; }));
    // Message 1 posts 5 while 3 and 4 are already waiting, so 5 comes last. The message for b sits
    // between 1 and 3 in the queue but reaches b alone.
    EXPECT_EQ(a.WParams(), (std::vector<WPARAM>{1, 3, 4, 5}));
    EXPECT_EQ(b.WParams(), (std::vector<WPARAM>{2}));
}

TEST(Messages, MessagesForADestroyedWindowAreDropped) {
    auto doomed = std::make_unique<TestWindow>();
    auto victim = std::make_unique<TestWindow>();
    TestWindow survivor;
    const HWND victimHwnd = victim->GetSafeHwnd();
    int victimCalls = 0;
    victim->onMessage = [&](UINT, WPARAM, LPARAM) {
        // Counted before the reset, because the reset destroys the window that holds this handler;
        // nothing captured is used after it.
        ++victimCalls;
        victim.reset(); // destroyed by its own handler, with more messages queued for it
        return 0;
    };

    doomed->PostMessage(WM_USER, 1);
    victim->PostMessage(WM_USER, 1);
    victim->PostMessage(WM_USER, 2);
    survivor.PostMessage(WM_USER, 3);
    doomed.reset(); // destroyed before its message is delivered

    ASSERT_TRUE(DrainQueue());
    // The second post was queued while the victim still existed, so a count of 1 shows that the
    // window is looked up again at delivery.
    EXPECT_EQ(victimCalls, 1);
    EXPECT_FALSE(IsWindow(victimHwnd));
    EXPECT_EQ(survivor.WParams(), (std::vector<WPARAM>{3}));
}

TEST(Messages, SendOnTheUiThreadRunsAtOnceAheadOfPostedMessages) {
    TestWindow window;
    // Multiplies the parameters for WM_USER + 1, so 6 and 7 give 42 and prove that both arrived
    // and the result came back.
    window.onMessage = [](UINT msg, WPARAM w, LPARAM l) { return msg == WM_USER + 1 ? LRESULT(w) * l : 0; };
    window.PostMessage(WM_USER, 1);
    EXPECT_EQ(window.SendMessage(WM_USER + 1, 6, 7), 42);
    // The earlier post is still waiting, so the sent message is the first one received; draining
    // then brings the count to 2.
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].msg, UINT(WM_USER + 1));
    ASSERT_TRUE(DrainQueue());
    EXPECT_EQ(window.received.size(), 2u);
}

// A synchronous wait pumps one message per step, oldest first, with no event loop running; the
// event loop later finds nothing left to deliver twice; a due real-clock timer runs when the queue
// is empty; another thread cannot take the user-interface thread's messages.
TEST(Messages, DispatchOneMessageRunsTheOldestThenADueTimer) {
    TestWindow window;
    window.PostMessage(WM_USER, 1);
    window.PostMessage(WM_USER, 2);
    BOOL fromOtherThread = TRUE;
    // Joined at once while this thread pumps nothing, so the call must return FALSE without
    // waiting for the user-interface thread.
    std::thread([&] { fromOtherThread = DispatchOneMessage(); }).join();
    EXPECT_EQ(fromOtherThread, FALSE);
    EXPECT_TRUE(window.received.empty());

    EXPECT_EQ(DispatchOneMessage(), TRUE);
    EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{1}));
    EXPECT_EQ(DispatchOneMessage(), TRUE);
    // Two messages give two TRUE results; the third call finds an empty queue and no timer due.
    EXPECT_EQ(DispatchOneMessage(), FALSE);
    ASSERT_TRUE(DrainQueue());
    EXPECT_EQ(window.WParams(), (std::vector<WPARAM>{1, 2}));

    TestWindow timed;
    timed.SetTimer(7, 10);
    const DWORD start = GetTickCount();
    // Polls because DispatchOneMessage returns at once when nothing is due. The unsigned
    // difference stays right across a tick wrap, and 2000 ms bounds the loop if the timer fails.
    while (timed.received.empty() && GetTickCount() - start < 2000) {
        DispatchOneMessage();
    }
    ASSERT_EQ(timed.Messages(), (std::vector<UINT>{WM_TIMER}));
    EXPECT_EQ(timed.received[0].wParam, 7u);
    // A window timer repeats until killed, so it is stopped once the first WM_TIMER has been
    // checked.
    timed.KillTimer(7);
}

TEST(Messages, SendFromAnotherThreadRunsOnTheUiThreadAndReturnsTheResult) {
    TestWindow window;
    const HWND hwnd = window.GetSafeHwnd();
    window.onMessage = [](UINT msg, WPARAM w, LPARAM l) { return msg == WM_USER + 1 ? LRESULT(w) + l : 0; };

    std::atomic<bool> done{false};
    LRESULT result = 0;
    std::thread worker([&] {
        PostMessage(hwnd, WM_USER, 1, 0); // posted before the send, so it is handled first
        result = SendMessage(hwnd, WM_USER + 1, 20, 22);
        done = true;
    });
    // Pumping must come before the join: the worker is blocked in SendMessage until this thread
    // runs the handler, so joining first would leave both waiting.
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();

    // result is a plain variable; the join makes the worker's write visible here. 20 + 22 gives
    // 42.
    EXPECT_EQ(result, 42);
    ASSERT_EQ(window.received.size(), 2u);
    EXPECT_EQ(window.received[0].msg, UINT(WM_USER));
    EXPECT_EQ(window.received[1].msg, UINT(WM_USER + 1));
    for (const Received& r : window.received) {
        EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
}

TEST(Messages, SendFromAnotherThreadToAWindowDestroyedMeanwhileReturnsZero) {
    auto target = std::make_unique<TestWindow>();
    // Returns 7 so that a 0 from SendMessage cannot have come from this handler.
    target->onMessage = [](UINT, WPARAM, LPARAM) { return LRESULT(7); };
    TestWindow killer;
    killer.onMessage = [&](UINT, WPARAM, LPARAM) {
        target.reset();
        return 0;
    };
    const HWND targetHwnd = target->GetSafeHwnd();
    const HWND killerHwnd = killer.GetSafeHwnd();

    std::atomic<bool> sending{false};
    std::atomic<bool> done{false};
    // Starts at -1 so that the expected 0 must have been written by the worker.
    LRESULT result = -1;
    std::thread worker([&] {
        PostMessage(killerHwnd, WM_USER, 0, 0); // destroys the target before the send is reached
        sending = true;
        result = SendMessage(targetHwnd, WM_USER, 0, 0);
        done = true;
    });
    // Waits without pumping, so the post to the killer stays queued and the target is still alive
    // when the worker goes on to its send.
    while (!sending) {
        std::this_thread::yield();
    }
    // Give the sender time to queue its message behind the post; either way it must not run.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(target, nullptr);
}

TEST(Messages, PostsFromManyThreadsArriveOnTheUiThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    TestWindow window;
    const HWND hwnd = window.GetSafeHwnd();

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([hwnd, t] {
            for (int i = 0; i < kPerThread; ++i) {
                PostMessage(hwnd, WM_USER, WPARAM(t), LPARAM(i));
            }
        });
    }
    // Kept in a variable and asserted after the joins: a failing ASSERT_TRUE returns from the
    // test, and destroying a std::thread that is still joinable ends the program.
    const bool all = PumpUntil([&] { return window.received.size() == std::size_t(kThreads * kPerThread); });
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_TRUE(all);

    // Holds the next number expected from each sender. Messages of the four threads may interleave
    // freely, but the 500 from one thread must arrive as 0, 1, 2 and so on.
    std::vector<LPARAM> next(kThreads, 0);
    for (const Received& r : window.received) {
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        EXPECT_EQ(r.lParam, next[r.wParam]++) << "thread " << r.wParam;
    }
}

TEST(RegisteredMessages, OneNumberPerNameWhateverTheCase) {
    const UINT exit = RegisterWindowMessage("WM_INSMDMEXIT");
    EXPECT_GE(exit, 0xC000u);
    EXPECT_LE(exit, 0xFFFFu);
    for (const char* spelling : {"WM_INSMDMEXIT", "wm_insmdmexit", "Wm_InsMdmExit"}) {
        EXPECT_EQ(RegisterWindowMessage(spelling), exit) << spelling;
    }
    const UINT ras = RegisterWindowMessage("RasDialEvent");
    EXPECT_NE(ras, exit);
    EXPECT_GE(ras, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("rasdialevent"), ras);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST(RegisteredMessages, ThreadsRegisteringTheSameNameAgree) {
    constexpr int kThreads = 8;
    std::vector<UINT> numbers(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Odd t registers the upper-case spelling and even t the lower-case one, so racing threads
        // must also agree across case. Each writes its own element, so the vector needs no lock.
        threads.emplace_back(
            [&numbers, t] { numbers[t] = RegisterWindowMessage(t % 2 ? "WM_INFOLIST" : "wm_infolist"); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const UINT number : numbers) {
        EXPECT_EQ(number, numbers[0]);
    }
    // Without this, the comparison above would also pass if every call had failed with 0.
    EXPECT_NE(numbers[0], 0u);
}

} // namespace
