// nested_loop.cpp: one pass over the pending messages, the wait for more, and the close watch of the
// loops that run inside a message handler.
#include "platform/core/nested_loop.h"

#include "platform/core/core_internal.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace platform {
namespace {

// Sees the Close events of top-level message windows while a watch lives.
class CloseFilter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

int gWatchDepth = 0;
std::vector<HWND> gHeldCloses;
std::vector<std::function<void()>> gHeldWork;
std::vector<QPointer<QObject>> gClosedWindows; // closes seen during the watches, accepted or not
CloseFilter* gFilter = nullptr;

bool CloseFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched->isWidgetType() && watched->parent() == nullptr &&
        dynamic_cast<MessageWindow*>(watched) != nullptr) {
        gClosedWindows.emplace_back(watched);
    }
    return false;
}

// A window counts as closed once it is gone or no longer visible.
bool Closed(const QPointer<QObject>& window) {
    return window.isNull() || !window->property("visible").toBool();
}

} // namespace

namespace detail {

bool HoldPostedClose(HWND hwnd, UINT msg) {
    if (gWatchDepth == 0 || msg != WM_CLOSE) {
        return false;
    }
    gHeldCloses.push_back(hwnd);
    return true;
}

} // namespace detail

void PumpPendingMessages() {
    if (!detail::OnUiThread() || QCoreApplication::instance() == nullptr) {
        return;
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForMessages(int maxMs) {
    if (!detail::OnUiThread() || QCoreApplication::instance() == nullptr) {
        return;
    }
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) {
        return;
    }
    // The timer only wakes the dispatcher; whatever else arrives first ends the wait sooner.
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(std::max(0, maxMs));
    dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents();
}

CloseWatch::CloseWatch() : heldAtStart_(gHeldCloses.size()), closesAtStart_(0) {
    if (gWatchDepth++ == 0 && QCoreApplication::instance() != nullptr) {
        gFilter = new CloseFilter;
        QCoreApplication::instance()->installEventFilter(gFilter);
    }
    closesAtStart_ = static_cast<unsigned>(gClosedWindows.size());
}

CloseWatch::~CloseWatch() {
    if (--gWatchDepth > 0) {
        return;
    }
    delete gFilter;
    gFilter = nullptr;
    gClosedWindows.clear();
    std::vector<HWND> held;
    held.swap(gHeldCloses);
    for (const HWND hwnd : held) {
        ::PostMessage(hwnd, WM_CLOSE, 0, 0);
    }
    std::vector<std::function<void()>> work;
    work.swap(gHeldWork);
    for (std::function<void()>& item : work) {
        // Posted to the application: by the time it runs, the callers of the loops have returned
        // (a loop begun meanwhile holds it once more).
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [item = std::move(item)]() mutable { RunAfterLoops(std::move(item)); });
    }
}

void RunAfterLoops(std::function<void()> work) {
    if (gWatchDepth == 0 || QCoreApplication::instance() == nullptr) {
        work();
        return;
    }
    gHeldWork.push_back(std::move(work));
}

bool CloseWatch::Closing() const {
    if (gHeldCloses.size() > heldAtStart_) {
        return true;
    }
    for (std::size_t i = closesAtStart_; i < gClosedWindows.size(); ++i) {
        if (Closed(gClosedWindows[i])) {
            return true;
        }
    }
    return false;
}

} // namespace platform
