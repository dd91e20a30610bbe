// chat_bar_pictures.h: the chat module's pictures of its quick-phrase bar and club-user list, drawn
// for BIN/res/CHAT: the phrase registration button 1019 (up) and 1020 (pressed), the scroll button
// 1021 (scrolling free) and 1022 (scrolling held), and the club-user list's two icons 1009
// (invitations allowed, refused) on the mask colour RGB(0,0,255).
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace chat_bar_pictures {

std::vector<std::pair<QString, std::function<QImage()>>> All();

} // namespace chat_bar_pictures
