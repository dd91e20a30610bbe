// term_resources.cpp: the terminal module's picture files (term_resources.h).
#include "controls/term/ctrl/term_resources.h"

#include "controls/term/settings/term_settings.h"

#include <QFileInfo>
#include <QPixmap>
#include <dlfcn.h>

namespace {

std::string ModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath().toStdString();
}

} // namespace

std::string TermResourcePath(const char* file) {
    const std::string relative = std::string("/res/TERM/") + file;
    const std::string beside = ModuleFolder() + relative;
    if (QFileInfo::exists(QString::fromStdString(beside))) {
        return beside;
    }
    term::TermProfile* control = term::GetTermCtrl();
    const std::string exeDir = control != nullptr ? control->GetProfileString("Path", "ExeDir", "") : "";
    return exeDir + relative;
}

QCursor TermHandCursor() {
    const QPixmap picture(QString::fromStdString(TermResourcePath("cursor-143.png")));
    return picture.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(picture, 9, 1);
}
