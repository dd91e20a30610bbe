// service_manager.h: CServiceManager, the main client's hub between the frame, the communication
// driver and the service controls. There is exactly one, made by the application object before
// any window and reached through g_pServiceManager. It loads the service-window library at the
// first login and through it creates, replaces and kills the one current service window, arranging
// the frame by the window's flags; it keeps the actions that wait for a service to end or for a
// component to arrive; it owns the router, the application status table with its modal lock, the
// host services of the controls' events, the session's start pictures and the streamed-media
// players.
#pragma once

#include "client/session/app_status.h"
#include "client/session/service_frame_ops.h"
#include "libs/panehost/service_bridge.h"
#include "platform/core/messages.h"

#include <chrono>
#include <string>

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
    // The current user ID becomes the member number the connect dialog stored
    // ("Services"/"회원번호", default "MYID").
    void LoadUserId();
    // The user group type of an accepted login or of the navigator's menu, kept as
    // "GoEntry"/"UserGroupType"; anything but one or two letters or digits counts as none.
    void SetUserGroupType(const std::string& type);
    // Recommended favourites path = program folder + user group type +
    // "Favorite"/"RecommendedFavoriteFileName".
    void LoadFavoritePath();

    // What the hosted controls ask of the session through their events (service_events.cpp).
    // DoGo: logged in, a Go to the name when it is not empty; logged out, the connect dialog.
    void DoGo(const char* name);
    // Web mode is the low byte; the frame's TOP command follows it.
    void WwwMode(LONG on);
    // The Go box shows the address, or is emptied in web mode on an explicit address.
    void NotifyUrl(const char* text);
    // The navigator selects the node the service clicked.
    void MenuClick(CMenuItem* item);
    // Back and forward enabled: in web mode while the service's stop command is off, else as the
    // frame's Go history allows.
    BOOL OnUpdateToBackward();
    BOOL OnUpdateToForward();
    // The navigator chose a terminal-menu node: it becomes the executing item and is opened.
    void SetExeMenuItem(CMenuItem* item);
    // The navigator's advertisement text of the top menu (null: none, the presentation starts).
    void NotifyAdvs(const char* text);
    // The navigator's category after a full menu reload becomes the user group type; the Go table
    // and favourites paths follow it.
    void NotifyCategory(const char* text);
    // The driver is losing the line: the service saves its work.
    void ConnectionPanic();
    // The driver's file transfer starts or ends: the memo control is told, slot 9 held meanwhile.
    void FileTransferState(BOOL transferring);

    const std::string& GetLocalVersion() const { return m_strLocalVersion; }

    // The service-window library, loaded from the program folder and bound by name. Loading shows
    // "Service Window Dll not found" or "Failed to load Service Window Dll" and fails when the file
    // is missing or does not load, or lacks one of the bridge exports.
    BOOL LoadServiceWndDll();
    // Destroys the service, presentation, navigator and memo windows, in that order; a window whose
    // control is still running its own code keeps its object until that code has returned.
    void DestroyServiceWindows();
    // DestroyServiceWindows, then the library is unloaded: when the line has gone, and before the
    // program ends, whatever ends it.
    void FreeServiceWndDll();
    BOOL IsServiceWndDllLoaded() const { return m_hServiceDll != nullptr; }
    const ServiceBridges& Bridges() const { return m_bridges; }

    // Service windows: at most one exists; every creation kills the one before and applies the
    // frame flags of its result, which stay in force until KillService undoes them.
    BOOL CreateService(int type, const std::string& page, CMenuItem* item);
    BOOL CreateServiceWindow(int type, const std::string& page, CMenuItem* item);
    void KillService(BOOL alsoPresentation);
    // The last result's exit flags (SRX_*), and the current service window's Terminate and
    // IsExitPossible.
    DWORD GetExitFlags() const { return m_result.exitFlags; }
    void TerminateService() {
        if (m_pServiceWnd) {
            m_pServiceWnd->Terminate();
        }
    }
    BOOL IsServiceExitPossible() { return m_pServiceWnd && m_pServiceWnd->IsExitPossible(); }
    void ApplyServiceFlags(const std::string& page);
    // fields: the parsed host record the notice window gets as its argument.
    BOOL CreateNoticeService(LPARAM fields);
    BOOL CreateZvsService();
    BOOL CreateTerminalService();
    BOOL CreateHtmlService(const std::string& page);
    // Install check first: an installed window is created (or asked for), a missing one requested.
    BOOL OpenNoticeService();
    BOOL OpenZvsService();
    BOOL OpenTerminalMenu();
    BOOL OpenHtmlService(const std::string& address);
    void NavigateHtmlService(const std::string& page, BOOL* addressMode);
    // The service window's events: it has ended (item: the menu node it hands back), it is ready,
    // the ending notice was answered.
    void ServiceExit(CMenuItem* item);
    // The window that reported its end is closed, when it is still the current one (generation:
    // m_nServiceGeneration at the report).
    void CloseEndedService(unsigned generation);
    void OnServiceReady();
    void EndingNoticeProcessed(BOOL ok);
    // The text with its terminating zero as host command 'N': 1, or 0 for an empty text.
    int SendMoveCommand(const std::string& text);
    // The item's page name as a move command; code 1219 appends "|ASYNC", 1220 "|TCPIP".
    int SendMenuCommand(CMenuItem* item, int code);
    // Components: a request to the host (slot 9 held until the answer), and the cabinet's arrival,
    // which installs it and resumes what waited for it. OnComponentArrived: 0 for a path that is
    // no ".CAB" or a failed installation.
    void RequestServiceDll();
    void RequestComponent(const std::string& name);
    int OnComponentArrived(const std::string& path);
    BOOL InstallCabinet(const std::string& path);
    BOOL CreateNavigator();
    BOOL CreateMemoBuddy();
    // Reset: the line has gone; frees the library and the alias table, then ResetState.
    void Reset();
    void ResetState();
    BOOL GetBagItemInsertionFlag() const { return m_bBagItemInsertion; }
    void SetBagItemInsertionFlag(BOOL set) { m_bBagItemInsertion = set; }

    // Advertisement pictures of the session's start: the navigator's four texts (login picture,
    // its stamp, notice picture, its stamp).
    void ShowNavigatorAds(const std::string& text);
    // 1 when the picture was asked for (missing or older than stamp), 0 when it was not.
    int RequestAdImage(const std::string& name, const std::string& stamp);
    // The host's answer to a picture request, read from the service-data ring.
    void OnAdImageAnswer();
    // A streamed clip's download report ('j' audio, 'o' video), read from the service-data ring.
    void OnStreamedMedia(char letter);
    // Runs the audio player on the argument (empty: the last clip's path) until it or the download
    // ends, dispatching messages meanwhile.
    void RunRaBrowser(const std::string& argument);
    // Starts the video player on the record's clip, centred on the active view.
    void RunVivoPlayer(const std::string& record);
    // The streamed clip's download.
    struct MediaState {
        int state = 0; // 0 started, 1 in progress, 2 ended
        long total = 0;
        int progressEvents = 0;
        bool videoNotStarted = true;
        bool cancelNotSent = true;
    };
    const MediaState& Media() const { return m_media; }
    // What the manager asks of the frame; null restores the frame itself.
    void SetFrameOps(CServiceFrameOps* ops);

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
    // Takes the pending service-data record whole (read option 0); text is the record up to its
    // first zero. FALSE when no record is pending.
    BOOL TakeSvcText(std::string& text);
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

    // The current service window, when there is one, and how many creations have been tried: a
    // window that ended is closed later only while no other has taken its place.
    CServiceWnd* m_pServiceWnd = nullptr;
    unsigned m_nServiceGeneration = 0;
    // The request and result of the last creation; the result stays in force until the next one.
    SERVICE_REQUEST m_request;
    SERVICE_RESULT m_result;
    // The web-address alias table, owned: made at session start, deleted by Reset.
    CGoAddressTable* m_pGoAddressTable = nullptr;
    CNavigatorProxy* m_pNavigator = nullptr;
    CMemoProxy* m_pMemo = nullptr;
    // The recommended favourites file of the user group.
    std::string m_strFavoriteFile;
    std::string m_strUserID;
    // The running service's menu node, and the node the navigator runs as a terminal service.
    CMenuItem* m_pCurrentItem = nullptr;
    CMenuItem* m_pExecutingItem = nullptr;
    // Deferred actions. A Go waits for the current service to exit (and, with m_bNavigatorWait,
    // for the navigator's answer); after the service exits: re-login, line lost, close; at the
    // next service-ready event: disconnect.
    BOOL m_bPendingGo = FALSE;
    std::string m_strPendingGo;
    BOOL m_bNavigatorWait = FALSE;
    BOOL m_bReloginAfterExit = FALSE;
    BOOL m_bLineLostAfterExit = FALSE;
    // The line-lost event posted after the service has ended: handled without asking it again.
    BOOL m_bLineLostReposted = FALSE;
    BOOL m_bCloseAfterExit = FALSE;
    BOOL m_bDisconnectOnReady = FALSE;
    BOOL m_bZvsStartPending = FALSE;
    BOOL m_bReopenZvs200 = FALSE;
    // The component the host was asked for (kind 1 to 8, 0 none) and what waits for it.
    int m_nPendingKind = 0;
    int m_nPendingType = 0;
    std::string m_strPendingPage;
    BOOL m_bSendPage = TRUE;
    int m_nPageCode = 1218;
    // The host's version of the service-window library ('4').
    std::string m_strHostVersion;
    // Web window: its address, opened on an explicit address, the web menu items inserted.
    std::string m_strWebAddress;
    BOOL m_bAddressMode = FALSE;
    BOOL m_bWebMenu1 = FALSE;
    BOOL m_bWebMenu2 = FALSE;
    BOOL m_bWebMode = FALSE;
    // The tool-bar container was visible before the terminal service hid it.
    BOOL m_bToolBarWasVisible = FALSE;
    BOOL m_bPanic = FALSE;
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
    // Flipped by mouse moves over the back/forward bar's stop button; the idle cursor reads it.
    BOOL m_bStopHover = FALSE;
    std::string m_strAnchor;
    LONG m_nWaitingLock = 0;
    std::string m_strInvokeExeName;
    // Start of the session clock.
    std::chrono::system_clock::time_point m_tSessionStart;

    // The service-window library (loaded while the module handle is set) and its bridges.
    void* m_hServiceDll = nullptr;
    ServiceBridges m_bridges;
    // Web state: the web service reached through the alias table or a search text, the web service
    // as a browser or as one page; a Go typed in web mode; the service was asked to exit.
    BOOL m_bIpWww = FALSE;
    BOOL m_bWebService = FALSE;
    BOOL m_bWebBrowser = FALSE;
    BOOL m_bGoFromWww = FALSE;
    BOOL m_bExitAsked = FALSE;

private:
    // The main window, when it exists.
    static CMainFrame* MainFrame();

    // Text with its terminating zero into the command ring (none for a null text), then the letter.
    void SendHostCommand(char letter, const std::string* text);
    // The creation steps every window shares; create: the bridge. FALSE when it made no window.
    BOOL CallCreateBridge(CreateServiceBridgeFn create, int type, const std::string& page, CMenuItem* item,
                          LPARAM arg);
    void FitServiceWindow(bool zeroSized);
    void UndoServiceFlags();
    // Resumes what waited for the component of that kind.
    void ResumeAfterComponent(int kind);
    BOOL CreateNavigatorWindow();
    BOOL CreateMemoWindow();
    // The program folder ("Path"/"ExeDir").
    static std::string ProgramFolder();

    MediaState m_media;
    std::string m_strMediaRecord;
    // The audio player's process (0 none) and whether it or its download has ended.
    qint64 m_nPlayerPid = 0;
    BOOL m_bPlayerEnded = TRUE;

    CServiceFrameOps* m_pFrameOps;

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
