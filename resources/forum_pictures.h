// forum_pictures.h: the list tool-bar strips of BOARDKIT drawn from one set of glyphs, 16 x 16
// cells in button order: the forum's room list (bitmap 291, nine), the open forum's opinions (4,
// thirteen), the waiting forum (5, twelve), the multi-board's main tool bar (294, fourteen) and its
// board menu (7, five); the Go-record review (1, seven), the keyword search (6, eleven), the karaoke
// song list (8, four) and the news (9, thirteen).
#pragma once

#include <QImage>

namespace forum_pictures {

QImage RoomListStrip();
QImage OpinionStrip();
QImage WaitingStrip();
QImage MultiBoardStrip();
QImage BoardMenuStrip();
QImage ReviewStrip();
QImage KeywordStrip();
QImage SongListStrip();
QImage NewsStrip();

} // namespace forum_pictures
