// mainfrm_host_event.cpp: CMainFrame::OnHostEvent, the main client's dispatcher of session events
// (WM_HOSTEVENT). The driver raises them when a host frame or a connection event arrives; the
// router hands the frame the letters no control serves and the first data of the navigator,
// advertisement and memo controls. The event character is in wParam; lParam carries the data
// length in its high word and a sub-code in its low word. Most events carry host records in the
// service ring (svc_record.h).
#include "client/session/host_service_commands.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/session/svc_record.h"
#include "client/shell/go/go_address_table.h"
#include "client/shell/go/go_confirm_dlg.h"
#include "client/shell/go/go_history.h"
#include "client/shell/host_prompts.h"
#include "client/shell/lumo_app.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "client/shell/widgets/notice_board_dlg.h"
#include "controls/linkward/ccb.h"
#include "libs/panehost/service_bridge.h"
#include "libs/panehost/service_wnd.h"
#include "platform/prompt/prompt.h"

#include <cstring>

namespace {

// Owner slots of the modal lock.
constexpr int kSlotDispatcher = 6;
constexpr int kSlotManager = 9;
constexpr int kSlotNavigator = 11;
// Low word of event '4' when the record holds the version.
constexpr WPARAM kVersionRecord = 32;
// lParam of event '7' when the current service ends too.
constexpr LPARAM kGoHintServiceEnd = 66;
// Read options of the service ring: one complete record; everything pending.
constexpr short kOptionWholeRecord = 2;
constexpr short kOptionAll = 1;
// The navigator bar keeps its width only when it is more than a sliver.
constexpr int kMinStoredNavigatorWidth = 20;

// "Services"/"알림" (notice)
constexpr char kStoredNotice[] = "\xBE\xCB\xB8\xB2";
// "이서비스 이용권한이 없습니다."
constexpr char kNoPermission[] = "\xC0\xCC\xBC\xAD\xBA\xF1\xBD\xBA \xC0\xCC\xBF\xEB\xB1\xC7\xC7\xD1\xC0\xCC "
                                 "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "이서비스를 이용할 제한시간이 초과 하였습니다."
constexpr char kTimeExceeded[] = "\xC0\xCC\xBC\xAD\xBA\xF1\xBD\xBA\xB8\xA6 \xC0\xCC\xBF\xEB\xC7\xD2 \xC1\xA6"
                                 "\xC7\xD1\xBD\xC3\xB0\xA3\xC0\xCC \xC3\xCA\xB0\xFA \xC7\xCF\xBF\xB4\xBD\xC0"
                                 "\xB4\xCF\xB4\xD9.";
// "이서비스를 이용할수 없습니다."
constexpr char kNotAvailable[] = "\xC0\xCC\xBC\xAD\xBA\xF1\xBD\xBA\xB8\xA6 \xC0\xCC\xBF\xEB\xC7\xD2\xBC\xF6 "
                                 "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
// "해당 경로가 없습니다."
constexpr char kNoSuchPath[] = "\xC7\xD8\xB4\xE7 \xB0\xE6\xB7\xCE\xB0\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

bool IsAlive(const CRecvMsgTarget* target) {
    return target && target->IsWindowAlive();
}

void SetBarSize(CControlHostBar& bar, int cx, int cy) {
    const int size[2] = {cx, cy};
    bar.SetBarSize(size);
}

// The alias table of the new menu: the old one goes.
void ReloadAliasTable(CServiceManager& manager) {
    delete manager.m_pGoAddressTable;
    manager.m_pGoAddressTable = new CGoAddressTable;
    manager.m_pGoAddressTable->Load(AfxGetApp()->GetProfileString("Path", "ExeDir") + "/ZEDEDO.DAT");
}

void OnLineLost(CMainFrame& frame);
void OnPppSwitchAnswer(CMainFrame& frame);
void OnStartNotice(CMainFrame& frame);
void OnGoAnswer(CMainFrame& frame, LPARAM lParam);

} // namespace

