// service_contract.h: the automation contract between the main client, the service-window library
// and every hosted control: the control ids the host creates controls with, the method ids of each
// control family, the event ids with the set the host's sinks accept for each control id, the
// window messages that pass between them, the ring selectors and get options of the data path, and
// the pointer-sized integer in which an address crosses a call. Nothing here depends on client code.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>

using DISPID = LONG;

// An address (a text, a menu node, an out-variable) as it crosses a method or event.
using ContractPtr = std::intptr_t;
static_assert(sizeof(ContractPtr) == sizeof(void*), "an address must cross the contract whole");
static_assert(sizeof(ContractPtr) == sizeof(LPARAM), "LPARAM carries the contract's addresses");

// Control ids: the host creates each control as a child with its id and receives its events by it.
constexpr UINT kServiceControlId = 32914;   // the current service window's control
constexpr UINT kMemoControlId = 32911;      // memo and buddy control
constexpr UINT kNavigatorControlId = 32933; // navigator (child of the navigator bar)
constexpr UINT kDriverControlId = 32930;    // communication driver (hidden child of the view)
constexpr UINT kAdvertControlId = 32934;    // advertisement control (advertisement bar)
constexpr UINT kViewerControlId = 32913;    // viewer control

// Method ids, by control family. pMenuItem is a property; the rest are methods.
namespace ListMethod { // list controls and the mail control
constexpr DISPID RecvMsg = 1;
constexpr DISPID CmdLineMsg = 2;
constexpr DISPID pMenuItem = 3;
constexpr DISPID EditVerbs = 4; // IsPrintable .. FromFile on 4-17, in their order
constexpr DISPID Panic = 18;
constexpr DISPID Terminate = 19; // mail only
} // namespace ListMethod

namespace ChatMethod { // chat and Go controls
constexpr DISPID pMenuItem = 1;
constexpr DISPID RecvMsg = 2;
constexpr DISPID CmdLineMsg = 3;
constexpr DISPID NotifyTTS = 4;
constexpr DISPID IsCopyable = 5;
constexpr DISPID Copy = 6;
constexpr DISPID IsPasteable = 7;
constexpr DISPID Paste = 8;
constexpr DISPID IsExitPossible = 9;
constexpr DISPID ProcessPendingExit = 10;
constexpr DISPID Terminate = 11;
} // namespace ChatMethod

namespace StockMethod {
constexpr DISPID pMenuItem = 1;
constexpr DISPID RecvMsg = 2;
constexpr DISPID CmdLineMsg = 3;
constexpr DISPID IsPrintable = 4;
constexpr DISPID Print = 5;
constexpr DISPID IsExitPossible = 6;
constexpr DISPID ProcessPendingExit = 7;
constexpr DISPID Terminate = 8;
} // namespace StockMethod

namespace TermMethod {
constexpr DISPID pMenuItem = 1;
constexpr DISPID RecvMsg = 2;
constexpr DISPID CmdLineMsg = 3;
constexpr DISPID IsCopyable = 4;
constexpr DISPID IsPasteable = 5;
constexpr DISPID IsSelAllable = 6;
constexpr DISPID Copy = 7;
constexpr DISPID Paste = 8;
constexpr DISPID SelAll = 9;
constexpr DISPID IsFromFileable = 10;
constexpr DISPID FromFile = 11;
constexpr DISPID Terminate = 12;
constexpr DISPID IsPrintable = 13;
constexpr DISPID Print = 14;
} // namespace TermMethod

namespace TesujiMethod {
constexpr DISPID pMenuItem = 1;
constexpr DISPID CmdLineMsg = 2;
constexpr DISPID IsExitPossible = 3;
constexpr DISPID ProcessPedingExit = 4; // not called
constexpr DISPID RecvMsg = 5;
constexpr DISPID Terminate = 6;
} // namespace TesujiMethod

