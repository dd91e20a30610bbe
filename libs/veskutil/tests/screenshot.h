// screenshot.h: saves a widget as drawn offscreen to <build>/screenshots/<name>.png for review.
#pragma once

#include "tests/support/test_paths.h"
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

inline bool SaveScreenshot(QWidget& widget, const char* name) {
    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    return widget.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}