LRESULT CMainFrame::OnHostEvent(WPARAM ch, LPARAM lParam) {
    CServiceManager& manager = *g_pServiceManager;
    CWinApp& app = *AfxGetApp();
    switch (ch) {
    case '4':
        if (LOWORD(lParam) == kVersionRecord) {
            const SvcRecord record = ReadSvcRecord(manager, 0);
            if (record.read == SvcRead::Fields) {
                manager.m_strHostVersion = record.fields.GetAt(0).substr(0, 4);
            }
        }
        break;
    case '5':
        OnLineLost(*this);
        break;
    case '6':
    case '7':
        SetStatusText(LoadResString(IDS_GO_HINT));
        if (ch == '7' && lParam == kGoHintServiceEnd) {
            manager.ServiceExit(manager.m_pCurrentItem);
        }
        break;
    case ';':
        if (manager.IsBusy()) {
            manager.Unlock(kSlotManager);
        }
        manager.SetHostReady(TRUE);
        break;
    case '=':
        if (const auto* ccb = reinterpret_cast<const CCB*>(manager.GetCCB(nullptr))) {
            const std::string text(ccb->szStatusText, strnlen(ccb->szStatusText, sizeof ccb->szStatusText));
            if (!text.empty()) {
                SetStatusText(text);
            }
        }
        break;
    case '>':
        OnPppSwitchAnswer(*this);
        break;
    case '?':
        m_bMemoFirstDelivery = FALSE;
        if (IsAlive(m_pMemoWnd)) {
            // The memo control opens the talk with its partner from the record itself; a talk
            // shown here without an ID would only ask the member for one.
            m_pMemoWnd->RecvMsg(WM_HOSTEVENT, '?', lParam, 0);
        }
        break;
    case 'C': {
        const std::string notice = app.GetProfileString("Services", kStoredNotice);
        app.WriteProfileString("Services", kStoredNotice, "");
        if (!notice.empty()) {
            CNoticeBoardDlg board(this);
            board.SetText(notice);
            board.DoModal();
        }
        break;
    }
    case 'D':
        OnStartNotice(*this);
        break;
    case 'E':
        m_bNavigatorFirstDelivery = FALSE;
        SetBarSize(m_wndNavigatorBar, app.GetProfileInt("MENU NAVIGATOR", "Width", 150), 11);
        if (IsAlive(m_pNavigatorWnd)) {
            m_pNavigatorWnd->RecvMsg(WM_HOSTEVENT, 'E', lParam, 0);
        }
        ShowConnectButton(0);
        manager.LoadUserId();
        app.WriteProfileInt("Connect Status", "Status", 1);
        ReloadAliasTable(manager);
        break;
    case 'F':
        if (IsAlive(m_pNavigatorWnd)) {
            m_pNavigatorWnd->RecvMsg(WM_HOSTEVENT, 'F', lParam, 0);
        }
        ReloadAliasTable(manager);
        GetGoHistory().Clear();
        manager.m_bReopenZvs200 = TRUE;
        break;
    case 'K':
        OnGoAnswer(*this, lParam);
        break;
    case 'M': {
        const SvcRecord record = ReadSvcRecord(manager, 0);
        if (record.read == SvcRead::EmptyText) {
            break;
        }
        if (manager.m_nPendingKind >= 1 && manager.m_nPendingKind <= 7) {
            manager.Unlock(kSlotManager);
        }
        if (record.read == SvcRead::Fields && record.fields.GetAt(0) == "UPGRADE") {
            manager.OnComponentArrived(record.fields.GetAt(1));
        }
        break;
    }
    case 'Q':
        OnHostServiceCommand(*this);
        break;
    case 'R':
    case 'T':
        m_bAdFirstDelivery = FALSE;
        SetBarSize(m_wndAdvertiseBar, 11, 52);
        m_wndAd.RecvMsg(WM_HOSTEVENT, static_cast<LONG>(ch), lParam, 0);
        break;
    case '_':
    case 'l':
        m_bMemoFirstDelivery = FALSE;
        if (IsAlive(m_pMemoWnd)) {
            m_pMemoWnd->RecvMsg(WM_HOSTEVENT, static_cast<LONG>(ch), lParam, 0);
            if (CMemoProxy* memo = GetMemoProxy(); memo && ch == 'l') {
                memo->ShowMemo(TRUE);
            }
        }
        break;
    case 'b':
        manager.OnAdImageAnswer();
        break;
    case 'h': {
        const SvcRecord record = ReadSvcRecord(manager, 0);
        for (int i = 0; i < record.fields.GetCount(); ++i) {
            PlayHostSound(record.fields.GetAt(i));
        }
        break;
    }
    case 'j':
    case 'o':
        manager.OnStreamedMedia(static_cast<char>(ch));
        break;
    default:
        manager.Unlock(kSlotManager);
        if (m_wndLinkward.GetControl()) {
            char* data = nullptr;
            LONG length = 0;
            manager.GetSvcData(&data, &length, 0);
            if (data && length > 0) {
                manager.UpdateSvcData(length);
            }
        }
        break;
    }
    return 0;
}

