// stock_interface.h: the stock control as its host sees it: the class id and ProgID by which the
// service-window library creates it, the dispatch ids of _DStock and the events of _DStockEvents
// that it fires. Texts and out-variables cross as addresses in the caller's memory.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_StockCtrl = platform::GuidLiteral("{3A557ABC-1A45-11D1-A2AF-006097CF037F}");
constexpr char kStockProgId[] = "STOCK.StockCtrl.3";
constexpr char kStockName[] = "Stock Control";

namespace StockEvents {
using platform::Event;
namespace E = ServiceEvent;
using EventSendMsg = Event<E::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = Event<E::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (section, key, default, int* receiving the value)
using EventGetProfileInt = Event<E::EventGetProfileInt, LPARAM, LPARAM, LONG, LPARAM>;
using EventWriteProfileInt = Event<E::EventWriteProfileInt, LPARAM, LPARAM, LONG>;
using EventServiceExit = Event<E::EventServiceExit, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetSvcData = Event<E::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = Event<E::EventUpdateSvcData, LONG>;
using EventPutSvcData = Event<E::EventPutSvcData, LPARAM, LONG>;
} // namespace StockEvents
