// reriv_resources.h: the Go module's pictures and cursor, the files BIN/res/RERIV/<kind>-<id>.png
// beside the module (or under the program folder the host names, for a module loaded from
// elsewhere). A missing file gives an empty picture.
#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <string>
#include <vector>

namespace reriv {

void SetRerivResourceFallback(const std::string& exeDir);
QPixmap RerivBitmap(int id);
// The 16 x 16 cells of a bitmap strip, mask the transparent colour.
std::vector<QIcon> RerivIconStrip(int id, QColor mask);
// The hand cursor 1701 (fallback when the file is missing).
QCursor RerivHandCursor();
// The picture cursor 1702 of the member boxes (fallback when the file is missing).
QCursor RerivPictureCursor();
// Cursor id with its hot spot (fallback when the file is missing).
QCursor RerivCursor(int id, QPoint hotSpot, Qt::CursorShape fallback);
// The module's icon id.
QIcon RerivIcon(int id);
// Plays the module's wave id (wave-<id>.wav); with wait it returns when the sound has played.
// False when it could not play.
bool PlayRerivWave(int id, bool wait);

} // namespace reriv
