// tesuji_resources.cpp: finding the module's pictures.
#include "controls/tesuji/tesuji_resources.h"

#include "controls/tesuji/tesuji_registry.h"
#include "platform/com/module_resources.h"

#include <filesystem>

namespace tesuji {

namespace {

// Turns a picture kind and an id into a file name, has the platform locate the file and loads it
// as a pixmap. The public functions differ only in the kind they pass: TesujiIcon(128) asks for
// icon-128.png.
QPixmap Resource(const char* kind, int id) {
    const std::string name = std::string(kind) + "-" + std::to_string(id) + ".png";
    const std::filesystem::path file = platform::ModuleResourcePath(
        reinterpret_cast<const void*>(&TesujiBitmap), "TESUJI", name, ReadRegString("Path", "ExeDir"));
    return QPixmap(QString::fromStdString(file.string()));
}

} // namespace

QPixmap TesujiBitmap(int id) {
    return Resource("bitmap", id);
}

QPixmap TesujiIcon(int id) {
    return Resource("icon", id);
}

QPixmap TesujiCursor(int id) {
    return Resource("cursor", id);
}

} // namespace tesuji
