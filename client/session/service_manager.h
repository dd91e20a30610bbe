// service_manager.h: CServiceManager, the main client's hub between the frame, the communication
// driver and the service controls. There is exactly one, made by the application object before
// any window and reached through g_pServiceManager. This file holds what start-up and the frame's
// construction use of it: the message target window, the session's advertisement picture names,
// the version file, the Go table path, the prompt sound and the power-off request; and the
// application status table with its modal lock, reached through ServiceStatus and its named
// operations.
#pragma once

#include "client/session/app_status.h"
#include "platform/core/messages.h"

#include <chrono>
#include <string>

class CBufferParser;
class CGoAddressTable;
class CMainFrame;
class CMenuItem;
class CRecvMsgTarget;

class CServiceManager : private CAppStatus::Host {
public:
    CServiceManager();
    ~CServiceManager();
    CServiceManager(const CServiceManager&) = delete;
    CServiceManager& operator=(const CServiceManager&) = delete;

    // The version file in the program folder ("Version"/"VersionFileName"): its first four bytes
    // become the local version of the service-window library; a file that is shorter gets "9820"
    // written over its start, a missing one is created with it. FALSE only when the file can be
    // neither opened nor created.
    BOOL ReadVersionFile();
    // Overwrites the first four bytes of the version file (creating it when missing) without
    // truncating it. FALSE for an empty version or when the file cannot be written.
    BOOL WriteVersionFile(const std::string& version);
    // Puts the GO_FAVO record (go_favo.h) of the program folder's files into the host-command ring
    // and sends it with letter 'r'.
    void SendGoFavo();
    // Go table path = program folder + user group type + "GoEntry"/"GoEntryFileName".
    void LoadGoEntryPath();
    // Plays the wave file only while "Prompt Voice"/"Use" begins with '1'.
    void PlayPromptWave(const std::string& path, BOOL async);
    // The driver's power-off event: the program asks the desktop to shut down when it exits.
    void RequestPowerOff();
    // The frame's answer to the end of the connect dialog (WM_LOGINDONE).
    void OnLoginResult(BOOL ok);
    // An accepted login's user group type; kept as "GoEntry"/"UserGroupType".
    void SetUserGroupType(const std::string& type);

    const std::string& GetLocalVersion() const { return m_strLocalVersion; }

    // The one entry to the status table (app_status.h); the controls reach it through their event
    // EventServiceStatus.
    LONG ServiceStatus(LONG type, LONG mode, LPARAM value);
    // Some owner slot of the modal lock is held.
    BOOL IsBusy();
    // Takes or releases one owner slot (0 to 16); Unlock(100) releases every slot and tells the
    // driver to clear its temporary-download state.
    void Lock(int slot);
    void Unlock(int slot);
    BOOL IsLoggedIn();
    // Also restarts the session clock.
    void SetLoggedIn();
    void ClearLoggedIn();
    BOOL IsTerminalMode();
    void SetTerminalMode();
    void ClearTerminalMode();
    // Option byte 103, consumed by the read: 'G' in a graphical client session.
    char GetClientMode();
    void SetHostReady(BOOL ready = TRUE);
    const CAppStatus& Status() const { return m_status; }

