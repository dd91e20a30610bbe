// board_pictures.cpp: loading the board pictures by their names below the image folder.
#include "controls/reriv/gameroom/board_pictures.h"

#include "chatcommon/chat_profile.h"
#include "controls/reriv/reriv_interface.h"
#include "platform/files/file_names.h"

#include <cstdio>

namespace reriv {

namespace {

// Reads bitmaps below the image folder into QImage values and keeps the chosen tile number in the
// module profile. Both loaders go through one helper, which gives a null image for an empty folder
// name or an unresolved path, so users of the pictures must allow for isNull.
QImage LoadPicture(const std::string& imageDir, const std::string& name) {
    if (imageDir.empty()) {
        return {};
    }
    const auto path = platform::ResolvePathNoCase(imageDir, "reriv\\" + name);
    return path ? QImage(QString::fromStdString(path->string())) : QImage();
}

} // namespace

int StoneSizeFor(int displayWidth) {
    if (displayWidth == 640) {
        return 22;
    }
    return displayWidth == 800 ? 28 : 37;
}

BoardPictures LoadBoardPictures(const std::string& imageDir, int stoneSize) {
    BoardPictures pictures;
    for (int i = 0; i < 10; ++i) {
        pictures.tiles[static_cast<std::size_t>(i)] =
            LoadPicture(imageDir, "tile" + std::to_string(i) + ".bmp");
    }
    for (int colour = 0; colour < 2; ++colour) {
        for (int kind = 1; kind <= 3; ++kind) {
            char name[32];
            // The stone size is part of the file name: white, size 28, kind 3 gives "w28-3.bmp",
            // kept in stones[1][2].
            std::snprintf(name, sizeof name, "%s%d-%d.bmp", colour == 0 ? "b" : "w", stoneSize, kind);
            pictures.stones[static_cast<std::size_t>(colour)][static_cast<std::size_t>(kind - 1)] =
                LoadPicture(imageDir, name);
        }
    }
    return pictures;
}

QImage LoadBackgroundPicture(const std::string& imageDir) {
    return LoadPicture(imageDir, "bgpat.bmp");
}

int StoredTileNumber() {
    const int number = CChatProfile(kRerivModuleName).GetProfileInt("TILE", "TILENUM", 0);
    // The number indexes the ten-element tiles array, so an out-of-range profile value must not
    // pass.
    return number >= 0 && number <= 9 ? number : 0;
}

void StoreTileNumber(int number) {
    // Written as given; the range is checked on reading.
    CChatProfile(kRerivModuleName).WriteProfileInt("TILE", "TILENUM", number);
}

} // namespace reriv
