// message_pump.cpp: dispatch of waiting events between the blocks of a long operation.
#include "libs/veskmime/message_pump.h"

#include <QCoreApplication>
#include <QThread>

namespace veskmime {

void PumpWaitingMessages() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app != nullptr && QThread::currentThread() == app->thread()) {
        QCoreApplication::processEvents();
    }
}

} // namespace veskmime
