// webleaf_interface.h: the browser host control as its hosts see it: the class id and ProgID by which
// the service-window library and the list controls create it (the same in both builds), the
// dispatch ids of _DHtml and the events of _DHtmlEvents. Texts and out-variables cross as addresses.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_HtmlCtrl = platform::GuidLiteral("{30DD7846-0A7F-11D1-A176-006097C1C2BB}");
constexpr char kHtmlProgId[] = "HTML.HtmlCtrl.3";
constexpr char kHtmlName[] = "Html Control";

// _DHtml.
enum : DISPID {
    dispidHtmlMenuItem = HtmlMethod::pMenuItem,
    dispidHtmlRecvMsg = HtmlMethod::RecvMsg,
    dispidHtmlCmdLineMsg = HtmlMethod::CmdLineMsg,
    dispidHtmlIsPrintable = 4,
    dispidHtmlPrint = 5,
    dispidHtmlIsUnDoable = 6,
    dispidHtmlUnDo = 7,
    dispidHtmlIsCutable = 8,
    dispidHtmlCut = 9,
    dispidHtmlIsCopyable = 10,
    dispidHtmlCopy = 11,
    dispidHtmlIsPasteable = 12,
    dispidHtmlPaste = 13,
    dispidHtmlIsSelAllable = 14,
    dispidHtmlSelAll = 15,
    dispidHtmlIsFromFileable = 16,
    dispidHtmlFromFile = 17,
    dispidHtmlGoBack = HtmlMethod::GoBack,
    dispidHtmlGoForward = HtmlMethod::GoForward,
    dispidHtmlStop = HtmlMethod::Stop,
    dispidHtmlGoHome = HtmlMethod::GoHome,
    dispidHtmlNavigate = HtmlMethod::Navigate,
    dispidHtmlGetUrl = HtmlMethod::GetUrl,
    dispidHtmlGetUrlTitle = HtmlMethod::GetUrlTitle,
    dispidHtmlTerminate = HtmlMethod::Terminate,
    dispidHtmlRefresh = HtmlMethod::HtmlRefresh,
    dispidHtmlHtmlPrint = HtmlMethod::HtmlPrint,
    dispidHtmlFontSetting = HtmlMethod::HtmlFontSetting,
    dispidHtmlClose = HtmlMethod::HtmlClose,
    dispidHtmlIsPossibleRefresh = HtmlMethod::IsPossibleHtmlRefresh,
    dispidHtmlIsPossibleFontSetting = HtmlMethod::IsPossibleHtmlFontSetting,
    dispidHtmlIsPossibleClose = HtmlMethod::IsPossibleHtmlClose,
    dispidHtmlDoOption = HtmlMethod::DoOption,
    dispidHtmlSaveAs = HtmlMethod::HtmlSaveAs,
    dispidHtmlAboutBox = DISPID_ABOUTBOX,
};

// The control's window commands (string table 201-204 names them).
constexpr UINT ID_HTML_PRINT = 32769;
constexpr UINT ID_HTML_REFRESH = 32770;
constexpr UINT ID_HTML_FONT = 32771;
constexpr UINT ID_HTML_CLOSE = 32772;
// The browser window's control id.
constexpr UINT kBrowserWindowId = 105;

namespace HtmlEvents {
using platform::Event;
namespace E = ServiceEvent;
using EventSendMsg = Event<E::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = Event<E::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (type, mode, value or int* out)
using EventServiceStatus = Event<E::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = Event<E::EventServiceExit, LPARAM>;
using EventDispPane = Event<E::EventDispPane, LPARAM>;
using EventDoGo = Event<E::EventDoGo, LPARAM>;
using EventWwwMode = Event<E::EventWwwMode, BOOL>;
using EventStopOn = Event<E::EventStopOn, BOOL>;
using EventNotifyUrl = Event<E::EventNotifyUrl, LPARAM>;
using EventProgress = Event<E::EventProgress, LONG, LONG>;
// (char** data, LONG* length, read option)
using EventGetSvcData = Event<E::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = Event<E::EventUpdateSvcData, LONG>;
using EventPutSvcData = Event<E::EventPutSvcData, LPARAM, LONG>;
} // namespace HtmlEvents
