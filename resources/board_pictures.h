// board_pictures.h: the board control's list tool bar strip (bitmap 2 of BOARDKIT): nine 16 x 16
// cells, one per button: view, write, search, delete, go, first page, next page, capture, close.
#pragma once

#include <QImage>

namespace board_pictures {

QImage ListToolbarStrip();

} // namespace board_pictures
