// chat_faces.h: the chat room's character pictures and smileys, drawn for the install root's IMAGE
// folder (MAN01-MAN10, WOMAN01-WOMAN24 and SMILEY01-SMILEY24 as BMP files, the size of a picture
// strip window's picture), and the start notice's background bitmap 1024 of the chat module.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace chat_faces {

std::vector<std::pair<QString, std::function<QImage()>>> Bitmaps();
std::vector<std::pair<QString, std::function<QImage()>>> Pngs();

} // namespace chat_faces
