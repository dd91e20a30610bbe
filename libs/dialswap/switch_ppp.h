// switch_ppp.h: CSwitchPpp, the PPP-switching library's one class. The communication driver hands it
// the open serial port of a modem call that is connected to the host; the class puts the modem in
// command mode, makes it keep the call when the port closes, closes the port and dials a dial-up
// entry through the fake modem driver, whose dial command only returns the modem online, so that
// dial-up networking runs PPP over the same call. When that connection ends it reports to the
// driver, which reopens the port; EndPPP then returns the modem online to the host. Both ends of a
// switch finish with a handshake with the host on the line.
//
// A hidden window of its own carries the timer that watches the PPP connection. Everything runs on
// the user-interface thread; the pauses keep handling messages, so the caller's handlers may run
// while a switch is under way.
#pragma once

#include "libs/dialswap/ras_comm.h"
#include "platform/core/messages.h"
#include "platform/ras/ras.h"
#include "platform/registry/registry.h"

#include <memory>
#include <string>

class CPppWaitDlg;

class CSwitchPpp : public MessageWindow {
public:
    // Results of StartPPP.
    static constexpr int kSwitched = 0;
    static constexpr int kNotPossible = -1;
    static constexpr int kDialFailed = -2;
    static constexpr int kEntryUnreadable = -3;
    static constexpr int kFakeDriverFailed = -4;
    static constexpr int kEntryNotCreated = -5;
    static constexpr int kDeclined = -6;
    static constexpr int kNoAnswer = -9;
    // Results of EndPPP.
    static constexpr int kBackOnline = 0;
    static constexpr int kModemSaidOk = 4;
    static constexpr int kModemSaidError = 2;
    // The timer that watches the switched connection.
    static constexpr UINT_PTR kWatchTimer = 5555;
    static constexpr UINT kWatchTimerMs = 1000;

    // On the Windows-9x family, repairs what an interrupted switch left in the registry.
    CSwitchPpp();
    // Deletes the library's own dial-up entry if it is still there, and repairs as above.
    ~CSwitchPpp() override;

    // entryName null: the library's own entry on the service modem. confirmText: with an entry
    // name, the member is asked before its settings change. nameServer: dotted address for the
    // entry's name server. The port is closed when the result is kSwitched, kDialFailed,
    // kEntryUnreadable or kFakeDriverFailed, and left open otherwise.
    int StartPPP(const char* entryName, const char* confirmText, const char* nameServer, HWND notifyWnd,
                 UINT notifyMsg, int reserved, HANDLE port, OVERLAPPED* readOverlapped,
                 OVERLAPPED* writeOverlapped);
    // With the port reopened after the PPP connection ended.
    int EndPPP(HANDLE port, OVERLAPPED* readOverlapped, OVERLAPPED* writeOverlapped);
    // Hangs up the switched connection; the watch timer then reports its end.
    void AbortPPP();
    BOOL IsConnected() const { return m_bConnected; }

    // The dial-up account the switch dials with (the member's own). Empty: no credentials.
    void SetDialAccount(const std::string& userName, const std::string& password);

    // The class's own steps.
    int ExcutePpp(const std::string& entryName);
    BOOL FakeModemDrv(const std::string& deviceName);
    BOOL FillFakeData(HKEY fakeKey);
    BOOL RestoreReg();
    BOOL FixupError();
    BOOL MakeFakeEntry(const std::string& deviceName);
    BOOL DeleteFakeEntry();
    void SetBaudrate(const std::string& entryName, const std::string& deviceName, DWORD baudRate);
    std::string FindSwitchDevice();
    void SendZero();
    void WaitEndSignal();
    void PppClosed();
    void OnTimer(UINT_PTR id);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    BOOL FakeDriverInstalled() const { return m_bFakeDriver; }

private:
    void ShowWaitDialog();
    void CloseWaitDialog();
    // Puts the modem back online with "ATO0" after a refused command.
    void ReturnOnline();
    // Pauses until no dial-up connection is left (or they cannot be listed).
    void WaitForNoConnections();

    BOOL m_bConnected = FALSE;
    BOOL m_bFakeDriver = FALSE;
    BOOL m_bFakeEntry = FALSE;
    HRASCONN m_hConnection = 0;
    HWND m_notifyWnd;
    UINT m_notifyMsg = 0;
    std::string m_deviceName;
    std::string m_entryName;
    std::string m_nameServer;
    std::string m_userName;
    std::string m_password; // never logged or shown
    dialswap::RasComm m_comm;
    std::unique_ptr<CPppWaitDlg> m_pWaitDlg;
};
