// toolbar_ids.h: the numbers of the band bar's bands, child windows, pictures, timers and the
// commands its tool bars send beyond their buttons.
#pragma once

#include "platform/core/wintypes.h"

// Bitmap strips and the band background.
constexpr UINT IDB_MAINBAR = 128;
constexpr UINT IDB_WWWBAR = 160;
constexpr UINT IDB_FAVORITEBAR = 147;
constexpr UINT IDB_PREVNEXTBAR = 146;
constexpr UINT IDB_BANDBACK = 133;

// Band ids; the tool bars carry their band's id as their control id.
constexpr UINT ID_BAND_MAIN = 1111;
constexpr UINT ID_BAND_LOGO = 1112;
constexpr UINT ID_BAND_GO = 1113;
constexpr UINT ID_BAND_PREVNEXT = 1114;
constexpr UINT ID_BAND_FAVORITE = 1115;
constexpr UINT ID_BAND_WWW = 1116;

// The logo button, its animation and the Go box with its edit part.
constexpr UINT IDC_LOGO = 32837;
constexpr UINT IDC_LOGO_ANIMATE = 1;
constexpr UINT IDC_GOBOX = 32838;
constexpr UINT IDC_GOBOX_EDIT = 1001;

// The stop button beside back and forward (resource.h); the pop-ups of earlier and later Go names,
// which are also the ids of the long-press timers.
constexpr UINT ID_GO_STOP = 32804;
constexpr UINT ID_GO_PREV_LIST = 32937;
constexpr UINT ID_GO_NEXT_LIST = 32938;
