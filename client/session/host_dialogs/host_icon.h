// host_icon.h: the system icons of the host's notice and message boxes, by the icon kind the host
// dialogs keep: 16 stop, 32 question, 48 exclamation, anything else information.
#pragma once

#include <QPixmap>

QPixmap HostIconPixmap(int kind);
