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

// The presentation-service control's pictures in IMAGE: the default menu's quick picture (JPEG) and
// the default background tile BACK/BLOGO.GIF, as (file, picture).
std::pair<QString, QImage> QuickPicture();
std::pair<QString, QImage> BackTile();

} // namespace zvs_pictures
