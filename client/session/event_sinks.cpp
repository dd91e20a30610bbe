// event_sinks.cpp: the sink tables of the view and the control host bars, and their forwarders to
// the service manager. Texts and out-variables arrive as addresses in the caller's memory.
#include "client/session/event_sinks.h"

#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/winapp.h"
#include "libs/panehost/service_contract.h"
#include "platform/com/dispatch_map.h"
#include "platform/text/cp949.h"

namespace {

constexpr UINT kMemo = kMemoControlId;
constexpr UINT kViewer = kViewerControlId;
constexpr UINT kService = kServiceControlId;
constexpr UINT kDriver = kDriverControlId;
constexpr UINT kNavigator = kNavigatorControlId;
constexpr UINT kAdvertise = kAdvertControlId;

// These ring numbers serve as template arguments below. The number is thereby fixed when the table
// is written, and an event cannot name a ring of its own.
constexpr LONG kRingService = RING_SVCDATA;
constexpr LONG kRingTerminal = RING_TERMDATA;
constexpr LONG kRingMenu = RING_MENUDATA;
constexpr LONG kRingAdvertise = RING_ADVDATA;
constexpr LONG kRingMemo = RING_MEMODATA;
constexpr LONG kRingBuddy = RING_BUDDYDATA;
constexpr LONG kRingTalk = RING_TALKDATA;

// Reinterprets the address without copying, so the text must stay valid for the whole call. An
// address of 0 becomes a null pointer; forwarders that need an empty text instead test for it
// first.
const char* Text(LPARAM address) {
    return reinterpret_cast<const char*>(address);
}

// As with Text, 0 becomes a null item and is passed on as such.
CMenuItem* Item(LPARAM address) {
    return reinterpret_cast<CMenuItem*>(address);
}

// The automation string of the member events, as CP949.
std::string Cp949(const std::u16string& text) {
    return platform::ToCp949(QString::fromStdU16String(text));
}

// T must match the caller's variable exactly, because the address carries no type. Store<BOOL>
// writes four bytes, and Store<std::string> assigns to a string object that must already exist
// there. An address of 0 is skipped.
template <typename T> void Store(LPARAM address, T value) {
    if (address != 0) {
        *reinterpret_cast<T*>(address) = value;
    }
}

// Null when there is no application, no main window, or a main window that is not a CMainFrame;
// the callers test for that one result.
CMainFrame* Frame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
}

