// tesuji_pictures.h: the Go problem service's pictures and sounds. In IMAGE/Reriv: the background
// tile BgPat, the ten board textures Tile0-9, the stones B/W{22,28,37}-{1,2,3} (1 the mask, 2 the
// stone, 3 the stone with the last-move mark) and the outcome pictures Suc/Fail/Sol/End at three
// sizes with their masks (M), all BMP. In BIN/res/TESUJI: the message picture 203, the pattern
// previews 204-213, the tool-bar strip 220, the icons 201 (window and list rows) and 222 (level
// tabs) and the board cursor 214. In VOICE: the effect sounds Chimes, Stone, Ding and End.
#pragma once

#include "sounds.h"

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace tesuji_pictures {

struct Picture {
    QString file; // relative to the install root
    std::function<QImage()> draw;
    const char* format; // "BMP" or "PNG"
};

std::vector<Picture> All();

// The drawings the Go game room shares: a wood tile of pattern 0-9, a stone picture (1 the mask,
// 2 the stone, 3 the stone with the last-move mark) and a pattern's 40 x 40 preview.
QImage BoardTile(int pattern, int size);
QImage BoardStone(int size, bool black, int picture);
QImage BoardPreview(int pattern);

// (file relative to the install root, notes) of every effect sound.
std::vector<std::pair<QString, std::vector<sounds::Note>>> Sounds();

} // namespace tesuji_pictures
