// profile_font.cpp: reading a LOGFONT from the owning control's profile.
#include "listwnd/profile_font.h"

#include "platform/text/cp949.h"

#include <cstring>

namespace {

// Masking keeps any int in byte range: 385 becomes 129 and -1 becomes 255.
BYTE LowByte(int value) {
    return static_cast<BYTE>(value & 0xFF);
}

} // namespace

void ReadProfileFont(CProfileEvents& events, const std::string& section, LOGFONT& font) {
    const auto number = [&](const char* key, int defaultValue) {
        return events.GetProfileInt(section, key, defaultValue);
    };
    // In a LOGFONT a negative height means the character height and a positive one the cell
    // height, so the sign must be kept as read.
    font.lfHeight = number("HEIGHT", -16);
    font.lfWidth = number("WIDTH", 0);
    font.lfEscapement = number("ESCAPEMENT", 0);
    font.lfOrientation = number("ORIENTATION", 0);
    font.lfWeight = number("WEIGHT", 400);
    font.lfItalic = LowByte(number("ITALIC", 0));
    font.lfUnderline = LowByte(number("UNDERLINE", 0));
    font.lfStrikeOut = LowByte(number("STRIKEOUT", 0));
    font.lfCharSet = LowByte(number("CHARSET", 129));
    font.lfOutPrecision = LowByte(number("OUTPRECISION", 3));
    font.lfClipPrecision = LowByte(number("CLIPPRECISION", 2));
    font.lfQuality = LowByte(number("QUALITY", 1));
    font.lfPitchAndFamily = LowByte(number("PITCHANDFAMILY", 11));

    // "바탕체"
    const std::string face =
        platform::TruncateDbcs(events.GetProfileString(section, "FACENAME", "\xB9\xD9\xC5\xC1\xC3\xBC"),
                               sizeof(font.lfFaceName) - 1);
    // The whole array is cleared first, which removes the rest of a longer earlier name. The face
    // was cut to one byte less than the array, so the copy always leaves a terminating zero.
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    std::memcpy(font.lfFaceName, face.data(), face.size());
}