// The forwarders. Without a service manager an event has no effect.
class CSessionSink {
public:
    // Hands all five values on unchanged; CServiceManager::SendMsg does the routing by target.
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->SendMsg(target, msg, wParam, lParam, send);
        }
    }
    void GetFixedPalette(LPARAM palette) {
        CMainFrame* frame = Frame();
        // Stores a pointer, not a copy of the palette. Without a frame it stores null, so the
        // caller's variable is still written.
        Store<CPalette*>(palette, frame ? frame->GetPalette() : nullptr);
    }
    void GetProfileString(LPARAM section, LPARAM key, LPARAM defaultValue, LPARAM value) {
        // Without a manager the caller's string keeps its old content; the default is not copied
        // into it.
        if (CServiceManager* manager = g_pServiceManager) {
            Store<std::string>(value,
                               manager->GetProfileString(Text(section), Text(key), Text(defaultValue)));
        }
    }
    // The answer goes out twice, as the result and through value, so a caller may pass 0 for the
    // address. Without a manager both are the default.
    int GetProfileInt(LPARAM section, LPARAM key, LONG defaultValue, LPARAM value) {
        CServiceManager* manager = g_pServiceManager;
        const int result =
            manager ? manager->GetProfileInt(Text(section), Text(key), defaultValue) : defaultValue;
        Store<int>(value, result);
        return result;
    }
    void WriteProfileString(LPARAM section, LPARAM key, LPARAM value) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->WriteProfileString(Text(section), Text(key), Text(value));
        }
    }
    void WriteProfileInt(LPARAM section, LPARAM key, LONG value) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->WriteProfileInt(Text(section), Text(key), value);
        }
    }
    LONG ServiceStatus(LONG type, LONG mode, LPARAM value) {
        CServiceManager* manager = g_pServiceManager;
        // The 0 given without a manager is also what the status table returns for a request it
        // refuses.
        return manager ? manager->ServiceStatus(type, mode, value) : 0;
    }
    void DispPane(LPARAM text) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->DispPane(Text(text));
        }
    }
    void Progress(LONG total, LONG current) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->ShowProgress(total, current);
        }
    }
    void DisplayPort(LPARAM text) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->DisplayPort(Text(text));
        }
    }
    void PowerOff() {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->RequestPowerOff();
        }
    }
    // The command is posted to the frame, not run here, so the event returns to the control before
    // the frame handles it.
    void InvokeConnection() { PostCommand(ID_CONNECT); }
    void EnableMainFrame(LONG enable) {
        if (CMainFrame* frame = Frame()) {
            // Any nonzero number enables. Qt disables the child widgets along with a disabled
            // frame.
            frame->setEnabled(enable != 0);
        }
    }
    // Posted like ID_CONNECT: the move itself happens later, when the frame takes the command from
    // its queue.
    void ToBackward() { PostCommand(ID_GO_BACK); }
    void ToForward() { PostCommand(ID_GO_FORWARD); }
    void AddFavorite() { PostCommand(ID_FAVORITE_ADD); }
    // The number is kept as it came, with no reduction to 0 or 1.
    void SetBagItemInsertionFlag(LONG flag) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bBagItemInsertion = flag;
        }
    }
    void StopOn(LONG on) {
        if (CServiceManager* manager = g_pServiceManager) {
            // Keeps the low byte alone: 1 stays 1, 0x101 becomes 1 and 0x100 becomes 0.
            manager->m_bStopOn = on & 0xFF;
        }
    }
    void SetAnchor(LPARAM goName) {
        if (CServiceManager* manager = g_pServiceManager) {
            // An address of 0 clears the anchor. The test is needed because Text(0) is a null
            // pointer and not an empty text.
            manager->m_strAnchor = goName ? Text(goName) : "";
        }
    }
    void SetWaitingLock(LONG value) {
        if (CServiceManager* manager = g_pServiceManager) {
            // Overwrites the value and does not count, so two sets need just one reset.
            manager->m_nWaitingLock = value;
        }
    }
    // Answers through the result and the variable alike; both are 0 without a manager, which looks
    // the same as no lock.
    LONG GetWaitingLock(LPARAM value) {
        CServiceManager* manager = g_pServiceManager;
        const LONG lock = manager ? manager->m_nWaitingLock : 0;
        // Written as an int, so the variable at value must be one.
        Store<int>(value, lock);
        return lock;
    }
    void SetInvokeExeName(LPARAM name) {
        if (CServiceManager* manager = g_pServiceManager) {
            // As for the anchor, an address of 0 means an empty name.
            manager->m_strInvokeExeName = name ? Text(name) : "";
        }
    }
    void ServiceExit(LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
            // The item may be null here; the manager receives the pointer as the control sent it.
            manager->ServiceExit(Item(item));
        }
    }
    void ServiceReady() {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->OnServiceReady();
        }
    }
    void EndingNoticeProcessed(LONG ok) {
        if (CServiceManager* manager = g_pServiceManager) {
            // The number is reduced to a truth value: 0 means no, anything else yes.
            manager->EndingNoticeProcessed(ok != 0);
        }
    }
    void DoSendMoveIfDiff(LPARAM text, LPARAM result) {
        CServiceManager* manager = g_pServiceManager;
        // result is written even without a manager, as FALSE, so the caller never reads a stale
        // answer. A null text is sent on as an empty one.
        Store<BOOL>(result, manager ? manager->SendMoveCommand(text ? Text(text) : "") : FALSE);
    }
    void DoGo(LPARAM name) {
        if (CServiceManager* manager = g_pServiceManager) {
            // Passed on without a null test, unlike the text of DoSendMoveIfDiff above.
            manager->DoGo(Text(name));
        }
    }
    void WwwMode(LONG on) {
        if (CServiceManager* manager = g_pServiceManager) {
            // Forwards the number itself, not a truth value, so the manager can tell 1 from 2.
            manager->WwwMode(on);
        }
    }
    void NotifyUrl(LPARAM text) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->NotifyUrl(Text(text));
        }
    }
    void MenuClick(LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->MenuClick(Item(item));
        }
    }
    // The three update events let a control ask whether its button should be enabled. Each writes
    // its answer to the caller's BOOL, and FALSE without a manager.
    void OnUpdateToBackward(LPARAM enabled) {
        CServiceManager* manager = g_pServiceManager;
        Store<BOOL>(enabled, manager ? manager->OnUpdateToBackward() : FALSE);
    }
    void OnUpdateToForward(LPARAM enabled) {
        CServiceManager* manager = g_pServiceManager;
        Store<BOOL>(enabled, manager ? manager->OnUpdateToForward() : FALSE);
    }
    void OnUpdateAddFavorite(LPARAM enabled) {
        CServiceManager* manager = g_pServiceManager;
        // Adding a favorite needs a current item. The manager is tested first, which keeps the
        // member access from going through a null pointer.
        Store<BOOL>(enabled, manager && manager->m_pCurrentItem != nullptr);
    }
    // The three member events carry a UTF-16 automation string by reference and not an address. It
    // is converted to CP949 and goes to the frame directly, past the service manager.
    void DoProfile(const std::u16string& userId) {
        if (CMainFrame* frame = Frame()) {
            // Cp949 returns a temporary that lives until the end of this call.
            frame->ShowMemberProfile(Cp949(userId));
        }
    }
    void DoMemo(const std::u16string& userId) {
        if (CMainFrame* frame = Frame()) {
            frame->OpenMemo(Cp949(userId));
        }
    }
    void DoOneToOneTalk(const std::u16string& userId) {
        if (CMainFrame* frame = Frame()) {
            frame->OpenOneToOneTalk(Cp949(userId));
        }
    }
    void GetCurUserID(LPARAM userId) {
        if (CServiceManager* manager = g_pServiceManager) {
            // Assigns to the caller's std::string; without a manager that string is left as it
            // was.
            Store<std::string>(userId, manager->m_strUserID);
        }
    }
    void SetExeMenuItem(LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
            // Passes on the pointer alone, so the item is still the caller's object.
            manager->SetExeMenuItem(Item(item));
        }
    }
    void CreateService(LONG type, LPARAM page, LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
            // A page of 0 becomes an empty text, while an item of 0 stays a null pointer.
            manager->CreateService(type, page ? Text(page) : "", Item(item));
        }
    }
    void NotifyAdvs(LPARAM text) {
        if (CServiceManager* manager = g_pServiceManager) {
            // The text goes on as it came, with a null address arriving as a null pointer.
            manager->NotifyAdvs(Text(text));
        }
    }
    void NotifyCategory(LPARAM text) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->NotifyCategory(Text(text));
        }
    }
    void ConnectionPanic() {
        if (CServiceManager* manager = g_pServiceManager) {
            // Carries no arguments, so the manager has to know everything else about the
            // connection itself.
            manager->ConnectionPanic();
        }
    }
    void FileTransferState(LONG transferring) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->FileTransferState(transferring != 0);
        }
    }
    // Start and end bracket the time in which RouteToServiceWindow may give messages with the
    // picture letter to the advertisement bar. Without the end event those messages would go on
    // bypassing the service window.
    void AdImageStart() { SetAdImageShown(TRUE); }
    void AdImageEnd() { SetAdImageShown(FALSE); }

    // Ring access: data (char**) and length (LONG*) are out-variables, the data pointer also the
    // result.
    template <LONG Ring> LPARAM GetRingData(LPARAM data, LPARAM length, short option) {
        // With a manager, its GetRingData writes both out-variables, with null and 0 when there is
        // no data. Without one they stay untouched and the result is 0, so a caller should test
        // the result first.
        CServiceManager* manager = g_pServiceManager;
        return manager ? manager->GetRingData(Ring, reinterpret_cast<char**>(data),
                                              reinterpret_cast<LONG*>(length), option)
                       : 0;
    }
    // Second half of a read: the control fetches with GetRingData, uses the bytes, then reports
    // how many it took. Both events of a pair must be bound with the same Ring, or the count is
    // applied to another ring.
    template <LONG Ring> void UpdateRingData(LONG count) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->UpdateRingData(Ring, count);
        }
    }
    // Length is given separately, so the data may contain NUL bytes. The service window reaches
    // this through two events, EventPutSvcData and EventPutSvcData2, with the same effect.
    void PutSvcData(LPARAM data, LONG length) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->PutSvcData(Text(data), length);
        }
    }
    // Goes to the driver as a line write message, not into the ring that PutSvcData fills.
    void PutTermSvcData(LPARAM data, LONG length) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->PutTermSvcData(Text(data), length);
        }
    }
    // The value comes back as the result and through the result address, which may be 0. Without a
    // manager that variable is not written.
    LPARAM GetTermSvcDataWithCount(LPARAM result, LONG count) {
        CServiceManager* manager = g_pServiceManager;
        return manager ? manager->GetTermSvcDataWithCount(reinterpret_cast<LPARAM*>(result), count) : 0;
    }
    // Same pattern as above: the block pointer is both returned and stored, and without a manager
    // the result is 0 and nothing is stored.
    LPARAM GetCCB(LPARAM block) {
        CServiceManager* manager = g_pServiceManager;
        return manager ? manager->GetCCB(reinterpret_cast<LPARAM*>(block)) : 0;
    }

