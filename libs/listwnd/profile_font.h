// profile_font.h: a list or viewer font as the owning control's profile keeps it ("List Font",
// "Viewer Font"), read key by key through the control's profile events.
#pragma once

#include "listwnd/profile_events.h"
#include "veskutil/log_font.h"

#include <string>

// Every field of font from section; missing keys give the defaults (-16 pixels, weight 400, the
// Korean charset and "바탕체"). The one-byte fields keep the low byte of what the profile holds.
void ReadProfileFont(CProfileEvents& events, const std::string& section, LOGFONT& font);
