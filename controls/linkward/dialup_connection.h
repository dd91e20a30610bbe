// dialup_connection.h: the driver's dial-up networking connection (connection type 2): the remote
// access functions loaded at run time, the phone-book entry "Veskaro PPP 접속" and its dial script,
// the dial with the member's dial-up account, the dial's progress as texts to the main client, and
// the hang-up of the entry's connections. Once the link is up the connection sequence opens the
// TCP/IP connection over it. User-interface thread; the dial's states arrive as the registered
// message "RasDialEvent" on the driver's window.
#pragma once

#include "controls/linkward/driver_port.h"
#include "controls/linkward/host_link.h"
#include "controls/linkward/line_backends.h"
#include "platform/ras/dialup_library.h"
#include "platform/ras/ras.h"

#include <string>

class DialupConnection final : public DialUpNetworking {
public:
    // The access number dialled when the connection block's dial list is empty: a setting of the
    // "Services" section, with the service's usual access number as its default.
    static constexpr char kAccessNumberKey[] = "PppAccessNumber";
    static constexpr char kDefaultAccessNumber[] = "01421";

    DialupConnection(HostLink& link, DriverPort& port);
    DialupConnection(const DialupConnection&) = delete;
    DialupConnection& operator=(const DialupConnection&) = delete;

    // DialUpNetworking.
    bool LoadRas() override;
    bool StartPppConnect(const CCB& ccb) override;
    void HangUpRas() override;
    void UnloadRas() override;

    // The registered message "RasDialEvent" (WM_RASDIALEVENT when it cannot be registered).
    static UINT DialEventMessage();
    // That message: wParam the dial state, lParam the error.
    void OnRasDialEvent(WPARAM state, LPARAM error);

    // The steps of the PPP connect.
    bool PrepareRasEntry(const std::string& number);
    bool WriteRasScript(const char* menuPrompt, const char* menuNumber);
    void StartRasDial(const CCB& ccb);
    // The script file of the entry: the script folder's "orvane.scp".
    std::string ScriptPath();

private:
    struct Functions {
        PFN_RASENUMCONNECTIONSA enumConnections = nullptr;
        PFN_RASGETERRORSTRINGA getErrorString = nullptr;
        PFN_RASHANGUPA hangUp = nullptr;
        PFN_RASDIALA dial = nullptr;
        PFN_RASENUMDEVICESA enumDevices = nullptr;
        PFN_RASGETENTRYPROPERTIESA getEntryProperties = nullptr;
        PFN_RASSETENTRYPROPERTIESA setEntryProperties = nullptr;
    };

    // The error's text, or the fallback (a format taking the number).
    std::string ErrorText(DWORD error, const char* fallback);
    void Box(const std::string& text);

    HostLink& link_;
    DriverPort& port_;
    platform::DialupLibrary* rasapi_ = nullptr;
    platform::DialupLibrary* rnaph_ = nullptr;
    Functions ras_;
};
