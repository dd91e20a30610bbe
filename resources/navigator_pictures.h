// navigator_pictures.h: bitmap 201 of the navigator module, the pictures of its tree view's nodes.
#pragma once

#include <QImage>

namespace pictures {

// 20 pictures of 16 x 16 in a row on white (the transparent colour), in the order of the node types:
// closed and open menu, then a normal and a selected picture for script services, chosen services,
// boards, web pages, lists, terminal menus (two kinds), two unused, and Go names.
QImage NavigatorStrip();

} // namespace pictures
