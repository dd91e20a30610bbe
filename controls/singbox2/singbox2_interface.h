// singbox2_interface.h: the karaoke control SINGBOX2 as its host sees it: class id, ProgID, the
// dispatch ids of _DSingbox2 and the events of _DSingbox2Events. Addresses cross events as
// pointer-sized integers.
#pragma once

#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_Singbox2Ctrl = platform::GuidLiteral("{DEDF82E7-CB95-11D0-8EA4-0020AF60004B}");
constexpr char kSingbox2ProgId[] = "SINGBOX2.Singbox2Ctrl.1";
constexpr char kSingbox2Name[] = "Singbox2 Control";

// _DSingbox2.
enum : DISPID {
    dispidSingbox2CmdLineMsg = 1, // (long address of the song file's path)
    dispidSingbox2AboutBox = -552,
};

namespace Singbox2Events {
// (address of the control's palette pointer)
using EventGetFixedPalette = platform::Event<2, LPARAM>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = platform::Event<3, LPARAM, LPARAM, LPARAM, LPARAM>;
// (address of the result text)
using EventServiceExit = platform::Event<8, LPARAM>;
// (text, length with its terminating zero)
using EventPutSvcData = platform::Event<602, LPARAM, LONG>;
} // namespace Singbox2Events
