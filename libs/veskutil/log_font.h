// log_font.h: a font as the client's profile keeps it, field by field (the platform's LOGFONT), with
// its text colour as a COLORREF (0x00BBGGRR), and its meeting with Qt's fonts and colours.
#pragma once

#include "platform/core/wintypes.h"

#include <QColor>
#include <QFont>

using COLORREF = DWORD;

struct LOGFONT {
    LONG lfHeight = 0; // negative: character height in pixels
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {}; // CP949, zero-terminated
};

// The font that draws lf on the screen; a Korean face of the platform stands in where the named
// one is missing.
QFont QFontFromLogFont(const LOGFONT& lf);
// lf with face, height, weight, italic, underline and strikeout taken from font; the width, angles
// and the remaining byte fields stay.
void UpdateLogFont(LOGFONT& lf, const QFont& font);

QColor QColorFromColorRef(COLORREF color);
COLORREF ColorRefFromQColor(const QColor& color);
