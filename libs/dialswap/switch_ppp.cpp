// switch_ppp.cpp: the switch itself: preparing the modem, dialling through the fake driver, watching
// the PPP connection, taking the line back and the handshake with the host. Two builds share this
// file: DIALSWAP_REFUSE_NT makes the later one, which refuses on the NT family and repairs the
// registry at every switch; the earlier one repairs only while the dial-up program is not running.
#include "libs/dialswap/switch_ppp.h"

#include "libs/dialswap/ppp_connect_dlg.h"
#include "libs/dialswap/ras_api.h"
#include "libs/dialswap/running_programs.h"
#include "libs/dialswap/switch_dialogs.h"
#include "libs/dialswap/switch_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/sysinfo/system_identity.h"

#include <QApplication>
#include <cstring>
#include <string.h>

using namespace dialswap;

namespace {

// Runs a switch from a modem call to PPP and back. StartPPP opens the port view, puts the modem in
// command mode, closes the port and lets ExcutePpp dial; a watch timer then polls the connection,
// and PppClosed tells the driver's window when it has ended. After that the driver calls EndPPP
// with the reopened port. WaitEndSignal is the handshake with the host and needs an open port with
// the modem online, which decides where StartPPP may call it.
constexpr char kCan = 24;
constexpr int kCansInARow = 5;
// Counted over the whole handshake: a received character does not set the count back.
constexpr int kHandshakeTimeouts = 4;

bool OnNt() {
    return platform::GetSystemIdentity().platformId == platform::VER_PLATFORM_WIN32_NT;
}

} // namespace

CSwitchPpp::CSwitchPpp() {
    if (!OnNt()) {
        RestoreReg();
        FixupError();
    }
}

// The entry is deleted only if StartPPP has not already done so; m_bFakeEntry tells.
CSwitchPpp::~CSwitchPpp() {
    if (m_bFakeEntry) {
        DeleteFakeEntry();
    }
    if (!OnNt()) {
        RestoreReg();
        FixupError();
    }
    ::explicit_bzero(m_password.data(), m_password.size());
}

// The old password is wiped before the assignment, since the string may move to a new buffer and
// leave the old bytes behind.
void CSwitchPpp::SetDialAccount(const std::string& userName, const std::string& password) {
    ::explicit_bzero(m_password.data(), m_password.size());
    m_userName = userName;
    m_password = password;
}

