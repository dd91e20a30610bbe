// navigator_interface.h: the navigator control NAVIGATOR as its host sees it: the class id and ProgID
// by which the service-window library creates it, the events of _DNavigatorEvents it raises, and the
// window message its pop-up sends the tree view. The dispatch ids are the contract's
// (NavigatorMethod in libs/panehost/service_contract.h). Texts and out-variables cross as addresses.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_NavigatorCtrl = platform::GuidLiteral("{AF3B6667-E4BA-11D0-8662-0020AFCAE2D8}");
constexpr char kNavigatorProgId[] = "NAVIGATOR.NavigatorCtrl.1";
constexpr char kNavigatorName[] = "Navigator Control";

// The tree view's child id and the name of the message the pop-up's button sends it.
constexpr UINT kNaviTreeId = 300;
constexpr char kNotiOutMessage[] = "WM_NOTI_OUT";

namespace NaviEvents {
using EventSendMsg = platform::Event<ServiceEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString =
    platform::Event<ServiceEvent::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (type, mode, value or int* receiving the answer)
using EventServiceStatus = platform::Event<ServiceEvent::EventServiceStatus, LONG, LONG, LPARAM>;
// (page, BOOL* receiving whether it was sent)
using EventDoSendMoveIfDiff = platform::Event<ServiceEvent::EventDoSendMoveIfDiff, LPARAM, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetMenuData = platform::Event<ServiceEvent::EventGetMenuData, LPARAM, LPARAM, short>;
using EventUpdateMenuData = platform::Event<ServiceEvent::EventUpdateMenuData, LONG>;
using EventSetExeMenuItem = platform::Event<ServiceEvent::EventSetExeMenuItem, LPARAM>;
// (type, text or 0, node)
using EventCreateService = platform::Event<ServiceEvent::EventCreateService, LONG, LPARAM, LPARAM>;
using EventSetWaitingLock = platform::Event<ServiceEvent::EventSetWaitingLock, LONG>;
using EventNotifyAdvs = platform::Event<ServiceEvent::EventNotifyAdvs, LPARAM>;
using EventNotifyCategory = platform::Event<ServiceEvent::EventNotifyCategory, LPARAM>;
// (text, length with its terminating zero)
using EventPutSvcData = platform::Event<ServiceEvent::EventPutSvcData, LPARAM, LONG>;
} // namespace NaviEvents