namespace HtmlMethod {
constexpr DISPID pMenuItem = 1;
constexpr DISPID RecvMsg = 2;
constexpr DISPID CmdLineMsg = 3;
constexpr DISPID EditVerbs = 4; // as the list controls', 4-17
constexpr DISPID GoBack = 18;
constexpr DISPID GoForward = 19;
constexpr DISPID Stop = 20;
constexpr DISPID GoHome = 21;
constexpr DISPID Navigate = 22;
constexpr DISPID GetUrl = 23;
constexpr DISPID GetUrlTitle = 24;
constexpr DISPID Terminate = 25;
constexpr DISPID HtmlRefresh = 26;
constexpr DISPID HtmlPrint = 27; // not called
constexpr DISPID HtmlFontSetting = 28;
constexpr DISPID HtmlClose = 29;
constexpr DISPID IsPossibleHtmlRefresh = 30;
constexpr DISPID IsPossibleHtmlFontSetting = 31;
constexpr DISPID IsPossibleHtmlClose = 32;
constexpr DISPID DoOption = 33;
constexpr DISPID HtmlSaveAs = 34;
} // namespace HtmlMethod

namespace ZvshostMethod {
constexpr DISPID pMenuItem = 1;
constexpr DISPID RecvMsg = 2;
constexpr DISPID CmdLineMsg = 3;
constexpr DISPID DMShowZVS = 4;
constexpr DISPID DMTransCancel = 5;
constexpr DISPID DMIsShownZVS = 6;
constexpr DISPID DMIsOpenableZVS = 7;
constexpr DISPID DMOpenZVS = 8;
constexpr DISPID DMRecvServiceMsg = 9;
} // namespace ZvshostMethod

namespace MemoMethod {
constexpr DISPID RecvMsg = 1;
constexpr DISPID NotifyTTS = 2;
constexpr DISPID IsCopyable = 3;
constexpr DISPID Copy = 4;
constexpr DISPID IsPasteable = 5;
constexpr DISPID Paste = 6;
constexpr DISPID SetUserID = 7;
constexpr DISPID IsMemoVisible = 8;
constexpr DISPID IsBuddyVisible = 9;
constexpr DISPID IsTalkVisible = 10;
constexpr DISPID ShowMemo = 11;
constexpr DISPID ShowBuddy = 12;
constexpr DISPID ShowTalk = 13;
constexpr DISPID MemoEnable = 14;
constexpr DISPID BuddyEnable = 15;
constexpr DISPID ShowOption = 16;
constexpr DISPID IsOptionVisible = 17;
constexpr DISPID DuringTransferFile = 18;
} // namespace MemoMethod

namespace NavigatorMethod {
constexpr DISPID RecvMsg = 1;
constexpr DISPID MenuDoAction = 2;
constexpr DISPID GetTopMenu = 3;
constexpr DISPID SetActiveMenuItem = 4;
constexpr DISPID HaltGoProcess = 5;
constexpr DISPID UpdateNavi = 6;
} // namespace NavigatorMethod

namespace DriverMethod {
constexpr DISPID GetRingBuffPointer = 1;
constexpr DISPID GetRingBuffData = 2;
constexpr DISPID PutRingBuffData = 3;
constexpr DISPID UpdateRingBuffData = 4;
constexpr DISPID GetRingBuffDataWithCount = 5;
constexpr DISPID RecvMsg = 6;
constexpr DISPID CmdLineMsg = 7;
} // namespace DriverMethod

constexpr DISPID DISPID_ABOUTBOX = -552;

