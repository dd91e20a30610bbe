// reriv_resources.cpp: finding the module's pictures.
#include "controls/reriv/reriv_resources.h"

#include "platform/com/module_resources.h"
#include "platform/sound/wave_play.h"

#include <QBitmap>
#include <algorithm>
#include <mutex>

namespace reriv {

namespace {

// Turns a resource kind and number into a file path and loads the picture, cursor, icon or sound
// from it. The loaders share ResourceFile, which reads the fallback folder under this lock because
// SetRerivResourceFallback may change it.
std::mutex g_lock;
std::string g_fallback;

QString ResourceFile(const char* kind, int id, const char* extension = ".png") {
    // Kind "cursor" with id 1701 gives "cursor-1701.png".
    const std::string name = std::string(kind) + "-" + std::to_string(id) + extension;
    std::lock_guard lock(g_lock);
    return QString::fromStdString(
        platform::ModuleResourcePath(reinterpret_cast<const void*>(&RerivBitmap), "RERIV", name, g_fallback)
            .string());
}

} // namespace

void SetRerivResourceFallback(const std::string& exeDir) {
    std::lock_guard lock(g_lock);
    g_fallback = exeDir;
}

QPixmap RerivBitmap(int id) {
    const QString file = ResourceFile("bitmap", id);
    return QPixmap(file);
}

std::vector<QIcon> RerivIconStrip(int id, QColor mask) {
    std::vector<QIcon> icons;
    const QPixmap strip = RerivBitmap(id);
    // Takes whole cells only: a strip 40 pixels wide gives icons at 0 and 16 and drops the last 8
    // pixels. A missing file has width 0 and gives an empty list.
    for (int x = 0; x + 16 <= strip.width(); x += 16) {
        QPixmap icon = strip.copy(x, 0, 16, std::min(16, strip.height()));
        // MaskInColor makes the pixels that match mask transparent.
        icon.setMask(icon.createMaskFromColor(mask, Qt::MaskInColor));
        icons.emplace_back(icon);
    }
    return icons;
}

QCursor RerivHandCursor() {
    return RerivCursor(1701, QPoint(6, 0), Qt::PointingHandCursor);
}

QCursor RerivPictureCursor() {
    return RerivCursor(1702, QPoint(7, 7), Qt::CrossCursor);
}

QCursor RerivCursor(int id, QPoint hotSpot, Qt::CursorShape fallback) {
    const QPixmap picture(ResourceFile("cursor", id));
    // The hot spot applies only to a loaded picture; the fallback shape brings its own.
    return picture.isNull() ? QCursor(fallback) : QCursor(picture, hotSpot.x(), hotSpot.y());
}

QIcon RerivIcon(int id) {
    return QIcon(ResourceFile("icon", id));
}

bool PlayRerivWave(int id, bool wait) {
    return platform::PlayWaveFromFile(ResourceFile("wave", id, ".wav").toStdString(), wait) != FALSE;
}

} // namespace reriv
