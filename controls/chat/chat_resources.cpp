// chat_resources.cpp: finding and cutting the module's pictures.
#include "controls/chat/chat_resources.h"

#include "platform/com/module_resources.h"

#include <QBitmap>
#include <mutex>

namespace {

// Turns a picture kind and number into a PNG path and loads it from disk on each request, with a
// second folder handed to the path lookup as the fallback. The lock guards that folder's string,
// which the setter writes and each lookup reads.
std::mutex g_lock;
std::string g_fallback;

QString ResourceFile(const char* kind, int id) {
    const std::string name = std::string(kind) + "-" + std::to_string(id) + ".png";
    std::lock_guard lock(g_lock);
    return QString::fromStdString(
        platform::ModuleResourcePath(reinterpret_cast<const void*>(&ChatBitmap), "CHAT", name, g_fallback)
            .string());
}

} // namespace

void SetChatResourceFallback(const std::string& exeDir) {
    std::lock_guard lock(g_lock);
    g_fallback = exeDir;
}

QPixmap ChatBitmap(int id) {
    const QString file = ResourceFile("bitmap", id);
    return QPixmap(file);
}

std::vector<QIcon> ChatIconStrip(int id, QColor mask) {
    std::vector<QIcon> icons;
    const QPixmap strip = ChatBitmap(id);
    // Only full 16-pixel columns count: a 40-pixel strip gives two icons, and an empty picture
    // gives none because its width is 0.
    for (int x = 0; x + 16 <= strip.width(); x += 16) {
        QPixmap icon = strip.copy(x, 0, 16, std::min(16, strip.height()));
        icon.setMask(icon.createMaskFromColor(mask, Qt::MaskInColor));
        icons.emplace_back(icon);
    }
    return icons;
}

QCursor ChatCursor(int id, Qt::CursorShape fallback) {
    const QString file = ResourceFile("cursor", id);
    const QPixmap picture(file);
    if (picture.isNull()) {
        return QCursor(fallback);
    }
    return QCursor(picture, 6, 0);
}

int ParticipantIconBitmap(int subKind) {
    // Sub-kind 2 gives 1010 and 10 gives 1018, while 1 or 11 gives 1004.
    return subKind >= 2 && subKind <= 10 ? 1008 + subKind : 1004;
}
