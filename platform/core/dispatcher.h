// dispatcher.h: the receiver that lives on the user-interface thread and takes queued messages and
// real-clock timer deadlines into it (dispatcher.cpp). Internal to platform_core; kept apart so that
// moc reads only Qt headers.
#pragma once

#include <QObject>
#include <QTimer>

namespace platform::detail {

class Dispatcher final : public QObject {
    Q_OBJECT
public:
    Dispatcher();
    ~Dispatcher() override;

    // Arms the QTimer for the earliest timer deadline.
    Q_INVOKABLE void Rearm();
    // Delivers the oldest queued message; queued once per message.
    Q_INVOKABLE void DeliverOldest();

private:
    void FireDueTimers();

    QTimer timer_;
};

} // namespace platform::detail
