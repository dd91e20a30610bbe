// chat_interface.h: the chat control CHAT as its host sees it: class id and ProgID, the dispatch
// ids of _DChat, the events of _DChatEvents that it fires, and the ids of its child windows and
// commands. Texts and out-variables cross events as addresses in the caller's memory.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

#include <string>

constexpr CLSID CLSID_ChatCtrl = platform::GuidLiteral("{91913847-BD93-11D0-B5E3-444553540000}");
constexpr char kChatProgId[] = "CHAT.ChatCtrl.3";
constexpr char kChatName[] = "Chat Control";
// The module's name: its file is CHAT.OCX and its own profile lives under it.
constexpr char kChatModuleName[] = "CHAT";

namespace ChatEvents {
using EventSendMsg = platform::Event<ServiceEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString =
    platform::Event<ServiceEvent::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
// (LPARAM* receiving the host's fixed palette, 0 for none)
using EventGetFixedPalette = platform::Event<ServiceEvent::EventGetFixedPalette, LPARAM>;
using EventServiceStatus = platform::Event<ServiceEvent::EventServiceStatus, LONG, LONG, LPARAM>;
using EventServiceExit = platform::Event<ServiceEvent::EventServiceExit, LPARAM>;
// (char** data, LONG* length, read option)
using EventGetSvcData = platform::Event<ServiceEvent::EventGetSvcData, LPARAM, LPARAM, short>;
using EventUpdateSvcData = platform::Event<ServiceEvent::EventUpdateSvcData, LONG>;
using EventPutSvcData = platform::Event<ServiceEvent::EventPutSvcData, LPARAM, LONG>;
using EventDoMemo = platform::Event<ServiceEvent::EventDoMemo, std::u16string>;
} // namespace ChatEvents

// Child windows of the control.
namespace ChatId {
constexpr UINT Session = 501;
constexpr UINT LobbyTitle = 502;
constexpr UINT WaitUserView = 503;
constexpr UINT RoomListView = 504;
constexpr UINT RoomUserView = 505;
constexpr UINT RoomTitle = 506;
constexpr UINT PictureStrip = 507;
constexpr UINT OutputView = 508;
constexpr UINT InputLine = 509;
constexpr UINT RoomData = 512;
constexpr UINT MemberList = 514;
constexpr UINT FindRoomMenu = 521;
constexpr UINT CommandMenu = 522;
constexpr UINT PhraseBar = 2311;
constexpr UINT ToolBar = 33301;
} // namespace ChatId

// The control's own commands (WM_COMMAND) that this part of the control posts.
namespace ChatCommand {
constexpr UINT FirstToolButton = 33302;
constexpr UINT LastToolButton = 33312;
constexpr UINT RoomListButton = 33306;
constexpr UINT NextPageButton = 33307;
constexpr UINT Join = 33333;
constexpr UINT Invite = 33335;
constexpr UINT FindRoom = 33337;
constexpr UINT CloseRoomLists = 33340;
constexpr UINT InfoSearch = 33343;
constexpr UINT WelcomeTimeout = 33431;
} // namespace ChatCommand
