// scroll_codes.h: the scroll message the engine window and the scrolling objects share, and the scroll
// request codes beyond line up and down (which come with the platform's messages).
#pragma once

#include "platform/core/messages.h"

constexpr UINT WM_HSCROLL = 0x0114;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
