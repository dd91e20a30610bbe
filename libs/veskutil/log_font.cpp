// log_font.cpp: converting the profile's fonts and colours to Qt's and back.
#include "veskutil/log_font.h"

#include "platform/text/cp949.h"
#include "veskutil/fontsize.h"

#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <cstring>

QFont QFontFromLogFont(const LOGFONT& lf) {
    QFont font;
    // Not a literal: the font cache keeps family names, and a literal would live in the module that
    // made the font, which may be unloaded before the cache forgets it.
    font.setFamilies({platform::FromCp949(lf.lfFaceName), QString::fromLatin1("NanumGothic")});
    if (lf.lfHeight != 0) {
        font.setPixelSize(std::abs(lf.lfHeight));
    }
    if (lf.lfWeight > 0) {
        font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight, 1, 1000)));
    }
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

void UpdateLogFont(LOGFONT& lf, const QFont& font) {
    const std::string face =
        platform::TruncateDbcs(platform::ToCp949(font.family()), sizeof(lf.lfFaceName) - 1);
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    if (font.pixelSize() > 0) {
        lf.lfHeight = -font.pixelSize();
    } else {
        lf.lfHeight = Point2LFHeight(nullptr, static_cast<int>(font.pointSizeF() + 0.5));
    }
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
}

QColor QColorFromColorRef(COLORREF color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

COLORREF ColorRefFromQColor(const QColor& color) {
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
           (static_cast<COLORREF>(color.blue()) << 16);
}