// Events, control to host, by the ids of the service controls.
namespace ServiceEvent {
constexpr DISPID EventSendMsg = 1;
constexpr DISPID EventGetFixedPalette = 2;
constexpr DISPID EventGetProfileString = 3;
constexpr DISPID EventGetProfileInt = 4;
constexpr DISPID EventWriteProfileString = 5;
constexpr DISPID EventWriteProfileInt = 6;
constexpr DISPID EventServiceStatus = 7;
constexpr DISPID EventServiceExit = 8;
constexpr DISPID EventDispPane = 9;
constexpr DISPID EventDoSendMoveIfDiff = 10;
constexpr DISPID EventDoGo = 11;
constexpr DISPID EventPutSvcData2 = 12; // the service window's second id of 602
constexpr DISPID EventSetBagItemInsertionFlag = 13;
constexpr DISPID EventWwwMode = 14;
constexpr DISPID EventStopOn = 15;
constexpr DISPID EventNotifyUrl = 16;
constexpr DISPID EventSetAnchor = 17;
constexpr DISPID EventGetTermSvcData = 200;
constexpr DISPID EventUpdateTermSvcData = 201;
constexpr DISPID EventPutTermSvcData = 202;
constexpr DISPID EventGetTermSvcDataWithCount = 203;
constexpr DISPID EventInvokeConnection = 204;
constexpr DISPID EventGetAdvertiseData = 300;
constexpr DISPID EventUpdateAdvertiseData = 301;
constexpr DISPID EventGetMenuData = 400; // the navigator's events run 400-408
constexpr DISPID EventUpdateMenuData = 401;
constexpr DISPID EventSetExeMenuItem = 402;
constexpr DISPID EventCreateService = 403;
constexpr DISPID EventSetWaitingLock = 404;
constexpr DISPID EventGetWaitingLock = 405;
constexpr DISPID EventSetInvokeExeName = 406;
constexpr DISPID EventNotifyAdvs = 407;
constexpr DISPID EventNotifyCategory = 408;
constexpr DISPID EventProgress = 500;
constexpr DISPID EventGetSvcData = 600;
constexpr DISPID EventUpdateSvcData = 601;
constexpr DISPID EventPutSvcData = 602;
constexpr DISPID EventGetCCB = 603;
constexpr DISPID EventMenuClick = 604;
constexpr DISPID EventToBackward = 606;
constexpr DISPID EventToForward = 607;
constexpr DISPID EventAddFavorite = 608;
constexpr DISPID EventOnUpdateToBackward = 609;
constexpr DISPID EventOnUpdateToForward = 610;
constexpr DISPID EventOnUpdateAddFavorite = 611;
constexpr DISPID EventDoProfile = 612;
constexpr DISPID EventDoMemo = 613;
constexpr DISPID EventDoOneToOneTalk = 614;
constexpr DISPID EventGetCurUserID = 615;
constexpr DISPID EventServiceReady = 616;
constexpr DISPID EventEndingNoticeProcessed = 617;
// The advertisement control's own use of 617 and 618.
constexpr DISPID EventAdImageStart = 617;
constexpr DISPID EventAdImageEnd = 618;
} // namespace ServiceEvent

// The memo and buddy control numbers its events apart.
namespace MemoEvent {
constexpr DISPID EventSendMsg = 1;
constexpr DISPID EventPutSvcData = 2;
constexpr DISPID EventGetProfileString = 3;
constexpr DISPID EventWriteProfileString = 4;
constexpr DISPID EventGetCurUserID = 5;
constexpr DISPID EventGetBuddyData = 6;
constexpr DISPID EventUpdateBuddyData = 7;
constexpr DISPID EventGetMemoData = 8;
constexpr DISPID EventUpdateMemoData = 9;
constexpr DISPID EventGetTalkData = 10;
constexpr DISPID EventUpdateTalkData = 11;
constexpr DISPID EventEnableMainFrame = 12;
} // namespace MemoEvent

// The driver raises 1-8 as the service controls, then its own 9-13.
namespace DriverEvent {
constexpr DISPID EventProgress = 9;
constexpr DISPID EventDisplayPort = 10;
constexpr DISPID EventPowerOff = 11;
constexpr DISPID EventConnectionPanic = 12;
constexpr DISPID EventFileTransferState = 13;
} // namespace DriverEvent

