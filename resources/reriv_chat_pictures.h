// reriv_chat_pictures.h: the Go lobby's chat and tool bar pictures, drawn for BIN/res/RERIV: the
// tool bar's twelve button images (1051), the phrase bar's picture buttons (1055 pictures shown,
// 1056 hidden, 1058 and 1059 the phrase editor up and down) and the scroll-lock button (1005
// scrolling, 1006 locked).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace reriv_chat_pictures {

// (file relative to the install root, drawing) of every picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace reriv_chat_pictures
