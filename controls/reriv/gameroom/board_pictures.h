// board_pictures.h: the game room's board pictures from the client's image folder "reriv" (found
// without regard to case): the ten wood tiles and, for one stone size (22, 28 or 37 pixels), the
// mask, stone and just-played pictures of each colour; and the stored board pattern (the module
// profile's "TILE"/"TILENUM"). A missing file gives an empty picture.
#pragma once

#include <QImage>
#include <array>
#include <string>

namespace reriv {

struct BoardPictures {
    std::array<QImage, 10> tiles;
    // [0] black, [1] white; each mask, stone, just played.
    std::array<std::array<QImage, 3>, 2> stones;
};

// The stone size for a display width: 640 gives 22, 800 gives 28, any other 37.
int StoneSizeFor(int displayWidth);
BoardPictures LoadBoardPictures(const std::string& imageDir, int stoneSize);
// The background picture "reriv\bgpat.bmp".
QImage LoadBackgroundPicture(const std::string& imageDir);

// The stored pattern number; a value outside 0 to 9 reads as 0.
int StoredTileNumber();
void StoreTileNumber(int number);

} // namespace reriv
