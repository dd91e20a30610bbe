// fit_rect.h: placing a picture in a box: centred at its own size when it fits, otherwise scaled down
// with its proportions kept (the limiting side fills the box) and centred.
#pragma once

#include <QRect>

QRect FitRectCentered(const QRect& box, int width, int height);