namespace {

void OnLineLost(CMainFrame& frame) {
    CServiceManager& manager = *g_pServiceManager;
    CWinApp& app = *AfxGetApp();
    const BOOL reposted = manager.m_bLineLostReposted;
    manager.m_bLineLostReposted = FALSE;
    if ((manager.GetExitFlags() & SRX_OWNGO) && !reposted && IsAlive(manager.m_pServiceWnd)) {
        // The service ends first; its exit brings the event back.
        manager.m_bLineLostAfterExit = TRUE;
        manager.TerminateService();
        return;
    }
    frame.OnDisconnected();
    if (static_cast<CLumoApp&>(app).m_bPowerOffAtExit) {
        frame.PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return;
    }
    if (frame.GetNavigatorBar().isVisible() && frame.GetNavigatorBar().width() > kMinStoredNavigatorWidth) {
        app.WriteProfileInt("MENU NAVIGATOR", "Width", frame.GetNavigatorBar().width());
    }
    SetBarSize(frame.GetNavigatorBar(), 11, 11);
    SetBarSize(frame.GetAdvertiseBar(), 11, 11);
    app.WriteProfileInt("Connect Status", "Status", 0);
    frame.PostMessage(WM_COMMAND, ID_CONNECT, 0);
}

void OnPppSwitchAnswer(CMainFrame& frame) {
    CServiceManager& manager = *g_pServiceManager;
    const SvcRecord record = ReadSvcRecord(manager, 0);
    if (record.read != SvcRead::Fields) {
        return;
    }
    const std::string answer = record.fields.GetAt(0);
    const char* notice = nullptr;
    if (answer == "A") {
        manager.Lock(kSlotDispatcher);
        manager.SendMsg(1, WM_HOSTCOMMAND, 'p', 0, 0);
        return;
    }
    if (answer == "B") {
        notice = kNoPermission;
    } else if (answer == "C") {
        notice = kTimeExceeded;
    } else if (answer == "D") {
        notice = kNotAvailable;
    } else {
        return;
    }
    ShowHostNotice(&frame, notice, platform::MB_ICONSTOP);
    manager.ServiceExit(manager.m_pCurrentItem);
}

void OnStartNotice(CMainFrame& frame) {
    CServiceManager& manager = *g_pServiceManager;
    const SvcRecord record = ReadSvcRecord(manager, kOptionWholeRecord);
    if (record.read != SvcRead::Fields) {
        return;
    }
    const CBufferParser& fields = record.fields;
    if (fields.GetCount() > 13) {
        if (fields.GetInt(10) != 0 && manager.SendMoveCommand(fields.GetAt(13))) {
            manager.CreateNoticeService(reinterpret_cast<LPARAM>(&fields));
            if (CNavigatorProxy* navigator = frame.GetNavigatorProxy()) {
                navigator->SetActiveMenuItem(nullptr);
            }
        }
    } else if (fields.GetCount() == 2 && fields.GetAt(0) == "HTML_NOTICE") {
        frame.setEnabled(true);
        frame.GoTo(fields.GetAt(1));
    }
}

void OnGoAnswer(CMainFrame& frame, LPARAM lParam) {
    CServiceManager& manager = *g_pServiceManager;
    // The option byte tells only of the newest chunk, and its read resets it: by the time a service
    // window hands an answer back, a later piece or reader may have changed it. The delivery's own
    // sub-code says whether its record is whole; without one of the two the record waits for its end.
    const bool whole = manager.GetClientMode() == 'G' || LOWORD(lParam) == 'G';
    if (!whole) {
        return;
    }
    const SvcRecord record = ReadSvcRecord(manager, 0, false);
    if (record.read != SvcRead::Fields) {
        return;
    }
    const CBufferParser& fields = record.fields;
    if (fields.GetAt(0) == "BBYE") {
        // The basket-wait dialog of the disconnect reads the record itself.
        frame.OnDisconnect();
        return;
    }
    ConsumeSvcRecord(manager, record);
    manager.Unlock(kSlotNavigator);
    if (fields.GetAt(0) == "GOLIST") {
        if (fields.GetInt(1) == 0) {
            ShowHostNotice(&frame, kNoSuchPath, platform::MB_ICONEXCLAMATION);
            return;
        }
        CGoConfirmDlg dialog(fields, fields.GetInt(1), &frame);
        if (dialog.exec() == QDialog::Accepted) {
            frame.GoTo(dialog.GetGoName());
        }
        return;
    }
    char* data = nullptr;
    LONG length = 0;
    manager.GetSvcData(&data, &length, kOptionAll);
    if (data && length > 0) {
        manager.UpdateSvcData(length);
    }
}

} // namespace
