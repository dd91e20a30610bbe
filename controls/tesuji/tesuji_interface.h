// tesuji_interface.h: the Go problem control TESUJI as its hosts see it: class id and ProgID, and the
// events of _DTesujiEvents that it fires. Addresses cross events as pointer-sized integers.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_TesujiCtrl = platform::GuidLiteral("{A0CC4686-72FD-11D2-9EFA-0060083C7556}");
constexpr char kTesujiProgId[] = "TESUJI.TesujiCtrl.2";
constexpr char kTesujiName[] = "Tesuji Control";

namespace TesujiEvents {
using EventSendMsg = platform::Event<ServiceEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
using EventServiceStatus = platform::Event<ServiceEvent::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = platform::Event<ServiceEvent::EventServiceExit, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetSvcData = platform::Event<ServiceEvent::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = platform::Event<ServiceEvent::EventUpdateSvcData, LONG>;
using EventPutSvcData = platform::Event<ServiceEvent::EventPutSvcData, LPARAM, LONG>;
} // namespace TesujiEvents