private:
    // Shared by the four command events. Without a frame the command is dropped, and the control
    // is not told.
    static void PostCommand(UINT command) {
        if (CMainFrame* frame = Frame()) {
            frame->PostMessage(WM_COMMAND, command, 0);
        }
    }
    static void SetAdImageShown(BOOL shown) {
        // The flag lives in the manager and not in this class, because the router reads it there.
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bAdImageShown = shown;
        }
    }
};

using platform::EventSinkMap;
using platform::OnEvent;
using S = CSessionSink;

// Covers the controls of the view: driver, viewer, service window and memo control. An entry ties
// a control id and an event id to a forwarder, so the same event number can mean different things
// for two controls, as with the memo control's own numbering.
const EventSinkMap<S>& ViewSinks() {
    // Built on the first call and kept until the program ends. A forwarder's parameter list has to
    // fit the arguments its event sends, so changing a signature affects all the entries that name
    // it.
    static const EventSinkMap<S> map{
        // The communication driver.
        OnEvent<&S::SendMsg>(kDriver, ServiceEvent::EventSendMsg),
        OnEvent<&S::GetFixedPalette>(kDriver, ServiceEvent::EventGetFixedPalette),
        OnEvent<&S::GetProfileString>(kDriver, ServiceEvent::EventGetProfileString),
        OnEvent<&S::GetProfileInt>(kDriver, ServiceEvent::EventGetProfileInt),
        OnEvent<&S::WriteProfileString>(kDriver, ServiceEvent::EventWriteProfileString),
        OnEvent<&S::WriteProfileInt>(kDriver, ServiceEvent::EventWriteProfileInt),
        OnEvent<&S::ServiceStatus>(kDriver, ServiceEvent::EventServiceStatus),
        OnEvent<&S::ServiceExit>(kDriver, ServiceEvent::EventServiceExit),
        OnEvent<&S::Progress>(kDriver, DriverEvent::EventProgress),
        OnEvent<&S::DisplayPort>(kDriver, DriverEvent::EventDisplayPort),
        OnEvent<&S::PowerOff>(kDriver, DriverEvent::EventPowerOff),
        OnEvent<&S::ConnectionPanic>(kDriver, DriverEvent::EventConnectionPanic),
        OnEvent<&S::FileTransferState>(kDriver, DriverEvent::EventFileTransferState),
        // The viewer.
        OnEvent<&S::SendMsg>(kViewer, ServiceEvent::EventSendMsg),
        OnEvent<&S::GetFixedPalette>(kViewer, ServiceEvent::EventGetFixedPalette),
        OnEvent<&S::GetProfileString>(kViewer, ServiceEvent::EventGetProfileString),
        // The current service window.
        OnEvent<&S::SendMsg>(kService, ServiceEvent::EventSendMsg),
        OnEvent<&S::GetFixedPalette>(kService, ServiceEvent::EventGetFixedPalette),
        OnEvent<&S::GetProfileString>(kService, ServiceEvent::EventGetProfileString),
        OnEvent<&S::GetProfileInt>(kService, ServiceEvent::EventGetProfileInt),
        OnEvent<&S::WriteProfileString>(kService, ServiceEvent::EventWriteProfileString),
        OnEvent<&S::WriteProfileInt>(kService, ServiceEvent::EventWriteProfileInt),
        OnEvent<&S::ServiceStatus>(kService, ServiceEvent::EventServiceStatus),
        OnEvent<&S::ServiceExit>(kService, ServiceEvent::EventServiceExit),
        OnEvent<&S::DispPane>(kService, ServiceEvent::EventDispPane),
        OnEvent<&S::DoSendMoveIfDiff>(kService, ServiceEvent::EventDoSendMoveIfDiff),
        OnEvent<&S::DoGo>(kService, ServiceEvent::EventDoGo),
        OnEvent<&S::PutSvcData>(kService, ServiceEvent::EventPutSvcData2),
        OnEvent<&S::SetBagItemInsertionFlag>(kService, ServiceEvent::EventSetBagItemInsertionFlag),
        OnEvent<&S::WwwMode>(kService, ServiceEvent::EventWwwMode),
        OnEvent<&S::StopOn>(kService, ServiceEvent::EventStopOn),
        OnEvent<&S::NotifyUrl>(kService, ServiceEvent::EventNotifyUrl),
        OnEvent<&S::SetAnchor>(kService, ServiceEvent::EventSetAnchor),
        OnEvent<&S::GetRingData<kRingTerminal>>(kService, ServiceEvent::EventGetTermSvcData),
        OnEvent<&S::UpdateRingData<kRingTerminal>>(kService, ServiceEvent::EventUpdateTermSvcData),
        OnEvent<&S::PutTermSvcData>(kService, ServiceEvent::EventPutTermSvcData),
        OnEvent<&S::GetTermSvcDataWithCount>(kService, ServiceEvent::EventGetTermSvcDataWithCount),
        OnEvent<&S::InvokeConnection>(kService, ServiceEvent::EventInvokeConnection),
        OnEvent<&S::Progress>(kService, ServiceEvent::EventProgress),
        OnEvent<&S::GetRingData<kRingService>>(kService, ServiceEvent::EventGetSvcData),
        OnEvent<&S::UpdateRingData<kRingService>>(kService, ServiceEvent::EventUpdateSvcData),
        OnEvent<&S::PutSvcData>(kService, ServiceEvent::EventPutSvcData),
        OnEvent<&S::GetCCB>(kService, ServiceEvent::EventGetCCB),
        OnEvent<&S::MenuClick>(kService, ServiceEvent::EventMenuClick),
        OnEvent<&S::ToBackward>(kService, ServiceEvent::EventToBackward),
        OnEvent<&S::ToForward>(kService, ServiceEvent::EventToForward),
        OnEvent<&S::AddFavorite>(kService, ServiceEvent::EventAddFavorite),
        OnEvent<&S::OnUpdateToBackward>(kService, ServiceEvent::EventOnUpdateToBackward),
        OnEvent<&S::OnUpdateToForward>(kService, ServiceEvent::EventOnUpdateToForward),
        OnEvent<&S::OnUpdateAddFavorite>(kService, ServiceEvent::EventOnUpdateAddFavorite),
        OnEvent<&S::DoProfile>(kService, ServiceEvent::EventDoProfile),
        OnEvent<&S::DoMemo>(kService, ServiceEvent::EventDoMemo),
        OnEvent<&S::DoOneToOneTalk>(kService, ServiceEvent::EventDoOneToOneTalk),
        OnEvent<&S::GetCurUserID>(kService, ServiceEvent::EventGetCurUserID),
        OnEvent<&S::ServiceReady>(kService, ServiceEvent::EventServiceReady),
        OnEvent<&S::EndingNoticeProcessed>(kService, ServiceEvent::EventEndingNoticeProcessed),
        // The memo control, with its own numbering.
        OnEvent<&S::SendMsg>(kMemo, MemoEvent::EventSendMsg),
        OnEvent<&S::PutSvcData>(kMemo, MemoEvent::EventPutSvcData),
        OnEvent<&S::GetProfileString>(kMemo, MemoEvent::EventGetProfileString),
        OnEvent<&S::WriteProfileString>(kMemo, MemoEvent::EventWriteProfileString),
        OnEvent<&S::GetCurUserID>(kMemo, MemoEvent::EventGetCurUserID),
        OnEvent<&S::GetRingData<kRingBuddy>>(kMemo, MemoEvent::EventGetBuddyData),
        OnEvent<&S::UpdateRingData<kRingBuddy>>(kMemo, MemoEvent::EventUpdateBuddyData),
        OnEvent<&S::GetRingData<kRingMemo>>(kMemo, MemoEvent::EventGetMemoData),
        OnEvent<&S::UpdateRingData<kRingMemo>>(kMemo, MemoEvent::EventUpdateMemoData),
        OnEvent<&S::GetRingData<kRingTalk>>(kMemo, MemoEvent::EventGetTalkData),
        OnEvent<&S::UpdateRingData<kRingTalk>>(kMemo, MemoEvent::EventUpdateTalkData),
        OnEvent<&S::EnableMainFrame>(kMemo, MemoEvent::EventEnableMainFrame),
    };
    return map;
}

