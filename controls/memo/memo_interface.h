// memo_interface.h: the memo and buddy control MEMO as its host sees it: class id and ProgID, the
// events of _DMemoEvents (numbered 1-12, apart from the other service controls), the send kinds of
// its requests and the commands of WM_MEMOCOMMAND. Texts and out-variables cross events as
// addresses in the caller's memory.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_MemoCtrl = platform::GuidLiteral("{7A715EA6-9101-11D1-B0F2-0060083C7581}");
constexpr char kMemoProgId[] = "MEMO.MemoCtrl.2";
constexpr char kMemoName[] = "Memo Control";

namespace MemoEvents {
using EventSendMsg = platform::Event<MemoEvent::EventSendMsg, short, LONG, WPARAM, LPARAM, short>;
using EventPutSvcData = platform::Event<MemoEvent::EventPutSvcData, LPARAM, LONG>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString =
    platform::Event<MemoEvent::EventGetProfileString, LPARAM, LPARAM, LPARAM, LPARAM>;
using EventGetCurUserID = platform::Event<MemoEvent::EventGetCurUserID, LPARAM>;
// (char** data, LONG* length, read option) and the release of what was read.
using EventGetBuddyData = platform::Event<MemoEvent::EventGetBuddyData, LPARAM, LPARAM, short>;
using EventUpdateBuddyData = platform::Event<MemoEvent::EventUpdateBuddyData, LONG>;
using EventGetMemoData = platform::Event<MemoEvent::EventGetMemoData, LPARAM, LPARAM, short>;
using EventUpdateMemoData = platform::Event<MemoEvent::EventUpdateMemoData, LONG>;
using EventGetTalkData = platform::Event<MemoEvent::EventGetTalkData, LPARAM, LPARAM, short>;
using EventUpdateTalkData = platform::Event<MemoEvent::EventUpdateTalkData, LONG>;
using EventEnableMainFrame = platform::Event<MemoEvent::EventEnableMainFrame, LONG>;
} // namespace MemoEvents

// Send kinds of CMemoCtrl::SendHostText.
constexpr int SEND_MEMO = 0;  // letter 'l'
constexpr int SEND_BUDDY = 1; // letter 'U'
constexpr int SEND_TALK = 2;  // letter 'U'

// wParam of WM_MEMOCOMMAND.
constexpr WPARAM MEMOCMD_SHOW = 0x8000;
constexpr WPARAM MEMOCMD_HIDE = 0x8001;
constexpr WPARAM MEMOCMD_SETUSER = 0x8002;