int CSwitchPpp::StartPPP(const char* entryName, const char* confirmText, const char* nameServer,
                         HWND notifyWnd, UINT notifyMsg, int, HANDLE port, OVERLAPPED* readOverlapped,
                         OVERLAPPED* writeOverlapped) {
    ShowWaitDialog();
#ifdef DIALSWAP_REFUSE_NT
    // Opened before the NT check because the refusal below still does the handshake over this
    // port.
    m_comm.Open(port, readOverlapped, writeOverlapped);
    if (OnNt()) {
        CloseWaitDialog();
        platform::AfxMessageBox(kNotOnNt);
        WaitEndSignal();
        return kNotPossible;
    }
    const BOOL rasLoaded = LoadRasApi();
    RestoreReg();
    FixupError();
#else
    // The result is only tested further down, after the registry repair and the opening of the
    // port, because the failure path needs the port for its handshake.
    const BOOL rasLoaded = LoadRasApi();
    if (!ProgramRunning("RNAAPP.EXE")) {
        RestoreReg();
        FixupError();
    }
    m_comm.Open(port, readOverlapped, writeOverlapped);
#endif
    if (!rasLoaded) {
        CloseWaitDialog();
        platform::AfxMessageBox(kNoDialup);
        WaitEndSignal();
        return kNotPossible;
    }
    // confirmText only decides whether the question is asked; the box shows the library's own
    // fixed text.
    if (entryName != nullptr && confirmText != nullptr &&
        platform::AfxMessageBox(kConfirmEntryChange, platform::MB_YESNO) == platform::IDNO) {
        WaitEndSignal();
        CloseWaitDialog();
        return kDeclined;
    }
    m_notifyWnd = notifyWnd;
    m_notifyMsg = notifyMsg;
    m_nameServer = nameServer != nullptr ? nameServer : "";
    const std::string device = FindSwitchDevice();
    std::string entry;
    if (entryName != nullptr) {
        entry = entryName;
    } else {
        if (!MakeFakeEntry(device)) {
            WaitEndSignal();
            CloseWaitDialog();
            return kEntryNotCreated;
        }
        // Set only once the entry exists, so that the cleanup below and the destructor delete
        // nothing that was not made.
        m_bFakeEntry = TRUE;
        entry = kFakeEntryName;
    }
    SetBaudrate(entry, device, m_comm.BaudRate());

    bool prepared = false;
    // The modem accepts "+++" as an escape only after silence on the line: this second plus the
    // 300 ms before the first character.
    PumpingPause(1000);
    m_comm.WriteSlowly("+++");
    if (m_comm.WaitForReply(5000) != RasComm::kReplyOk) {
        CloseWaitDialog();
        platform::AfxMessageBox(kNoEscapeReply);
    } else {
        PumpingPause(200);
        // V1 asks for replies in words, the form WaitForReply looks for.
        m_comm.Write("ATX3V1\r");
        if (m_comm.WaitForReply(3000) != RasComm::kReplyOk) {
            CloseWaitDialog();
            platform::AfxMessageBox(kNoX3Reply);
            // The modem is in command mode here and has to go back online, or the handshake below
            // would reach the modem and not the host.
            ReturnOnline();
        } else {
            PumpingPause(200);
            // With &D1 a drop of DTR no longer hangs up, so the call survives the closing of the
            // port.
            m_comm.Write("AT&D1\r");
            if (m_comm.WaitForReply(3000) != RasComm::kReplyOk) {
                CloseWaitDialog();
                platform::AfxMessageBox(kNoD1Reply);
                ReturnOnline();
            } else {
                prepared = true;
            }
        }
    }
    int result = kNotPossible;
    if (prepared) {
        if (m_comm.Close() != 0) {
            platform::AfxMessageBox("Close Error");
        }
        PumpingPause(1000);
        result = ExcutePpp(entry);
    } else {
        // Done only on this branch, where the port is still open; after Close there is nothing to
        // write to.
        WaitEndSignal();
    }
    // The entry made for this switch goes with it, whatever the outcome.
    if (m_bFakeEntry) {
        DeleteFakeEntry();
        m_bFakeEntry = FALSE;
    }
    return result;
}

void CSwitchPpp::ReturnOnline() {
    PumpingPause(200);
    m_comm.Write("ATO0\r");
    m_comm.WaitForReply(3000);
}

int CSwitchPpp::ExcutePpp(const std::string& entryName) {
    RASENTRYA entry{};
    entry.dwSize = sizeof entry;
    DWORD size = sizeof entry;
    if (Ras().getEntryProperties(nullptr, entryName.c_str(), &entry, &size, nullptr, nullptr) !=
        ERROR_SUCCESS) {
        CloseWaitDialog();
        return kEntryUnreadable;
    }
    // strnlen bounds the copy in case the name fills the whole field without a terminating null.
    const std::string device(entry.szDeviceName, strnlen(entry.szDeviceName, sizeof entry.szDeviceName));
    if (!m_bFakeDriver && !FakeModemDrv(device)) {
        CloseWaitDialog();
        return kFakeDriverFailed;
    }
    m_deviceName = device;
    m_entryName = entryName;
    CloseWaitDialog();
    CPppConnectDlg dialog(entryName, m_userName, m_password, QApplication::activeWindow());
    const int result = dialog.DoModal();
    if (result == CPppConnectDlg::kConnected) {
        m_hConnection = dialog.Connection();
        m_bConnected = TRUE;
        // From here OnTimer looks at the connection once a second.
        SetTimer(kWatchTimer, kWatchTimerMs);
        return kSwitched;
    }
    // A failed or cancelled dial may still be listed for a while, so the result is held back until
    // the list is empty or cannot be read.
    WaitForNoConnections();
    return result == CPppConnectDlg::kNoAnswer ? kNoAnswer : kDialFailed;
}

