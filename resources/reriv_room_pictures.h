// reriv_room_pictures.h: the Go game room's pictures and sounds, drawn for BIN/res/RERIV: the turn
// pictures 1001-1004 (a black or white stone, with the to-move mark or without), the play tool
// bar strips 1007 (20 glyphs) and 1019 (8 glyphs), the board pattern thumbnails 1008-1017, the
// caption pictures 380 (input) and 381 (output), the cursors 1703 (a pressed stone) and 1704 (the
// output window), the module icon 1, and the waves 512 (stone), 513 (byo-yomi warning), 514
// (time out) and 515 (board opened). The board's tiles, stones and background are the Go problem
// service's pictures in IMAGE/Reriv.
#pragma once

#include "sounds.h"

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace reriv_room_pictures {

// (file relative to the install root, drawing) of every PNG picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();
// (file relative to the install root, notes) of every wave.
std::vector<std::pair<QString, std::vector<sounds::Note>>> Sounds();

} // namespace reriv_room_pictures
