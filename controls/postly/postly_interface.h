// postly_interface.h: the mail control as its host sees it: the class id and ProgID by which the
// service-window library creates it, the dispatch ids of _DPostly and the events of
// _DPostlyEvents. Texts and out-variables cross as addresses in the caller's memory.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

#include <string>

constexpr CLSID CLSID_PostlyCtrl = platform::GuidLiteral("{F38C51A8-F477-11D1-875E-006097C1C2BB}");
constexpr char kPostlyProgId[] = "POSTLY.PostlyCtrl.3";
constexpr char kPostlyName[] = "Postly Control";

// _DPostly: the list controls' 1 to 18 and Terminate.
enum : DISPID {
    dispidPostlyRecvMsg = ListMethod::RecvMsg,
    dispidPostlyCmdLineMsg = ListMethod::CmdLineMsg,
    dispidPostlyMenuItem = ListMethod::pMenuItem,
    dispidPostlyIsPrintable = 4,
    dispidPostlyPrint = 5,
    dispidPostlyIsUnDoable = 6,
    dispidPostlyUnDo = 7,
    dispidPostlyIsCutable = 8,
    dispidPostlyCut = 9,
    dispidPostlyIsCopyable = 10,
    dispidPostlyCopy = 11,
    dispidPostlyIsPasteable = 12,
    dispidPostlyPaste = 13,
    dispidPostlyIsSelAllable = 14,
    dispidPostlySelAll = 15,
    dispidPostlyIsFromFileable = 16,
    dispidPostlyFromFile = 17,
    dispidPostlyPanic = ListMethod::Panic,
    dispidPostlyTerminate = ListMethod::Terminate,
};

namespace PostlyEvents {
using platform::Event;
namespace E = ServiceEvent;
using EventSendMsg = Event<E::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
using EventGetFixedPalette = Event<E::EventGetFixedPalette, LPARAM>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = Event<E::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (section, key, default, int* receiving the value)
using EventGetProfileInt = Event<E::EventGetProfileInt, LPARAM, LPARAM, LONG, LPARAM>;
using EventWriteProfileString = Event<E::EventWriteProfileString, LPARAM, LPARAM, LPARAM>;
using EventWriteProfileInt = Event<E::EventWriteProfileInt, LPARAM, LPARAM, LONG>;
using EventServiceStatus = Event<E::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = Event<E::EventServiceExit, LPARAM>;
using EventDispPane = Event<E::EventDispPane, LPARAM>;
using FireEventDoGo = Event<E::EventDoGo, LPARAM>;
using FireEventSetBagItemInsertionFlag = Event<E::EventSetBagItemInsertionFlag, LONG>;
using EventNotifyUrl = Event<E::EventNotifyUrl, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetSvcData = Event<E::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = Event<E::EventUpdateSvcData, LONG>;
using EventPutSvcData = Event<E::EventPutSvcData, LPARAM, LONG>;
using EventToBackward = Event<E::EventToBackward>;
using EventToForward = Event<E::EventToForward>;
using EventAddFavorite = Event<E::EventAddFavorite>;
// (BOOL* out)
using EventOnUpdateToBackward = Event<E::EventOnUpdateToBackward, LPARAM>;
using EventOnUpdateToForward = Event<E::EventOnUpdateToForward, LPARAM>;
using EventOnUpdateAddFavorite = Event<E::EventOnUpdateAddFavorite, LPARAM>;
using EventDoProfile = Event<E::EventDoProfile, std::u16string>;
using EventDoMemo = Event<E::EventDoMemo, std::u16string>;
using EventDoOneToOneTalk = Event<E::EventDoOneToOneTalk, std::u16string>;
// (std::string* receiving the member's ID)
using EventGetCurUserID = Event<E::EventGetCurUserID, LPARAM>;
} // namespace PostlyEvents
