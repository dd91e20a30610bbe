// favorite_images.h: the small pictures of groups and favourites (bitmap 132, 16 x 16 each, white
// transparent), shared by the favourites tree and the frame's favourites menu.
#pragma once

#include <QPixmap>

// The picture at index in the strip; a null pixmap when the strip or the index is missing.
QPixmap FavoriteImage(int index);
constexpr int kFavoriteImageSize = 16;
