// karaoke_pictures.h: the karaoke service's pictures. In IMAGE/SINGBOX (the default "ImagePath"):
// the default slide SINGBOX.JPG, the pictures behind the lyrics song640/800/1024.jpg, the dialog
// backgrounds AV640/800/1024.JPG (with the captions of the key, tempo and volume bars) and a few
// slides named by their picture category (01 to 08). In BIN/res/SINGBOX2: the dialog's button
// pictures 202-257 ("up" and "down" faces of the step, play / pause and stop buttons by layout).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace karaoke_pictures {

struct Picture {
    QString file; // relative to the install root
    std::function<QImage()> draw;
    const char* format; // "JPG" or "PNG"
};

std::vector<Picture> All();

} // namespace karaoke_pictures
