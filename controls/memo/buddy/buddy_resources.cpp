// buddy_resources.cpp: finding the tree's and the banner's pictures beside the module.
#include "controls/memo/buddy/buddy_resources.h"

#include "controls/memo/memo_icons.h"

#include <dlfcn.h>
#include <filesystem>

namespace {

std::string g_folder;

std::filesystem::path ModuleFolder() {
    if (!g_folder.empty()) {
        return g_folder;
    }
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&BuddyPicture), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return std::filesystem::path(info.dli_fname).parent_path();
}

// The icon resources of the picture indexes 0 to 7.
constexpr int kTreeIcons[8] = {269, 272, 271, 274, 275, 276, 273, 282};

} // namespace

void SetBuddyResourceFolder(const std::string& folder) {
    g_folder = folder;
}

QPixmap BuddyPicture(const char* kind, int id) {
    const std::filesystem::path file =
        ModuleFolder() / "res" / "MEMO" / (std::string(kind) + "-" + std::to_string(id) + ".png");
    std::error_code error;
    return std::filesystem::exists(file, error) ? QPixmap(QString::fromStdString(file.string())) : QPixmap();
}

QIcon TreeIcon(int image) {
    if (image < 0 || image > 7) {
        return {};
    }
    const int id = kTreeIcons[image];
    // The connected and not-connected faces are the messenger's own note icons.
    if (id == 273 || id == 276) {
        return MemoIcon(id);
    }
    const QPixmap picture = BuddyPicture("icon", id);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

QCursor BuddyCursor(int id, Qt::CursorShape fallback) {
    const QPixmap picture = BuddyPicture("cursor", id);
    return picture.isNull() ? QCursor(fallback) : QCursor(picture, 8, 2);
}
