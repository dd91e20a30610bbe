// messages.h: window messages between the system's components. A window is any object deriving from
// MessageWindow (usually together with a QWidget); its handle, HWND, stays safe to use after the
// window is gone. Messages are posted through the Qt event loop of the user-interface thread (the
// thread of the QCoreApplication), sent synchronously, or raised by window timers on the process
// clock (clock.h). Window-internal events stay Qt events; only the system's own messages and the few
// standard ones its components pass to each other go through here.
//
// Threads: windows are created, destroyed and receive every message on the user-interface thread.
// PostMessage, SendMessage, IsWindow, RegisterWindowMessage, SetTimer and KillTimer may be called
// from any thread. Without a QCoreApplication there is no queue: PostMessage returns FALSE,
// SendMessage calls the handler directly, and timers fire only under a TestClock.
//
// Hazard of SendMessage from another thread: it blocks that thread until the user-interface thread
// has run the handler. The user-interface thread must therefore never block waiting for a thread
// that may be inside SendMessage (joining it, waiting on its lock): both would wait forever. A
// thread that the user-interface thread may wait for hands its results over with PostMessage.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_IME_CONTROL = 0x0283;
constexpr UINT WM_IME_CHAR = 0x0286;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_USER = 0x0400;

// wParam of WM_SIZE.
constexpr WPARAM SIZE_RESTORED = 0;
// Scroll codes of WM_VSCROLL.
constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINEDOWN = 1;
// wParam of WM_IME_CONTROL: ask or set whether a window's input method is open.
constexpr WPARAM IMC_GETOPENSTATUS = 0x0005;
constexpr WPARAM IMC_SETOPENSTATUS = 0x0006;

// A window handle: a never-reused 64-bit number, so a handle kept after its window is gone names no
// window rather than another one. Default and nullptr are the null handle.
class HWND {
public:
    constexpr HWND() = default;
    constexpr HWND(std::nullptr_t) {}
    // For carrying a handle through a WPARAM or LPARAM and back.
    static constexpr HWND FromId(std::uint64_t id) {
        HWND h;
        h.id_ = id;
        return h;
    }
    constexpr std::uint64_t Id() const { return id_; }
    constexpr explicit operator bool() const { return id_ != 0; }
    // No <=>: Qt 6.4's moc cannot read <compare>, and widgets with Q_OBJECT include this header.
    friend constexpr bool operator==(HWND, HWND) = default;
    friend constexpr bool operator<(HWND a, HWND b) { return a.id_ < b.id_; }

private:
    std::uint64_t id_ = 0;
};

// Base of every window that receives messages. Not a QObject, so a QWidget subclass can derive from
// it too. Construction gives the window its handle; destruction kills its timers and drops whatever
// is still queued for it.
class MessageWindow {
public:
    MessageWindow();
    virtual ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND GetSafeHwnd() const { return hwnd_; }

    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) = 0;

    // The free functions below, on this window. In a subclass they hide the free ones: call those
    // as ::PostMessage(hwnd, ...).
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

private:
    HWND hwnd_;
};

BOOL IsWindow(HWND hwnd);

// Queues the message for the window's WindowProc on the user-interface thread, after everything
// queued before it. FALSE when the window does not exist (or there is no QCoreApplication). A
// message whose window is destroyed before it is delivered is dropped.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the window's WindowProc to completion and returns its result: directly on the user-interface
// thread; from another thread, queued behind the posted messages while the caller waits (see the
// hazard above). 0 when the window does not exist or is destroyed before the handler runs.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs one pending message of the user-interface thread's queue, the oldest, as the event loop
// would; when none waits, one window timer that has fallen due on the real clock. For code that
// waits synchronously (a link's idle step, a transfer's yield) and keeps windows answering meanwhile.
// TRUE when something ran; FALSE when nothing was pending or when called from another thread.
BOOL DispatchOneMessage();

// One number in 0xC000..0xFFFF per name for the life of the process; names compare without regard
// to ASCII case. 0 for a null or empty name, or when the range is used up.
UINT RegisterWindowMessage(const char* name);

// Raises WM_TIMER (wParam = id, lParam = 0) in the window's WindowProc every elapseMs on the process
// clock until killed; elapse is clamped to 10 ms .. 0x7FFFFFFF ms as on Windows. Setting an id the
// window already has replaces that timer and restarts its period. Returns id, or 0 when the window
// does not exist or id is 0. Late timers do not catch up: a timer that missed periods fires once.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs);
// TRUE when the window had that timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id);
