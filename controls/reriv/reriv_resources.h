// reriv_resources.h: the Go module's pictures and cursors, the files BIN/res/RERIV/<kind>-<id>.png
// beside the module (or under the program folder the host names, for a module loaded from
// elsewhere). A missing file gives an empty picture.
#pragma once

#include <QCursor>
#include <QPixmap>
#include <string>

namespace reriv {

void SetRerivResourceFallback(const std::string& exeDir);
QPixmap RerivBitmap(int id);
QCursor RerivCursor(int id, Qt::CursorShape fallback);

} // namespace reriv
