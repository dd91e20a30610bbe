// event_sinks.cpp: the sink tables of the view and the control host bars, and their forwarders to
// the service manager. Texts and out-variables arrive as addresses in the caller's memory.
#include "client/session/event_sinks.h"

#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/winapp.h"
#include "platform/com/dispatch_map.h"
#include "platform/text/cp949.h"

namespace {

constexpr UINT kMemo = 32911;
constexpr UINT kViewer = 32913;
constexpr UINT kService = 32914;
constexpr UINT kDriver = 32930;
constexpr UINT kNavigator = 32933;
constexpr UINT kAdvertise = 32934;

constexpr LONG kRingService = 1;
constexpr LONG kRingTerminal = 4;
constexpr LONG kRingMenu = 16;
constexpr LONG kRingAdvertise = 32;
constexpr LONG kRingMemo = 128;
constexpr LONG kRingBuddy = 256;
constexpr LONG kRingTalk = 512;

const char* Text(LPARAM address) {
    return reinterpret_cast<const char*>(address);
}

CMenuItem* Item(LPARAM address) {
    return reinterpret_cast<CMenuItem*>(address);
}

// The automation string of the member events, as CP949.
std::string Cp949(const std::u16string& text) {
    return platform::ToCp949(QString::fromStdU16String(text));
}

template <typename T> void Store(LPARAM address, T value) {
    if (address != 0) {
        *reinterpret_cast<T*>(address) = value;
    }
}

CMainFrame* Frame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
}

// The forwarders. Without a service manager an event has no effect.
class CSessionSink {
public:
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->SendMsg(target, msg, wParam, lParam, send);
        }
    }
    void GetFixedPalette(LPARAM palette) {
        CMainFrame* frame = Frame();
        Store<CPalette*>(palette, frame ? frame->GetPalette() : nullptr);
    }
    void GetProfileString(LPARAM section, LPARAM key, LPARAM defaultValue, LPARAM value) {
        if (CServiceManager* manager = g_pServiceManager) {
            Store<std::string>(value,
                               manager->GetProfileString(Text(section), Text(key), Text(defaultValue)));
        }
    }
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
    void InvokeConnection() { PostCommand(ID_CONNECT); }
    void EnableMainFrame(LONG enable) {
        if (CMainFrame* frame = Frame()) {
            frame->setEnabled(enable != 0);
        }
    }
    void ToBackward() { PostCommand(ID_GO_BACK); }
    void ToForward() { PostCommand(ID_GO_FORWARD); }
    void AddFavorite() { PostCommand(ID_FAVORITE_ADD); }
    void SetBagItemInsertionFlag(LONG flag) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bBagItemInsertion = flag;
        }
    }
    void StopOn(LONG on) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bStopOn = on & 0xFF;
        }
    }
    void SetAnchor(LPARAM goName) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_strAnchor = goName ? Text(goName) : "";
        }
    }
    void SetWaitingLock(LONG value) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_nWaitingLock = value;
        }
    }
    LONG GetWaitingLock(LPARAM value) {
        CServiceManager* manager = g_pServiceManager;
        const LONG lock = manager ? manager->m_nWaitingLock : 0;
        Store<int>(value, lock);
        return lock;
    }
    void SetInvokeExeName(LPARAM name) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_strInvokeExeName = name ? Text(name) : "";
        }
    }
    void ServiceExit(LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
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
            manager->EndingNoticeProcessed(ok != 0);
        }
    }
    void DoSendMoveIfDiff(LPARAM text, LPARAM result) {
        CServiceManager* manager = g_pServiceManager;
        Store<BOOL>(result, manager ? manager->SendMoveCommand(text ? Text(text) : "") : FALSE);
    }
    void DoGo(LPARAM name) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->DoGo(Text(name));
        }
    }
    void WwwMode(LONG on) {
        if (CServiceManager* manager = g_pServiceManager) {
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
        Store<BOOL>(enabled, manager && manager->m_pCurrentItem != nullptr);
    }
    void DoProfile(const std::u16string& userId) {
        if (CMainFrame* frame = Frame()) {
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
            Store<std::string>(userId, manager->m_strUserID);
        }
    }
    void SetExeMenuItem(LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->SetExeMenuItem(Item(item));
        }
    }
    void CreateService(LONG type, LPARAM page, LPARAM item) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->CreateService(type, page ? Text(page) : "", Item(item));
        }
    }
    void NotifyAdvs(LPARAM text) {
        if (CServiceManager* manager = g_pServiceManager) {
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
            manager->ConnectionPanic();
        }
    }
    void FileTransferState(LONG transferring) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->FileTransferState(transferring != 0);
        }
    }
    void AdImageStart() { SetAdImageShown(TRUE); }
    void AdImageEnd() { SetAdImageShown(FALSE); }

    // Ring access: data (char**) and length (LONG*) are out-variables, the data pointer also the
    // result.
    template <LONG Ring> LPARAM GetRingData(LPARAM data, LPARAM length, short option) {
        CServiceManager* manager = g_pServiceManager;
        return manager ? manager->GetRingData(Ring, reinterpret_cast<char**>(data),
                                              reinterpret_cast<LONG*>(length), option)
                       : 0;
    }
    template <LONG Ring> void UpdateRingData(LONG count) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->UpdateRingData(Ring, count);
        }
    }
    void PutSvcData(LPARAM data, LONG length) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->PutSvcData(Text(data), length);
        }
    }
    void PutTermSvcData(LPARAM data, LONG length) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->PutTermSvcData(Text(data), length);
        }
    }
    LPARAM GetTermSvcDataWithCount(LPARAM result, LONG count) {
        CServiceManager* manager = g_pServiceManager;
        return manager ? manager->GetTermSvcDataWithCount(reinterpret_cast<LPARAM*>(result), count) : 0;
    }
    LPARAM GetCCB(LPARAM block) {
        CServiceManager* manager = g_pServiceManager;
        return manager ? manager->GetCCB(reinterpret_cast<LPARAM*>(block)) : 0;
    }

