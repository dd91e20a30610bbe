// buddy_pictures.h: the memo module's ID-tree and balloon-banner pictures, drawn for BIN/res/MEMO:
// the tree icons 269 (spare), 271 (memo groups), 272 (buddy list), 274 (group), 275 (ID) and 282
// (no ID), the drag cursor 279, the balloon's hand cursor 290 and the banner buttons' icons 287
// (memo), 288 (talk) and 289 (confirm).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace buddy_pictures {

// (file relative to the install root, drawing) of every picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace buddy_pictures
