// chat_pictures.h: the chat module's pictures and cursors, drawn for BIN/res/CHAT: the toolbar
// strip 1001, the title bars' picture 1002, the room-state icons 1003, the participant icon strips
// 1004 and 1010-1018 (one colour family per conference sub-kind), the phrase bar's participant
// toggles 1006 and 1007, the waiting-user icon 1008, a spare icon 1005, and the hand
// cursors 1701 and 1702.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace chat_pictures {

// (file relative to the install root, drawing) of every chat picture.
std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace chat_pictures
