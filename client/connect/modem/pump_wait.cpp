// pump_wait.cpp: the responsive wait of the modem dialogs.
#include "client/connect/modem/pump_wait.h"

#include "platform/core/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

void PumpWait(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Nothing pending: give the time back instead of spinning.
        QThread::msleep(5);
    }
}
