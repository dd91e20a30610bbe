// postly_pictures.h: the mail control module's pictures, written to BIN/res/POSTLY as
// bitmap-<id>.png and cursor-<id>.png: the tool-bar strips, the tab and row images and the hand
// cursor over the banner.
#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace pictures {

struct ModulePicture {
    QString file; // relative to the install root
    QImage image;
};

std::vector<ModulePicture> PostlyPictures();

} // namespace pictures
