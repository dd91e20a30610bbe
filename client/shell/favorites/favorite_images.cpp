// favorite_images.cpp: cutting the favourites picture strip into its 16-pixel pictures.
#include "client/shell/favorites/favorite_images.h"

#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/resource_strings.h"

#include <QBitmap>

// Cuts one picture out of the strip and makes its white transparent; index 2 needs a strip 48
// pixels wide, and a missing strip, being 0 wide, fails for every index.
QPixmap FavoriteImage(int index) {
    const QPixmap strip = LoadResBitmap(IDB_FAVORITE);
    if (index < 0 || (index + 1) * kFavoriteImageSize > strip.width()) {
        return {};
    }
    QPixmap image = strip.copy(index * kFavoriteImageSize, 0, kFavoriteImageSize, kFavoriteImageSize);
    image.setMask(image.createMaskFromColor(Qt::white));
    return image;
}
