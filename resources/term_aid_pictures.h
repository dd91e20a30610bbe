// term_aid_pictures.h: the pictures of the terminal's input aids, drawn for BIN/res/TERM: the macro
// bar's key button in its four states (bitmaps "SETKEYU", "SETKEYD", "SETKEYF", "SETKEYX": up, down,
// focused, disabled) and the smart mouse's hand cursor 143.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace term_aid_pictures {

// (file under the root, drawing) for every picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace term_aid_pictures
