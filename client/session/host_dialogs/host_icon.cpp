// host_icon.cpp: the host boxes' icons from the style's standard message-box icons.
#include "client/session/host_dialogs/host_icon.h"

#include <QApplication>
#include <QStyle>

// Chooses the style's standard message-box icon for the kind, so the picture follows the
// application's style. It starts from the information icon, which an unknown kind such as 64 or 0
// keeps.
QPixmap HostIconPixmap(int kind) {
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    switch (kind) {
    case 16:
        icon = QStyle::SP_MessageBoxCritical;
        break;
    case 32:
        icon = QStyle::SP_MessageBoxQuestion;
        break;
    case 48:
        icon = QStyle::SP_MessageBoxWarning;
        break;
    default:
        break;
    }
    return QApplication::style()->standardIcon(icon).pixmap(32, 32);
}
