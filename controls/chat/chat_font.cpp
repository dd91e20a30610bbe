// chat_font.cpp: the chat control's fonts, made from a logical font of the chat's fixed rules.
#include "controls/chat/chat_session.h"

#include "veskutil/log_font.h"

#include <algorithm>
#include <cstring>

QFont CChatSession::CreateChatFont(const std::string& faceName, int pointSize, int style) {
    LOGFONT lf;
    // 96 dots per inch whatever the display says.
    lf.lfHeight = -(pointSize * 96) / 72;
    lf.lfWeight = style == 2 ? 700 : 400;
    lf.lfItalic = style == 1 ? 1 : 0;
    lf.lfUnderline = style == 3 ? 1 : 0;
    lf.lfCharSet = 129;
    const std::size_t length = std::min(faceName.size(), sizeof lf.lfFaceName - 1);
    std::memcpy(lf.lfFaceName, faceName.data(), length);
    return QFontFromLogFont(lf);
}
