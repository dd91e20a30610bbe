// forum_pictures.h: the forum and multi-board tool-bar strips of BOARDKIT, 16 x 16 cells in button
// order: the room list (bitmap 291, nine), the open forum's opinions (4, thirteen), the waiting
// forum (5, twelve), the multi-board's main tool bar (294, fourteen) and its board menu (7, five).
#pragma once

#include <QImage>

namespace forum_pictures {

QImage RoomListStrip();
QImage OpinionStrip();
QImage WaitingStrip();
QImage MultiBoardStrip();
QImage BoardMenuStrip();

} // namespace forum_pictures
