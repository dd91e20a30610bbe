// engine_resources.cpp: finding and loading the engine's pictures.
#include "zvscore/engine_resources.h"

#include "platform/com/module_resources.h"

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <map>
#include <mutex>

namespace zvscore {

namespace {

// Guards g_folder, which SetResourceFolder writes and GetResourceFolder reads.
std::mutex g_lock;
std::string g_folder;

std::string ModuleFolder() {
    // The address of FrameIcon serves only to identify the module that contains this code.
    return (platform::ModuleFolderOf(reinterpret_cast<const void*>(&FrameIcon)) / "res" / "ZVSCORE").string();
}

// Takes g_lock through GetResourceFolder, so it must not be called with that lock held.
QString File(const char* kind, int id) {
    return QString::fromStdString(GetResourceFolder() + "/" + kind + "-" + std::to_string(id) + ".png");
}

} // namespace

void SetResourceFolder(const std::string& folder) {
    std::lock_guard lock(g_lock);
    g_folder = folder;
}

std::string GetResourceFolder() {
    {
        std::lock_guard lock(g_lock);
        // An empty folder selects the module's own, so setting an empty string restores the
        // default.
        if (!g_folder.empty()) {
            return g_folder;
        }
    }
    return ModuleFolder();
}

QIcon FrameIcon() {
    const QPixmap picture(File("icon", 129));
    return picture.isNull() ? QIcon() : QIcon(picture);
}

QCursor EngineCursor(int id) {
    const QImage picture(File("cursor", id));
    if (picture.isNull()) {
        return QCursor(Qt::ArrowCursor);
    }
    const QStringList hot = picture.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    // "4,7" gives the hot spot (4,7); a missing key or a different number of parts gives (0,0).
    const int x = hot.size() == 2 ? hot[0].toInt() : 0;
    const int y = hot.size() == 2 ? hot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(picture), x, y);
}

} // namespace zvscore
