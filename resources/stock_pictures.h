// stock_pictures.h: the stock control module's pictures, drawn for BIN/res/STOCK: the tool-bar
// strip 1001 (eight 16 x 15 images), the title emblem 1002 (a small price chart), the add and
// remove buttons 1003 to 1006 (18 x 18, normal and pressed), the list rows' image 1007, the input
// bar's code-search button 1008 and 1009, the auto-view tabs 1010 (two 16 x 15 images) and the hand
// cursor 1701.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace stock_pictures {

// (file relative to the install root, drawing) of every stock picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace stock_pictures