int CSwitchPpp::EndPPP(HANDLE port, OVERLAPPED* readOverlapped, OVERLAPPED* writeOverlapped) {
    m_comm.Open(port, readOverlapped, writeOverlapped);
    PumpingPause(1000);
    // &D2 makes a drop of DTR hang up again, and O0 returns the modem to the call.
    m_comm.Write("AT&D2O0\r");
    switch (m_comm.WaitForReply(3000)) {
    case RasComm::kReplyOk:
        return kModemSaidOk;
    case RasComm::kReplyError:
        return kModemSaidError;
    // Both "CONNECT" and a time-out arrive here and count as being back online.
    default:
        PumpingPause(500);
        m_comm.Write("\r");
        WaitEndSignal();
        FreeRasApi();
        return kBackOnline;
    }
}

// Leaves m_hConnection set, so the watch timer can still query it and notice the end.
void CSwitchPpp::AbortPPP() {
    if (m_hConnection != 0 && Ras().hangUp != nullptr) {
        Ras().hangUp(m_hConnection);
    }
}

// Sends six zeros and a CR, spaced by pauses that add up to 1.6 seconds.
void CSwitchPpp::SendZero() {
    PumpingPause(200);
    for (int i = 0; i < 6; ++i) {
        PumpingPause(200);
        m_comm.Write("0");
    }
    PumpingPause(200);
    m_comm.Write("\r");
}

void CSwitchPpp::WaitEndSignal() {
    SendZero();
    int cans = 0;
    int timeouts = 0;
    while (cans < kCansInARow) {
        char c = 0;
        if (m_comm.ReadChar(5000, c) != 0) {
            // A silent line gets the zeros four times, at the start and after each of the first
            // three time-outs. The fourth time-out gives up, after about 26 seconds (4 x 5 s of
            // reading and 4 x 1.6 s of sending).
            if (++timeouts == kHandshakeTimeouts) {
                return;
            }
            SendZero();
            continue;
        }
        // The CANs must be consecutive: four of them followed by another character start the count
        // again at 0.
        cans = c == kCan ? cans + 1 : 0;
    }
}

void CSwitchPpp::WaitForNoConnections() {
    for (;;) {
        DWORD error = 0;
        const std::vector<RASCONNA> connections = ListConnections(error);
        // Without a readable list the end cannot be seen, so a fixed two seconds stand in for it.
        if (error != ERROR_SUCCESS) {
            PumpingPause(2000);
            return;
        }
        if (connections.empty()) {
            return;
        }
        PumpingPause(200);
    }
}

void CSwitchPpp::PppClosed() {
    WaitForNoConnections();
    ::SendMessage(m_notifyWnd, m_notifyMsg, 0, 0);
}

void CSwitchPpp::OnTimer(UINT_PTR id) {
    if (id != kWatchTimer) {
        return;
    }
    RASCONNSTATUSA status{};
    status.dwSize = sizeof status;
    const bool known =
        Ras().getConnectStatus != nullptr && Ras().getConnectStatus(m_hConnection, &status) == ERROR_SUCCESS;
    // A status that cannot be read counts as an ended connection, just like RASCS_Disconnected.
    if (!known || status.rasconnstate == RASCS_Disconnected) {
        // Stopped before PppClosed, whose pauses handle messages: a further tick would otherwise
        // enter OnTimer again and report the end twice.
        KillTimer(kWatchTimer);
        m_hConnection = 0;
        PppClosed();
    }
}

LRESULT CSwitchPpp::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER) {
        OnTimer(wParam);
    }
    return 0;
}

void CSwitchPpp::ShowWaitDialog() {
    m_pWaitDlg = std::make_unique<CPppWaitDlg>();
    m_pWaitDlg->CenterAndShow();
}

// Harmless when the dialog is already gone, so each exit path can call it without checking.
void CSwitchPpp::CloseWaitDialog() {
    m_pWaitDlg.reset();
}
