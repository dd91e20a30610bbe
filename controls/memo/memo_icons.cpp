// memo_icons.cpp: finding and loading the memo module's pictures.
#include "controls/memo/memo_icons.h"

#include "platform/com/module_resources.h"

#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <filesystem>
#include <mutex>

namespace {

// Turns a resource number into a picture read from a PNG file whose path is built from a folder, a
// kind and the number. Icons go through Qt's shared pixmap cache, while cursors are read from disk
// on each call. The folder override is shared state behind the mutex and is read anew for each
// path.
std::mutex g_lock;
std::string g_folder;

std::string Folder() {
    {
        std::lock_guard lock(g_lock);
        if (!g_folder.empty()) {
            return g_folder;
        }
    }
    return (platform::ModuleFolderOf(reinterpret_cast<const void*>(&MemoIcon)) / "res" / "MEMO").string();
}

QString File(const char* kind, int id) {
    return QString::fromStdString(Folder() + "/" + kind + "-" + std::to_string(id) + ".png");
}

} // namespace

void SetMemoResourceFolder(const std::string& folder) {
    std::lock_guard lock(g_lock);
    g_folder = folder;
}

QIcon MemoIcon(int resource) {
    // Lists paint an icon per line on every paint: the file is read once.
    const QString file = File("icon", resource);
    QPixmap picture;
    if (!QPixmapCache::find(file, &picture)) {
        picture.load(file);
        // The key is the full path, so after a change of folder the same number is looked up as a
        // new entry.
        QPixmapCache::insert(file, picture);
    }
    return picture.isNull() ? QIcon() : QIcon(picture);
}

QCursor MemoCursor(int resource, Qt::CursorShape fallback) {
    const QImage picture(File("cursor", resource));
    if (picture.isNull()) {
        return QCursor(fallback);
    }
    // A text entry "8,9" puts the hot spot at x 8, y 9; without exactly two parts it is the top
    // left corner.
    const QStringList hot = picture.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
    const int x = hot.size() == 2 ? hot[0].toInt() : 0;
    const int y = hot.size() == 2 ? hot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(picture), x, y);
}
