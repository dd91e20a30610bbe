// tesuji_resources.h: the problem module's own pictures (bitmaps, icons and its cursor), the files
// BIN/res/TESUJI/<kind>-<id>.png beside the module, or under the client's program folder ("Path"
// "ExeDir") for a module loaded from elsewhere. A missing file gives an empty picture.
#pragma once

#include <QPixmap>

namespace tesuji {

QPixmap TesujiBitmap(int id);
QPixmap TesujiIcon(int id);
QPixmap TesujiCursor(int id);

} // namespace tesuji
