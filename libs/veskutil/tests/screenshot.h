// screenshot.h: saves a widget as drawn offscreen to <build>/screenshots/<name>.png for review.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline bool SaveScreenshot(QWidget& widget, const char* name) {
    const QString dir = QStringLiteral(VESKUTIL_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}