// Separate from the view's table, so a navigator or advertisement event sent through
// DispatchViewEvent finds no entry there. A new event of a bar's control belongs in this table.
const EventSinkMap<S>& BarSinks() {
    // The advertisement control is bound to two rings, its own and the service ring, so it shares
    // the service data with the service window.
    static const EventSinkMap<S> map{
        // The navigator.
        OnEvent<&S::SendMsg>(kNavigator, ServiceEvent::EventSendMsg),
        OnEvent<&S::GetProfileString>(kNavigator, ServiceEvent::EventGetProfileString),
        OnEvent<&S::WriteProfileString>(kNavigator, ServiceEvent::EventWriteProfileString),
        OnEvent<&S::ServiceStatus>(kNavigator, ServiceEvent::EventServiceStatus),
        OnEvent<&S::DoSendMoveIfDiff>(kNavigator, ServiceEvent::EventDoSendMoveIfDiff),
        OnEvent<&S::GetRingData<kRingMenu>>(kNavigator, ServiceEvent::EventGetMenuData),
        OnEvent<&S::UpdateRingData<kRingMenu>>(kNavigator, ServiceEvent::EventUpdateMenuData),
        OnEvent<&S::SetExeMenuItem>(kNavigator, ServiceEvent::EventSetExeMenuItem),
        OnEvent<&S::CreateService>(kNavigator, ServiceEvent::EventCreateService),
        OnEvent<&S::SetWaitingLock>(kNavigator, ServiceEvent::EventSetWaitingLock),
        OnEvent<&S::GetWaitingLock>(kNavigator, ServiceEvent::EventGetWaitingLock),
        OnEvent<&S::SetInvokeExeName>(kNavigator, ServiceEvent::EventSetInvokeExeName),
        OnEvent<&S::NotifyAdvs>(kNavigator, ServiceEvent::EventNotifyAdvs),
        OnEvent<&S::NotifyCategory>(kNavigator, ServiceEvent::EventNotifyCategory),
        OnEvent<&S::PutSvcData>(kNavigator, ServiceEvent::EventPutSvcData),
        // The advertisement control.
        OnEvent<&S::SendMsg>(kAdvertise, ServiceEvent::EventSendMsg),
        OnEvent<&S::GetFixedPalette>(kAdvertise, ServiceEvent::EventGetFixedPalette),
        OnEvent<&S::GetProfileString>(kAdvertise, ServiceEvent::EventGetProfileString),
        OnEvent<&S::ServiceStatus>(kAdvertise, ServiceEvent::EventServiceStatus),
        OnEvent<&S::DispPane>(kAdvertise, ServiceEvent::EventDispPane),
        OnEvent<&S::DoGo>(kAdvertise, ServiceEvent::EventDoGo),
        OnEvent<&S::GetRingData<kRingAdvertise>>(kAdvertise, ServiceEvent::EventGetAdvertiseData),
        OnEvent<&S::UpdateRingData<kRingAdvertise>>(kAdvertise, ServiceEvent::EventUpdateAdvertiseData),
        OnEvent<&S::GetRingData<kRingService>>(kAdvertise, ServiceEvent::EventGetSvcData),
        OnEvent<&S::UpdateRingData<kRingService>>(kAdvertise, ServiceEvent::EventUpdateSvcData),
        OnEvent<&S::PutSvcData>(kAdvertise, ServiceEvent::EventPutSvcData),
        OnEvent<&S::AdImageStart>(kAdvertise, ServiceEvent::EventAdImageStart),
        OnEvent<&S::AdImageEnd>(kAdvertise, ServiceEvent::EventAdImageEnd),
    };
    return map;
}

// Has no data members, so one object can serve both tables. All lasting state is in the service
// manager and the frame, which are looked up anew on each event.
S g_sink;

} // namespace

HRESULT DispatchViewEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    // The HRESULT of the lookup goes back to the control unchanged. The forwarders report a
    // missing manager through their own results and not through this code.
    return ViewSinks().Dispatch(g_sink, controlId, id, args);
}

// CControlHostBar::OnControlEvent calls this for every host bar. The bars share one table, and
// controlId alone tells the navigator's events from those of the advertisement control.
HRESULT DispatchBarEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    return BarSinks().Dispatch(g_sink, controlId, id, args);
}
