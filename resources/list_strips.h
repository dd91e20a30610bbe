// list_strips.h: the pictures of the list-service controls' module (BOARDKIT): the text tool bar's
// strip of eighteen 16 x 16 cells (bitmap 202) and the report list's row images (bitmap 259: the
// read mark, then an unread row), drawn on a transparent or white background.
#pragma once

#include <QImage>

class QPainter;

namespace list_strips {

QImage TextToolbarStrip();
// The text tool bar's cell index (0 previous ... 17 close) drawn at the origin, so that a list tool
// bar shows the same command alike.
void DrawTextToolbarCell(QPainter& painter, int index);
QImage RowImages();

} // namespace list_strips
