// pump_until.cpp: the shared wait of the tests.
#include "tests/support/pump_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>

namespace lumo::test {

// Runs the Qt event loop in short slices until a condition holds or a ceiling, stretched by a
// factor read once from the environment, has passed.
int WaitCeiling(int milliseconds) {
    static const int scale = [] {
        const char* text = std::getenv("LUMOWIN_TEST_WAIT_SCALE");
        const int value = text ? std::atoi(text) : 1;
        // Text without a number gives 0 from atoi and so falls back to 1.
        return value > 0 ? value : 1;
    }();
    return milliseconds * scale;
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    const int ceiling = WaitCeiling(milliseconds);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > ceiling) {
            return done();
        }
        // processEvents alone would leave deleteLater objects alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace lumo::test
