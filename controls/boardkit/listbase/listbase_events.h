// listbase_events.h: the events every list control raises into the main client, with their
// dispatch ids and argument types. Texts and out-variables cross as addresses in the caller's memory.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

#include <string>

namespace ListEvents {
using platform::Event;
using EventSendMsg = Event<ServiceEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
using EventGetFixedPalette = Event<ServiceEvent::EventGetFixedPalette, LPARAM>;
// (section, key, default, std::string* out)
using EventGetProfileString = Event<ServiceEvent::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (section, key, default, int* out)
using EventGetProfileInt = Event<ServiceEvent::EventGetProfileInt, LPARAM, LPARAM, LONG, LPARAM>;
using EventWriteProfileString = Event<ServiceEvent::EventWriteProfileString, LPARAM, LPARAM, LPARAM>;
using EventWriteProfileInt = Event<ServiceEvent::EventWriteProfileInt, LPARAM, LPARAM, LONG>;
using EventServiceStatus = Event<ServiceEvent::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = Event<ServiceEvent::EventServiceExit, LPARAM>;
using EventDispPane = Event<ServiceEvent::EventDispPane, LPARAM>;
using FireEventDoGo = Event<ServiceEvent::EventDoGo, LPARAM>;
using FireEventSetBagItemInsertionFlag = Event<ServiceEvent::EventSetBagItemInsertionFlag, LONG>;
using EventWwwMode = Event<ServiceEvent::EventWwwMode, LONG>;
using EventStopOn = Event<ServiceEvent::EventStopOn, LONG>;
using EventNotifyUrl = Event<ServiceEvent::EventNotifyUrl, LPARAM>;
using EventProgress = Event<ServiceEvent::EventProgress, LONG, LONG>;
// (char** data, LONG* length, read option)
using EventGetSvcData = Event<ServiceEvent::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = Event<ServiceEvent::EventUpdateSvcData, LONG>;
using EventPutSvcData = Event<ServiceEvent::EventPutSvcData, LPARAM, LONG>;
using EventToBackward = Event<ServiceEvent::EventToBackward>;
using EventToForward = Event<ServiceEvent::EventToForward>;
using EventAddFavorite = Event<ServiceEvent::EventAddFavorite>;
// (BOOL* out)
using EventOnUpdateToBackward = Event<ServiceEvent::EventOnUpdateToBackward, LPARAM>;
using EventOnUpdateToForward = Event<ServiceEvent::EventOnUpdateToForward, LPARAM>;
using EventOnUpdateAddFavorite = Event<ServiceEvent::EventOnUpdateAddFavorite, LPARAM>;
// The member's ID as an automation string.
using EventDoProfile = Event<ServiceEvent::EventDoProfile, std::u16string>;
using EventDoMemo = Event<ServiceEvent::EventDoMemo, std::u16string>;
using EventDoOneToOneTalk = Event<ServiceEvent::EventDoOneToOneTalk, std::u16string>;
} // namespace ListEvents
