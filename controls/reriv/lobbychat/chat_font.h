// chat_font.h: the fonts of the Go lobby's windows, made from a logical font of the lobby's rules:
// height -(dots per inch x points / 72), weight 400, Hangul character set; style 1 italic, 2 bold,
// 3 underline, any other nothing more.
#pragma once

#include <QFont>
#include <string>

class QWidget;

namespace reriv {

// The font for window (its vertical dots per inch) with the CP949 face name.
QFont CreateChatFont(const QWidget& window, const std::string& faceName, int points, int style);

} // namespace reriv
