// chat_font.cpp: the lobby's fonts.
#include "controls/reriv/lobbychat/chat_font.h"

#include "veskutil/log_font.h"

#include <QWidget>
#include <algorithm>
#include <cstring>

namespace reriv {

// Fills a LOGFONT and has QFontFromLogFont make the QFont from it. The height is negative and
// truncated toward zero: 10 points at 96 dpi give 960 / -72 = -13. Longer face names are cut to
// fit.
QFont CreateChatFont(const QWidget& window, const std::string& faceName, int points, int style) {
    LOGFONT lf;
    lf.lfHeight = (window.logicalDpiY() * points) / -72;
    lf.lfWeight = style == 2 ? 700 : 400;
    lf.lfItalic = style == 1 ? 1 : 0;
    lf.lfUnderline = style == 3 ? 1 : 0;
    lf.lfCharSet = 129;
    const std::size_t length = std::min(faceName.size(), sizeof lf.lfFaceName - 1);
    std::memcpy(lf.lfFaceName, faceName.data(), length);
    return QFontFromLogFont(lf);
}

} // namespace reriv
