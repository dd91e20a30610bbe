// term_resources.cpp: the terminal module's picture files (term_resources.h).
#include "controls/term/ctrl/term_resources.h"

#include "controls/term/settings/term_settings.h"
#include "platform/com/module_resources.h"

#include <QPixmap>

// Turns a picture's file name into a full path by giving the module lookup this function's own
// address and the control's ExeDir setting, which stays empty while no control exists.
std::string TermResourcePath(const char* file) {
    term::TermProfile* control = term::GetTermCtrl();
    const std::string exeDir = control != nullptr ? control->GetProfileString("Path", "ExeDir", "") : "";
    return platform::ModuleResourcePath(reinterpret_cast<const void*>(&TermResourcePath), "TERM", file,
                                        exeDir)
        .string();
}

QCursor TermHandCursor() {
    // A missing or unreadable file yields a null pixmap, so no error is raised here; the hot spot
    // (9, 1) goes with the loaded picture alone.
    const QPixmap picture(QString::fromStdString(TermResourcePath("cursor-143.png")));
    return picture.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(picture, 9, 1);
}
