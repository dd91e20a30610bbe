// ad_interface.h: the advertisement control AD as its host sees it: the class id and ProgID by which
// the frame creates it, the dispatch ids of _DAd and the events of _DAdEvents. Texts and
// out-variables cross as addresses in the caller's memory.
#pragma once

#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_AdCtrl = platform::GuidLiteral("{A326FF67-C7BE-11D0-8B78-444553540000}");
constexpr char kAdProgId[] = "AD.AdCtrl.1";
constexpr char kAdName[] = "Ad Control";

// _DAd.
enum : DISPID {
    dispidAdMenuItem = 1,    // long property: a CMenuItem*
    dispidAdRecvMsg = 2,     // LONG (LONG msg, WPARAM wParam, LPARAM lParam, short send)
    dispidShowStockAdv = 3,  // void (string name)
    dispidNotifyTTS = 4,     // void ()
    dispidAdStart = 5,       // void (LPARAM menu item)
    dispidAdReset = 6,       // void ()
    dispidAdAboutBox = -552, // void ()
};

// Messages the control receives through RecvMsg.
constexpr LONG kAdHostEvent = 1030;   // WM_HOSTEVENT
constexpr LONG kAdHostCommand = 1031; // WM_HOSTCOMMAND
constexpr LONG kAdSvcData = 1094;     // WM_ADSVCDATA: a part of the requested picture

namespace AdEvents {
using EventSendMsg = platform::Event<1, short, LONG, WPARAM, LPARAM, short>;
using EventGetFixedPalette = platform::Event<2, LPARAM>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = platform::Event<3, LPARAM, LPARAM, LPARAM, LPARAM>;
using EventServiceStatus = platform::Event<7, LONG, LONG, LPARAM>;
using EventDispPane = platform::Event<9, LPARAM>;
using EventDoGo = platform::Event<11, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetAdvertiseData = platform::Event<300, LPARAM, LPARAM, short>;
using EventUpdateAdvertiseData = platform::Event<301, LONG>;
using EventGetSvcData = platform::Event<600, LPARAM, LPARAM, short>;
using EventUpdateSvcData = platform::Event<601, LONG>;
using EventPutSvcData = platform::Event<602, LPARAM, LONG>;
using EventAdImageStart = platform::Event<617>;
using EventAdImageEnd = platform::Event<618>;
} // namespace AdEvents
