// dispatcher.cpp: the message queue of the user-interface thread. Posted and cross-thread sent
// messages wait in one FIFO guarded by our own mutex; each one queues one call to a receiver living
// on that thread, which takes the oldest message and delivers it. One call per message keeps
// delivery going inside nested event loops (modal dialogs). The same receiver owns the QTimer that
// runs window timers under the real clock. The calls carry no data: everything crosses threads
// through our mutex, which ThreadSanitizer can see (Qt's own locks are invisible to it).
#include "platform/core/dispatcher.h"

#include "platform/core/core_internal.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace platform::detail {
namespace {

// A sender on another thread waits here until the user-interface thread has run the handler.
class SendWait {
public:
    void Finish(LRESULT result) {
        std::lock_guard lock(mutex_);
        result_ = result;
        finished_ = true;
        done_.notify_one();
    }
    LRESULT Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_; });
        return result_;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    LRESULT result_ = 0;
};

struct Queued {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<SendWait> send; // null for a posted message
};

std::mutex gMutex; // guards gDispatcher and gQueue
Dispatcher* gDispatcher = nullptr;
std::deque<Queued> gQueue;

void DestroyDispatcher() {
    Dispatcher* dispatcher = nullptr;
    {
        std::lock_guard lock(gMutex);
        dispatcher = gDispatcher;
    }
    delete dispatcher;
}

bool Enqueue(Queued item) {
    EnsureDispatcher();
    std::lock_guard lock(gMutex);
    if (gDispatcher == nullptr) {
        return false;
    }
    gQueue.push_back(std::move(item));
    QMetaObject::invokeMethod(gDispatcher, "DeliverOldest", Qt::QueuedConnection);
    return true;
}

} // namespace

Dispatcher::Dispatcher() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { FireDueTimers(); });
}

Dispatcher::~Dispatcher() {
    std::deque<Queued> dropped;
    {
        std::lock_guard lock(gMutex);
        gDispatcher = nullptr;
        dropped.swap(gQueue);
    }
    for (const Queued& item : dropped) {
        if (item.send) {
            item.send->Finish(0);
        }
    }
}

void Dispatcher::DeliverOldest() {
    Queued item;
    {
        std::lock_guard lock(gMutex);
        if (gQueue.empty()) {
            return;
        }
        item = std::move(gQueue.front());
        gQueue.pop_front();
    }
    if (!item.send && HoldPostedClose(item.hwnd, item.msg)) {
        return;
    }
    const LRESULT result = DeliverMessage(item.hwnd, item.msg, item.wParam, item.lParam);
    if (item.send) {
        item.send->Finish(result);
    }
}

void Dispatcher::Rearm() {
    const auto due = NextTimerDue();
    if (!due || TestClockInstalled()) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(*due - NowMs(), 0, INT_MAX)));
}

void Dispatcher::FireDueTimers() {
    if (TestClockInstalled()) {
        return;
    }
    while (const auto timer = TakeDueTimer(NowMs())) {
        // Armed before the handler runs, so timers keep firing in a modal loop the handler opens.
        Rearm();
        FireTimer(*timer);
    }
    Rearm();
}

// The receiver is deleted as the application is destroyed.
void EnsureDispatcher() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return;
    }
    std::lock_guard lock(gMutex);
    if (gDispatcher == nullptr) {
        gDispatcher = new Dispatcher;
        qAddPostRoutine(DestroyDispatcher);
    }
}

bool OnUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void TimersChanged() {
    if (OnUiThread()) {
        EnsureDispatcher();
        Dispatcher* dispatcher = nullptr;
        {
            std::lock_guard lock(gMutex);
            dispatcher = gDispatcher;
        }
        if (dispatcher != nullptr) {
            dispatcher->Rearm();
        }
        return;
    }
    std::lock_guard lock(gMutex);
    if (gDispatcher != nullptr) {
        QMetaObject::invokeMethod(gDispatcher, "Rearm", Qt::QueuedConnection);
    }
}

} // namespace platform::detail

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    using namespace platform::detail;
    if (!IsLiveWindow(hwnd)) {
        return FALSE;
    }
    return Enqueue({hwnd, msg, wParam, lParam, nullptr}) ? TRUE : FALSE;
}

BOOL DispatchOneMessage() {
    using namespace platform::detail;
    if (!OnUiThread()) {
        return FALSE;
    }
    Queued item;
    bool taken = false;
    {
        std::lock_guard lock(gMutex);
        if (!gQueue.empty()) {
            item = std::move(gQueue.front());
            gQueue.pop_front();
            taken = true;
        }
    }
    // The call queued for this message finds it gone and does nothing.
    if (taken && !item.send && HoldPostedClose(item.hwnd, item.msg)) {
        return TRUE;
    }
    if (taken) {
        const LRESULT result = DeliverMessage(item.hwnd, item.msg, item.wParam, item.lParam);
        if (item.send) {
            item.send->Finish(result);
        }
        return TRUE;
    }
    if (TestClockInstalled()) {
        return FALSE;
    }
    const auto timer = TakeDueTimer(NowMs());
    if (!timer) {
        return FALSE;
    }
    TimersChanged();
    FireTimer(*timer);
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    using namespace platform::detail;
    if (!IsLiveWindow(hwnd)) {
        return 0;
    }
    if (OnUiThread()) {
        return DeliverMessage(hwnd, msg, wParam, lParam);
    }
    auto wait = std::make_shared<SendWait>();
    if (!Enqueue({hwnd, msg, wParam, lParam, wait})) {
        return 0;
    }
    return wait->Wait();
}
