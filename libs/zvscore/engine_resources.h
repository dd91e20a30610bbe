// engine_resources.h: the engine's own pictures: the spawned windows' frame icon (icon 129) and the
// ten engine cursors (cursors 129 to 138), files of the module's res/ZVSCORE folder made by the
// resources generator ("icon-129.png", "cursor-<id>.png"; a cursor's hot spot is its picture's text
// key "hotspot", "x,y").
#pragma once

#include <QCursor>
#include <QIcon>

#include <string>

namespace zvscore {

// The folder the pictures are read from; tests and programs without the module's folder set it.
void SetResourceFolder(const std::string& folder);
std::string GetResourceFolder();
QIcon FrameIcon();
// The cursor of an engine cursor id (129 to 138); the arrow when its picture is missing.
QCursor EngineCursor(int id);

} // namespace zvscore