// Whether the host's sinks accept event `id` from the control with `controlId`; everything else a
// control raises is ignored.
constexpr bool SinkAccepts(UINT controlId, DISPID id) {
    const auto in = [id](DISPID first, DISPID last) { return id >= first && id <= last; };
    switch (controlId) {
    case kServiceControlId:
        return in(1, 17) || in(200, 204) || id == 500 || in(600, 604) || in(606, 617);
    case kNavigatorControlId:
        return id == 1 || id == 3 || id == 5 || id == 7 || id == 10 || in(400, 408) || id == 602;
    case kMemoControlId:
        return in(1, 12);
    case kAdvertControlId:
        return in(1, 3) || id == 7 || id == 9 || id == 11 || in(300, 301) || in(600, 602) || in(617, 618);
    case kViewerControlId:
        return in(1, 3);
    case kDriverControlId:
        return in(1, 13);
    default:
        return false;
    }
}

// Window messages between the main client and the controls (ordinary, not registered).
constexpr UINT WM_TERMDATA = 1027;          // driver to the service window: terminal bytes in ring 4
constexpr UINT WM_HOSTEVENT = 1030;         // data for letter wParam waits; lParam (length << 16) | sub-code
constexpr UINT WM_HOSTCOMMAND = 1031;       // to the driver: send one record of ring 2 with letter wParam
constexpr UINT WM_TERMINALMODE = 1038;      // driver to the frame
constexpr UINT WM_LINEWRITE = 1042;         // to the driver: wParam bytes at lParam, raw to the line
constexpr UINT WM_CONNECTPHASE = 1045;      // driver to the frame
constexpr UINT WM_CANCELDOWNLOAD = 1048;    // to the driver: cancel the transfer in progress
constexpr UINT WM_MEMOCOMMAND = 1092;       // to the memo control: 0x8000 show, 0x8001 hide, 0x8002 text
constexpr UINT WM_ADSVCDATA = 1094;         // to the advertisement control while a picture loads
constexpr UINT WM_CLEARTEMPFLAG = 1099;     // to the driver when every modal lock is released at once
constexpr UINT WM_PPPSWITCH = 1100;         // to and from the driver: dial-up switching
constexpr UINT WM_VIEWEROPEN = 1103;        // to the frame: open the viewer on the heap path in wParam
constexpr UINT WM_ENABLEFRAME = 1106;       // to the frame: wParam nonzero enables the bars
constexpr UINT WM_ONETOONETALK = 1107;      // to the frame: show the memo control's talk window
constexpr UINT WM_SENDERIDLE = 1109;        // to the driver and the current service window
constexpr UINT WM_SHOWTRANSFERDLG = 1110;   // to the driver before a download
constexpr UINT WM_FILEDLGCLOSED = 1112;     // viewer to the frame when its file dialog closes
constexpr UINT WM_SVCREFRESH = 1113;        // the frame's pass-on of 1112 to the current service
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363; // the frame's idle pass, to every control it hosts

// Ring selectors of the driver's GetRingBuffPointer (the type bits of the data path).
constexpr LONG RING_SVCDATA = 1;
constexpr LONG RING_HOSTCMD = 2;
constexpr LONG RING_TERMDATA = 4;
constexpr LONG RING_LINEOUT = 8;
constexpr LONG RING_MENUDATA = 16;
constexpr LONG RING_ADVDATA = 32;
constexpr LONG RING_CCB = 64; // not a ring: the connection block
constexpr LONG RING_MEMODATA = 128;
constexpr LONG RING_BUDDYDATA = 256;
constexpr LONG RING_TALKDATA = 512;

// Get options of the get events; any other value reads as GET_RECORD_OR_ALL.
constexpr LONG GET_RECORD_OR_ALL = 0; // through the first NUL if there is one, else everything
constexpr LONG GET_ALL = 1;           // everything pending
constexpr LONG GET_RECORD = 2;        // through the first NUL, or nothing
constexpr LONG GET_LINE = 3;          // through the first CR or LF, or nothing
