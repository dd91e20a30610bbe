// zvs_pictures.h: the presentation engine's pictures, drawn for BIN/res/ZVSCORE: the spawned windows'
// frame icon 129 and the engine's ten mouse cursors 129 to 138 (each with its hot spot as the text key
// "hotspot", "x,y").
#pragma once

#include <QImage>
#include <QString>

#include <utility>
#include <vector>

namespace zvs_pictures {

// (file relative to the install root, picture) of every engine picture.
std::vector<std::pair<QString, QImage>> All();

} // namespace zvs_pictures
