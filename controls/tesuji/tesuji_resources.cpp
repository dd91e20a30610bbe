// tesuji_resources.cpp: finding the module's pictures.
#include "controls/tesuji/tesuji_resources.h"

#include "controls/tesuji/tesuji_registry.h"

#include <dlfcn.h>
#include <filesystem>

namespace tesuji {

namespace {

std::filesystem::path ModuleFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&TesujiBitmap), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path();
}

QPixmap Resource(const char* kind, int id) {
    const std::string name = std::string(kind) + "-" + std::to_string(id) + ".png";
    std::error_code error;
    std::filesystem::path file = ModuleFolder() / "res" / "TESUJI" / name;
    if (!std::filesystem::exists(file, error)) {
        const std::string exeDir = ReadRegString("Path", "ExeDir");
        if (exeDir.empty()) {
            return {};
        }
        file = std::filesystem::path(exeDir) / "res" / "TESUJI" / name;
    }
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
