// desktop_session.cpp: the shutdown request over the session and system message buses.
#include "client/shell/desktop_session.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

// Asks for a shutdown over D-Bus, on the session bus first and on the system bus only if that
// fails. Call waits for the answer and counts nothing but a normal reply as success, so an
// unconnected bus, an error or a timeout leads on to the second service.
bool Call(const QDBusConnection& bus, const char* service, const char* path, const char* interface,
          const char* method, const QList<QVariant>& arguments = {}) {
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    return bus.call(call).type() == QDBusMessage::ReplyMessage;
}

} // namespace

bool RequestDesktopShutdown() {
    if (Call(QDBusConnection::sessionBus(), "org.gnome.SessionManager", "/org/gnome/SessionManager",
             "org.gnome.SessionManager", "Shutdown")) {
        return true;
    }
    return Call(QDBusConnection::systemBus(), "org.freedesktop.login1", "/org/freedesktop/login1",
                "org.freedesktop.login1.Manager", "PowerOff", {QVariant(true)});
}
