// tealface_interface.h: the media-player skin control TEALFACE as its reader sees it: class id,
// ProgID and the dispatch ids of _DTealface. Outputs cross as addresses: of 16-bit values unless a
// member says 32-bit (the region points).
#pragma once

#include "platform/com/dispatch_map.h"

// Fixes the identifiers by which a COM client finds and drives the control. The client creates it
// by class id or ProgID and then calls it by dispatch id, which the map in tealface_ctrl.cpp turns
// into a CTealfaceCtrl method.
constexpr CLSID CLSID_TealfaceCtrl = platform::GuidLiteral("{BF7170C5-C97E-11D1-A11D-0060082FC67C}");
constexpr char kTealfaceProgId[] = "TEALFACE.TealfaceCtrl.1";
constexpr char kTealfaceName[] = "Tealface Control";

// These numbers are a contract with clients, which may have them compiled in: add new ids at the
// end and do not renumber. They run from 1 to 48 without gaps, and each has its entry in
// kDispatch.
enum : DISPID {
    dispidGetInstanceHandle = 1,
    dispidSetInitialize = 2,
    dispidGetWinStartPos = 3,
    dispidGetWinEndPos = 4,
    dispidGetButtonNums = 5,
    dispidGetButtonRows = 6,
    dispidGetButtonSize = 7,
    dispidGetBitmapIDs = 8,
    dispidGetButtonID = 9,
    dispidHasSmallBody = 10,
    dispidHasRegion = 11,
    dispidGetColorNums = 12,
    dispidHasDisplayWnd = 13,
    dispidGetBodyRgnCount = 14,
    dispidGetBodyRgnPt = 15,
    dispidGetBodyBmpID = 16,
    dispidGetCurMediaBMP = 17,
    dispidGetButtonIDEnable = 18,
    dispidSetBtnInit = 19,
    dispidGetBtnbmpIDs = 20,
    dispidGetBtnPos = 21,
    dispidGetBtnRgnCount = 22,
    dispidGetBtnRgnPt = 23,
    dispidGetStatusWndPos = 24,
    dispidGetNavigationWndPos = 25,
    dispidGetStatusBmpID = 26,
    dispidGetScreenWndPos = 27,
    dispidGetPaletteNums = 28,
    dispidGetPalette = 29,
    dispidGetStatusWndBmp = 30,
    dispidSetMediaInfoBmp = 31,
    dispidGetMuteInfoBmp = 32,
    dispidGetRandomInfoBmp = 33,
    dispidGetRepeatInfoBmp = 34,
    dispidGetPrefixInfoBmp = 35,
    dispidGetTimeInfoPos = 36,
    dispidGetTrackInfoPos = 37,
    dispidGetTitleInfoPos = 38,
    dispidGetPlayStatusInfoPos = 39,
    dispidGetMediaInfoPos = 40,
    dispidGetTotalTimeInfoPos = 41,
    dispidGetMediaInfoBmpID = 42,
    dispidGetHelpString = 43,
    dispidGetFMAMInfoBmpID = 44,
    dispidGetFMAMInfoPos = 45,
    dispidGetContactInfoBmp = 46,
    dispidGetBufferInfoPos = 47,
    dispidGetHerzInfoPos = 48,
    // The standard COM id DISPID_ABOUTBOX, hence negative and outside the control's own numbering.
    dispidTealfaceAboutBox = -552,
};
