// reriv_interface.h: the Go control RERIV as its hosts see it: class id and ProgID, the events of
// _DRerivEvents that it fires, and the ids of its windows and of the lobby's commands. Texts and
// out-variables cross events as addresses in the caller's memory (pointer-sized integers).
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

#include <string>

constexpr CLSID CLSID_VozedAtrl = platform::GuidLiteral("{8D53BD07-D389-11D0-8B78-444553540000}");
constexpr char kRerivProgId[] = "RERIV.VozedAtrl.3";
constexpr char kRerivName[] = "Reriv Control";
// The module's name: its file is RERIV.OCX and its own profile lives under it.
constexpr char kRerivModuleName[] = "reriv";

namespace RerivEvents {
using EventSendMsg = platform::Event<ServiceEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString =
    platform::Event<ServiceEvent::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
using EventServiceStatus = platform::Event<ServiceEvent::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = platform::Event<ServiceEvent::EventServiceExit, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetSvcData = platform::Event<ServiceEvent::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = platform::Event<ServiceEvent::EventUpdateSvcData, LONG>;
using EventPutSvcData = platform::Event<ServiceEvent::EventPutSvcData, LPARAM, LONG>;
using EventDoMemo = platform::Event<ServiceEvent::EventDoMemo, std::u16string>;
// (section, key, default, int* receiving the value)
using EventGetProfileInt = platform::Event<ServiceEvent::EventGetProfileInt, LPARAM, LPARAM, LONG, LPARAM>;
// The game room's raw terminal bytes: (char** data, LONG* length, read option), then the count used.
using EventGetTermSvcData = platform::Event<ServiceEvent::EventGetTermSvcData, LPARAM, LPARAM, short>;
using EventUpdateTermSvcData = platform::Event<ServiceEvent::EventUpdateTermSvcData, LONG>;
} // namespace RerivEvents

namespace RerivId {
constexpr UINT WaitRoom = 506;
constexpr UINT Session = 551;
} // namespace RerivId

// The commands (WM_COMMAND) the lobby window handles.
namespace LobbyCommand {
// The tool bar's buttons 33342 .. 33353, passed on to the tool bar.
constexpr UINT FirstToolbarButton = 33342;
constexpr UINT NextList = 33348;
constexpr UINT LastToolbarButton = 33353;
constexpr UINT RecordRequest = 33371;
constexpr UINT CloseRecordBrowse = 33372;
constexpr UINT GameRequest = 33373;
constexpr UINT CloseGameRequest = 33374;
constexpr UINT Join = 33375;
constexpr UINT CloseJoin = 33376;
constexpr UINT Invite = 33377;
constexpr UINT CloseInvite = 33378;
constexpr UINT Find = 33379;
constexpr UINT CloseFindRoom = 33380;
constexpr UINT RoomList = 33381;
constexpr UINT CloseRoomLists = 33382;
constexpr UINT CommandMenu = 33383;
constexpr UINT CloseCommandMenu = 33384;
constexpr UINT Search = 33385;
constexpr UINT CloseSearchMenu = 33386;
constexpr UINT Settings = 33387;
constexpr UINT CloseSettings = 33388;
constexpr UINT CloseHelp = 33390;
constexpr UINT PictureOrPhrases = 33391;
constexpr UINT ClosePictureOrPhrases = 33392;
constexpr UINT CancelListDialog = 33393;
constexpr UINT CloseListDialog = 33394;
constexpr UINT CloseLookup = 33396;
constexpr UINT CancelRecordList = 33399;
constexpr UINT CloseRecordList = 33400;
constexpr UINT WelcomeTimeout = 33403;
constexpr UINT ApplyConfig = 33404;
constexpr UINT CloseRoomNotice = 33405;
constexpr UINT CloseNoticeBoard = 33406;
constexpr UINT CloseChatNotice = 33407;
constexpr UINT CloseShortNotice = 33408;
constexpr UINT InputOk = 33409;
constexpr UINT InputCancel = 33410;
constexpr UINT AnswerGameRequest = 33411;
constexpr UINT CancelOwnRequest = 33412;
constexpr UINT CloseLookups = 33413;
} // namespace LobbyCommand
