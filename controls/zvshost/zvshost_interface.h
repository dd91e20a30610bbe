// zvshost_interface.h: the presentation-service control ZVSHOST as its host sees it: the class id and
// ProgID by which the service-window library creates it, the dispatch ids of _DZvshost and the events
// of _DZvshostEvents. Texts, nodes and out-variables cross as addresses in the caller's memory.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_ZvshostCtrl = platform::GuidLiteral("{930C0D07-0CA6-11D1-A388-006097D255F0}");
constexpr char kZvshostProgId[] = "ZVSHOST.ZvshostCtrl.3";
constexpr char kZvshostName[] = "Zvshost Control";

// Messages the control takes through RecvMsg.
constexpr LONG kZvsHostEvent = 1030;   // WM_HOSTEVENT
constexpr LONG kZvsHostCommand = 1031; // WM_HOSTCOMMAND
constexpr LONG kZvsCancelDownload = 1048;
constexpr LONG kZvsRecvOther = 1095;
// Bit 31 of wParam: the message came through DMRecvServiceMsg.
constexpr WPARAM kZvsServiceMsgBit = WPARAM{1} << 31;

// System frames and the information frame.
constexpr int kZvsInfoFrame = 100;
constexpr int kZvsChannelFrame = 200;
constexpr int kZvsPagerFrame = 201;
constexpr int kZvsEndLogoFrame = 202;

// The owner slot of the host's counted modal lock held while the engine waits for the host.
constexpr LPARAM kZvsLockSlot = 5;

namespace ZvshostEvents {
using platform::Event;
namespace E = ServiceEvent;
using EventSendMsg = Event<E::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
// (CPalette** receiving the host's palette)
using EventGetFixedPalette = Event<E::EventGetFixedPalette, LPARAM>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = Event<E::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (section, key, default, int* receiving the value)
using EventGetProfileInt = Event<E::EventGetProfileInt, LPARAM, LPARAM, LONG, LPARAM>;
using EventServiceStatus = Event<E::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = Event<E::EventServiceExit, LPARAM>;
using EventDoGo = Event<E::EventDoGo, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetSvcData = Event<E::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = Event<E::EventUpdateSvcData, LONG>;
using EventPutSvcData = Event<E::EventPutSvcData, LPARAM, LONG>;
using EventMenuClick = Event<E::EventMenuClick, LPARAM>;
using EventToBackward = Event<E::EventToBackward>;
using EventToForward = Event<E::EventToForward>;
using EventAddFavorite = Event<E::EventAddFavorite>;
// (BOOL* receiving whether the command is enabled)
using EventOnUpdateToBackward = Event<E::EventOnUpdateToBackward, LPARAM>;
using EventOnUpdateToForward = Event<E::EventOnUpdateToForward, LPARAM>;
using EventOnUpdateAddFavorite = Event<E::EventOnUpdateAddFavorite, LPARAM>;
using EventServiceReady = Event<E::EventServiceReady>;
using EventEndingNoticeProcessed = Event<E::EventEndingNoticeProcessed, LONG>;
} // namespace ZvshostEvents
