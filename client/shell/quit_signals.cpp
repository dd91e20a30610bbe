// quit_signals.cpp: the signal handlers and the pipe that carries them to the event loop; the
// message hook that notices the loss of the display.
#include "client/shell/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

int gPipe[2] = {-1, -1};

// The warning the window-system plug-in gives just before it ends the process.
constexpr char kDisplayLost[] = "The X11 connection broke";
QtMessageHandler gPreviousHandler = nullptr;
bool gHooked = false;
std::function<void()> gOnDisplayLoss;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (gPreviousHandler) {
        gPreviousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    if (type == QtWarningMsg && message.startsWith(QLatin1String(kDisplayLost)) && gOnDisplayLoss) {
        const std::function<void()> onLoss = std::exchange(gOnDisplayLoss, nullptr);
        onLoss();
    }
}

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
}

} // namespace

void InstallQuitSignals(std::function<void()> onSignal) {
    if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    // Owned by the application, which outlives the event loop.
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [onSignal = std::move(onSignal)] {
        char bytes[16];
        while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        onSignal();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

void InstallDisplayLossHook(std::function<void()> onLoss) {
    gOnDisplayLoss = std::move(onLoss);
    if (!gHooked) {
        gHooked = true;
        gPreviousHandler = qInstallMessageHandler(OnQtMessage);
    }
}
