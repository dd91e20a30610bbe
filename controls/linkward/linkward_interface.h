// linkward_interface.h: the communication driver LINKWARD as its host sees it: the class id and
// ProgID by which the host creates it, the dispatch ids of its interface _DLinkward, the events of
// its event interface _DLinkwardEvents, the selectors of GetRingBuffPointer and the read options of
// GetRingBuffData. Rings, data and counts' addresses cross as pointer-sized integers.
#pragma once

#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_LinkwardCtrl = platform::GuidLiteral("{9020A027-D1FE-11D0-85F6-444553540000}");
constexpr char kLinkwardProgId[] = "LINKWARD.LinkwardCtrl.1";
constexpr char kLinkwardName[] = "Linkward Control";
// String 300 of the module: the name of a serial port before its number.
constexpr char kStringCom[] = "COM";

// _DLinkward.
enum : DISPID {
    dispidGetRingBuffPointer = 1,       // LPARAM (LONG lOption)
    dispidGetRingBuffData = 2,          // LPARAM (LPARAM pCBuf, LPARAM plCount, LONG lOption)
    dispidPutRingBuffData = 3,          // void (LPARAM pCBuf, LPARAM lData, LONG lCount)
    dispidUpdateRingBuffData = 4,       // void (LPARAM pCBuf, LONG lCount)
    dispidGetRingBuffDataWithCount = 5, // LPARAM (LPARAM pCBuf, LPARAM plCount)
    dispidRecvMsg = 6,                  // LONG (LONG lMsg, WPARAM wParam, LPARAM lParam, short wSendOption)
    dispidCmdLineMsg = 7,               // void (LONG lMsg)
};

// Selectors of GetRingBuffPointer: the nine rings, and the connection block (not a ring).
constexpr LONG RING_SVCDATA = 1;
constexpr LONG RING_HOSTCMD = 2;
constexpr LONG RING_TERMDATA = 4;
constexpr LONG RING_LINEOUT = 8;
constexpr LONG RING_MENUDATA = 16;
constexpr LONG RING_ADVDATA = 32;
constexpr LONG RING_CCB = 64;
constexpr LONG RING_MEMODATA = 128;
constexpr LONG RING_BUDDYDATA = 256;
constexpr LONG RING_TALKDATA = 512;

// Read options of GetRingBuffData; any other value reads as GET_RECORD_OR_ALL.
constexpr LONG GET_RECORD_OR_ALL = 0; // through the first NUL if there is one, else everything
constexpr LONG GET_ALL = 1;           // everything held
constexpr LONG GET_RECORD = 2;        // through the first NUL, or nothing
constexpr LONG GET_LINE = 3;          // through the first CR or LF, or nothing

// _DLinkwardEvents. Texts and out-variables cross as their addresses.
namespace LinkwardEvents {
// (target, message, wParam, lParam, send: 0 post, 1 send)
using EventSendMsg = platform::Event<1, short, LONG, WPARAM, LPARAM, short>;
using EventGetFixedPalette = platform::Event<2, LPARAM>;
// (section, key, default, string object receiving the value)
using EventGetProfileString = platform::Event<3, LPARAM, LPARAM, LPARAM, LPARAM>;
using EventGetProfileInt = platform::Event<4, LPARAM, LPARAM, LONG, LPARAM>;
using EventWriteProfileString = platform::Event<5, LPARAM, LPARAM, LPARAM>;
using EventWriteProfileInt = platform::Event<6, LPARAM, LPARAM, LONG>;
// (type, mode, value or the address of the variable that receives one)
using EventServiceStatus = platform::Event<7, LONG, LONG, LPARAM>;
using EventServiceExit = platform::Event<8, LPARAM>;
using EventProgress = platform::Event<9, LONG, LONG>;
using EventDisplayPort = platform::Event<10, LPARAM>;
using EventPowerOff = platform::Event<11>;
using EventConnectionPanic = platform::Event<12>;
using EventFileTransferState = platform::Event<13, LONG>;
} // namespace LinkwardEvents