private:
    static void PostCommand(UINT command) {
        if (CMainFrame* frame = Frame()) {
            frame->PostMessage(WM_COMMAND, command, 0);
        }
    }
    static void SetAdImageShown(BOOL shown) {
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bAdImageShown = shown;
        }
    }
};

using platform::EventSinkMap;
using platform::OnEvent;
using S = CSessionSink;

const EventSinkMap<S>& ViewSinks() {
    static const EventSinkMap<S> map{
        // The communication driver.
        OnEvent<&S::SendMsg>(kDriver, 1),
        OnEvent<&S::GetFixedPalette>(kDriver, 2),
        OnEvent<&S::GetProfileString>(kDriver, 3),
        OnEvent<&S::GetProfileInt>(kDriver, 4),
        OnEvent<&S::WriteProfileString>(kDriver, 5),
        OnEvent<&S::WriteProfileInt>(kDriver, 6),
        OnEvent<&S::ServiceStatus>(kDriver, 7),
        OnEvent<&S::ServiceExit>(kDriver, 8),
        OnEvent<&S::Progress>(kDriver, 9),
        OnEvent<&S::DisplayPort>(kDriver, 10),
        OnEvent<&S::PowerOff>(kDriver, 11),
        OnEvent<&S::ConnectionPanic>(kDriver, 12),
        OnEvent<&S::FileTransferState>(kDriver, 13),
        // The viewer.
        OnEvent<&S::SendMsg>(kViewer, 1),
        OnEvent<&S::GetFixedPalette>(kViewer, 2),
        OnEvent<&S::GetProfileString>(kViewer, 3),
        // The current service window.
        OnEvent<&S::SendMsg>(kService, 1),
        OnEvent<&S::GetFixedPalette>(kService, 2),
        OnEvent<&S::GetProfileString>(kService, 3),
        OnEvent<&S::GetProfileInt>(kService, 4),
        OnEvent<&S::WriteProfileString>(kService, 5),
        OnEvent<&S::WriteProfileInt>(kService, 6),
        OnEvent<&S::ServiceStatus>(kService, 7),
        OnEvent<&S::ServiceExit>(kService, 8),
        OnEvent<&S::DispPane>(kService, 9),
        OnEvent<&S::DoSendMoveIfDiff>(kService, 10),
        OnEvent<&S::DoGo>(kService, 11),
        OnEvent<&S::PutSvcData>(kService, 12),
        OnEvent<&S::SetBagItemInsertionFlag>(kService, 13),
        OnEvent<&S::WwwMode>(kService, 14),
        OnEvent<&S::StopOn>(kService, 15),
        OnEvent<&S::NotifyUrl>(kService, 16),
        OnEvent<&S::SetAnchor>(kService, 17),
        OnEvent<&S::GetRingData<kRingTerminal>>(kService, 200),
        OnEvent<&S::UpdateRingData<kRingTerminal>>(kService, 201),
        OnEvent<&S::PutTermSvcData>(kService, 202),
        OnEvent<&S::GetTermSvcDataWithCount>(kService, 203),
        OnEvent<&S::InvokeConnection>(kService, 204),
        OnEvent<&S::Progress>(kService, 500),
        OnEvent<&S::GetRingData<kRingService>>(kService, 600),
        OnEvent<&S::UpdateRingData<kRingService>>(kService, 601),
        OnEvent<&S::PutSvcData>(kService, 602),
        OnEvent<&S::GetCCB>(kService, 603),
        OnEvent<&S::MenuClick>(kService, 604),
        OnEvent<&S::ToBackward>(kService, 606),
        OnEvent<&S::ToForward>(kService, 607),
        OnEvent<&S::AddFavorite>(kService, 608),
        OnEvent<&S::OnUpdateToBackward>(kService, 609),
        OnEvent<&S::OnUpdateToForward>(kService, 610),
        OnEvent<&S::OnUpdateAddFavorite>(kService, 611),
        OnEvent<&S::DoProfile>(kService, 612),
        OnEvent<&S::DoMemo>(kService, 613),
        OnEvent<&S::DoOneToOneTalk>(kService, 614),
        OnEvent<&S::GetCurUserID>(kService, 615),
        OnEvent<&S::ServiceReady>(kService, 616),
        OnEvent<&S::EndingNoticeProcessed>(kService, 617),
        // The memo control, with its own numbering.
        OnEvent<&S::SendMsg>(kMemo, 1),
        OnEvent<&S::PutSvcData>(kMemo, 2),
        OnEvent<&S::GetProfileString>(kMemo, 3),
        OnEvent<&S::WriteProfileString>(kMemo, 4),
        OnEvent<&S::GetCurUserID>(kMemo, 5),
        OnEvent<&S::GetRingData<kRingBuddy>>(kMemo, 6),
        OnEvent<&S::UpdateRingData<kRingBuddy>>(kMemo, 7),
        OnEvent<&S::GetRingData<kRingMemo>>(kMemo, 8),
        OnEvent<&S::UpdateRingData<kRingMemo>>(kMemo, 9),
        OnEvent<&S::GetRingData<kRingTalk>>(kMemo, 10),
        OnEvent<&S::UpdateRingData<kRingTalk>>(kMemo, 11),
        OnEvent<&S::EnableMainFrame>(kMemo, 12),
    };
    return map;
}

