// notice_pictures.h: the start page's pictures in the image folder (the two title pictures, the
// service-mail and internet-mail icons, animated, and the close picture) and the tool-bar strips
// of the file room (bitmap 11 of BOARDKIT, eleven 16 x 16 cells) and of the start page's list
// (bitmap 10, one cell).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace notice_pictures {

struct Still {
    QString file; // relative to the install root
    std::function<QImage()> draw;
    const char* format;
};

struct Animation {
    QString file;
    std::function<std::vector<QImage>()> frames;
    int frameMs;
};

std::vector<Still> Stills();
std::vector<Animation> Animations();

} // namespace notice_pictures
