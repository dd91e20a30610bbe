// memo_pictures.h: the memo module's pictures, drawn for BIN/res/MEMO: the sender icons 253 to 264
// (one face per sender slot, in the slot's default colour), the member's own 265 and the others'
// 266, the notifiers' marks 270, 273, 276, 277, 278 and 284, the buttons' pictures 301 to 305 and
// 307 to 310 (icon-<id>.png, 32 x 32), and the splitter's cursor 268 (cursor-268.png, its hot spot
// as the text key "hotspot", "x,y").
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace memo_pictures {

// (file relative to the install root, drawing) of every memo picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace memo_pictures