const EventSinkMap<S>& BarSinks() {
    static const EventSinkMap<S> map{
        // The navigator.
        OnEvent<&S::SendMsg>(kNavigator, 1),
        OnEvent<&S::GetProfileString>(kNavigator, 3),
        OnEvent<&S::WriteProfileString>(kNavigator, 5),
        OnEvent<&S::ServiceStatus>(kNavigator, 7),
        OnEvent<&S::DoSendMoveIfDiff>(kNavigator, 10),
        OnEvent<&S::GetRingData<kRingMenu>>(kNavigator, 400),
        OnEvent<&S::UpdateRingData<kRingMenu>>(kNavigator, 401),
        OnEvent<&S::SetExeMenuItem>(kNavigator, 402),
        OnEvent<&S::CreateService>(kNavigator, 403),
        OnEvent<&S::SetWaitingLock>(kNavigator, 404),
        OnEvent<&S::GetWaitingLock>(kNavigator, 405),
        OnEvent<&S::SetInvokeExeName>(kNavigator, 406),
        OnEvent<&S::NotifyAdvs>(kNavigator, 407),
        OnEvent<&S::NotifyCategory>(kNavigator, 408),
        OnEvent<&S::PutSvcData>(kNavigator, 602),
        // The advertisement control.
        OnEvent<&S::SendMsg>(kAdvertise, 1),
        OnEvent<&S::GetFixedPalette>(kAdvertise, 2),
        OnEvent<&S::GetProfileString>(kAdvertise, 3),
        OnEvent<&S::ServiceStatus>(kAdvertise, 7),
        OnEvent<&S::DispPane>(kAdvertise, 9),
        OnEvent<&S::DoGo>(kAdvertise, 11),
        OnEvent<&S::GetRingData<kRingAdvertise>>(kAdvertise, 300),
        OnEvent<&S::UpdateRingData<kRingAdvertise>>(kAdvertise, 301),
        OnEvent<&S::GetRingData<kRingService>>(kAdvertise, 600),
        OnEvent<&S::UpdateRingData<kRingService>>(kAdvertise, 601),
        OnEvent<&S::PutSvcData>(kAdvertise, 602),
        OnEvent<&S::AdImageStart>(kAdvertise, 617),
        OnEvent<&S::AdImageEnd>(kAdvertise, 618),
    };
    return map;
}

S g_sink;

} // namespace

HRESULT DispatchViewEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    return ViewSinks().Dispatch(g_sink, controlId, id, args);
}

HRESULT DispatchBarEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    return BarSinks().Dispatch(g_sink, controlId, id, args);
}
