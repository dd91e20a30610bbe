// reriv_pictures.h: the Go module's pictures, drawn for BIN/res/RERIV: the welcome notices' picture
// 1018 (a corner of a Go board with a few stones) and the hand cursor 1701 of the lobby's lists.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace reriv_pictures {

// (file relative to the install root, drawing) of every Go module picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace reriv_pictures