    // The event router: delivers a message to SendTarget 1 (driver), 2 (presentation window, else
    // the message target window), 3 (current service window, else the message target window), 4
    // (navigator), 5 (advertisement control), 6 to 8 (memo control: memo, buddy, talk); any other
    // target is ignored. send 1 delivers synchronously, anything else posts.
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send);

    // Ring access through the driver; the ring record is fetched at every call. GetRingData hands
    // out the pending data of a ring (also the result; null and *length 0 when nothing is pending),
    // which stays in the ring until UpdateRingData consumes it.
    LPARAM GetRingData(LONG ring, char** data, LONG* length, LONG option);
    void UpdateRingData(LONG ring, LONG count);
    // Service data (ring 1) and host commands (ring 2).
    LPARAM GetSvcData(char** data, LONG* length, short option) {
        return GetRingData(1, data, length, option);
    }
    void UpdateSvcData(LONG count) { UpdateRingData(1, count); }
    void PutSvcData(const char* data, LONG length);
    // Raw bytes for the line, through the driver synchronously.
    void PutTermSvcData(const char* data, LONG length);
    // The terminal ring's data with a count; the result also goes to *result.
    LPARAM GetTermSvcDataWithCount(LPARAM* result, LONG count);
    // The driver's connection block, also stored in *block; null without a driver.
    LPARAM GetCCB(LPARAM* block);

    // Host services of the controls' events. Texts are CP949 and may be null: a null section or key
    // reads the default and writes nothing, a null value deletes the entry.
    std::string GetProfileString(const char* section, const char* key, const char* defaultValue);
    int GetProfileInt(const char* section, const char* key, int defaultValue);
    void WriteProfileString(const char* section, const char* key, const char* value);
    void WriteProfileInt(const char* section, const char* key, int value);
    // The first status-bar pane shows the text.
    void DispPane(const char* text);
    // The frame's progress control; totals above 50000 are scaled down to it, and the control shows
    // only while both values are above 0.
    void ShowProgress(LONG total, LONG current);
    // The port pane shows the member number and the text (null: the last text again), sized to
    // it, with the progress control over it.
    void DisplayPort(const char* text);
    // Restarts the session clock and its pane.
    void ResetConnectTimer();

    // Enables or disables the navigator and advertisement bars; the modal lock's last unlock
    // enables them only while this is on.
    void EnableFrame(BOOL enable);

    // Where session events that the host addresses to the client go: the frame, or a window that
    // talks to the host while it is open.
    HWND m_pMsgTarget;
    // Full path of the Go table in use.
    std::string m_strGoEntryFile;
    // The member's user group type (empty before a login).
    std::string m_strUserGroupType;
    // The driver reported a terminal session while the connect dialog was logging in.
    BOOL m_bTerminalLogin = FALSE;
    // Picture names for the start of a session ("Default Advs") and their time stamps.
    std::string m_strLoginAdv;
    std::string m_strLoginAdvTime;
    std::string m_strNoticeAdv;
    std::string m_strNoticeAdvTime;

    // The current service window, when there is one.
    CRecvMsgTarget* m_pServiceWnd = nullptr;
    // The service-window library's DMRecvServiceMsgBridge while the library is loaded: non-zero
    // when its presentation window took the message.
    LONG (*m_pfnRecvServiceMsgBridge)(LONG msg, WPARAM wParam, LPARAM lParam, short send) = nullptr;
    // The advertisement control is showing a picture: the picture letter for the service window
    // goes to it.
    BOOL m_bAdImageShown = FALSE;
    // Navigator and advertisement bars enabled.
    BOOL m_bFrameEnabled = TRUE;
    // State the service window and the navigator leave with the manager through their events: the
    // next transfer goes into the download basket; the service's stop command is on; the Go name
    // of the current page, where a service's exit returns; the navigator's waiting lock, kept for
    // it uninterpreted; the program name the navigator last named.
    BOOL m_bBagItemInsertion = FALSE;
    BOOL m_bStopOn = FALSE;
    std::string m_strAnchor;
    LONG m_nWaitingLock = 0;
    std::string m_strInvokeExeName;
    // Start of the session clock.
    std::chrono::system_clock::time_point m_tSessionStart;

    // Session state the dispatcher of host events reads and writes.
    // A service window has ended (event EventServiceExit); item is the menu node it hands back.
    void ServiceExit(CMenuItem* item);
    // The text and its zero into ring 2, host letter 'N'; FALSE for an empty text.
    BOOL SendMoveCommand(const std::string& text);
    // The notice window on the host's start notice, split into its fields.
    BOOL CreateNoticeService(const CBufferParser& fields);
    // A cabinet the host sent has arrived; the interrupted action resumes once it is installed.
    BOOL OnComponentArrived(const std::string& path);
    // Exit flags of the last service result (SRX_*), and the current service window's Terminate.
    DWORD GetExitFlags() const;
    void TerminateService();
    // The host's answer to a picture request (event 'b') and the streamed-media notices (events 'j'
    // audio, 'o' video).
    void OnAdPictureAnswer();
    void OnStreamedMedia(char letter);
    // Ends the current service window (and the presentation window too when asked).
    void KillService(BOOL alsoPresentation);
    // The current service window may be left now (its IsExitPossible).
    BOOL IsServiceExitPossible();
    // The web window on an address or search query.
    void OpenHtmlService(const std::string& address);
    // Runs the audio player with the argument.
    void RunRaBrowser(const std::string& argument);
    // Actions that wait until the told service has ended.
    BOOL m_bPendingExit = FALSE;
    BOOL m_bPendingDisconnect = FALSE;
    // The current service is the web window, opened as the browser.
    BOOL m_bWebService = FALSE;
    BOOL m_bWebBrowser = FALSE;
    // The web-address alias table, owned; made afresh at every session start.
    CGoAddressTable* m_pGoAddressTable = nullptr;
    // The line went while a service that handles it ran: its exit re-posts the line-lost event,
    // marked as re-posted.
    BOOL m_bLineLost = FALSE;
    BOOL m_bLineLostReposted = FALSE;
    // The host's version of the service-window library (four characters).
    std::string m_strHostVersion;
    // The menu node of the running service.
    CMenuItem* m_pCurMenuItem = nullptr;
    // Kind of the component asked for (1 to 8, 0 none).
    int m_nPendingComponent = 0;
    // Re-open presentation frame 200 at the next service-ready event.
    BOOL m_bReopenZvsFrame = FALSE;
    // The member number of the session.
    std::string m_strCurUserID;

private:
    // The main window, when it exists.
    static CMainFrame* MainFrame();

    // Sends (send 1) or posts the message to a window.
    static void Deliver(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, short send);
    void RouteToServiceWindow(CMainFrame* frame, LONG msg, WPARAM wParam, LPARAM lParam, short send);

    // CAppStatus::Host.
    bool HasMainWindow() override;
    void SwitchFrameForLock(BOOL locked) override;
    void SendClearTempFlag() override;
    void PostStatusNotify(LPARAM value) override;
    void RestartSessionClock() override;

    std::string m_strLocalVersion;
    // The last text of the port pane.
    std::string m_strPortText;
    CAppStatus m_status{*this};
};

extern CServiceManager* g_pServiceManager;
