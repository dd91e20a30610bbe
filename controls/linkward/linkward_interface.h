// linkward_interface.h: the communication driver LINKWARD as its host sees it: the class id and
// ProgID by which the host creates it, the dispatch ids of its interface _DLinkward, the events of
// its event interface _DLinkwardEvents (ids, ring selectors and read options from the service-control
// contract). Rings, data and counts' addresses cross as pointer-sized integers.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_LinkwardCtrl = platform::GuidLiteral("{9020A027-D1FE-11D0-85F6-444553540000}");
constexpr char kLinkwardProgId[] = "LINKWARD.LinkwardCtrl.1";
constexpr char kLinkwardName[] = "Linkward Control";
// String 300 of the module: the name of a serial port before its number.
constexpr char kStringCom[] = "COM";

// _DLinkward.
enum : DISPID {
    dispidGetRingBuffPointer = DriverMethod::GetRingBuffPointer, // LPARAM (LONG lOption)
    dispidGetRingBuffData =
        DriverMethod::GetRingBuffData, // LPARAM (LPARAM pCBuf, LPARAM plCount, LONG lOption)
    dispidPutRingBuffData = DriverMethod::PutRingBuffData, // void (LPARAM pCBuf, LPARAM lData, LONG lCount)
    dispidUpdateRingBuffData = DriverMethod::UpdateRingBuffData, // void (LPARAM pCBuf, LONG lCount)
    dispidGetRingBuffDataWithCount =
        DriverMethod::GetRingBuffDataWithCount, // LPARAM (LPARAM pCBuf, LPARAM plCount)
    dispidRecvMsg =
        DriverMethod::RecvMsg, // LONG (LONG lMsg, WPARAM wParam, LPARAM lParam, short wSendOption)
    dispidCmdLineMsg = DriverMethod::CmdLineMsg, // void (LONG lMsg)
};

// _DLinkwardEvents. Texts and out-variables cross as their addresses.
namespace LinkwardEvents {
// (target, message, wParam, lParam, send: 0 post, 1 send)
using EventSendMsg = platform::Event<ServiceEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
using EventGetFixedPalette = platform::Event<ServiceEvent::EventGetFixedPalette, LPARAM>;
// (section, key, default, string object receiving the value)
using EventGetProfileString =
    platform::Event<ServiceEvent::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
using EventGetProfileInt = platform::Event<ServiceEvent::EventGetProfileInt, LPARAM, LPARAM, LONG, LPARAM>;
using EventWriteProfileString =
    platform::Event<ServiceEvent::EventWriteProfileString, LPARAM, LPARAM, LPARAM>;
using EventWriteProfileInt = platform::Event<ServiceEvent::EventWriteProfileInt, LPARAM, LPARAM, LONG>;
// (type, mode, value or the address of the variable that receives one)
using EventServiceStatus = platform::Event<ServiceEvent::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = platform::Event<ServiceEvent::EventServiceExit, LPARAM>;
using EventProgress = platform::Event<DriverEvent::EventProgress, LONG, LONG>;
using EventDisplayPort = platform::Event<DriverEvent::EventDisplayPort, LPARAM>;
using EventPowerOff = platform::Event<DriverEvent::EventPowerOff>;
using EventConnectionPanic = platform::Event<DriverEvent::EventConnectionPanic>;
using EventFileTransferState = platform::Event<DriverEvent::EventFileTransferState, LONG>;
} // namespace LinkwardEvents
