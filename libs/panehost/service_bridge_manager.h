// service_bridge_manager.h: ServiceBridgeManager, the one object of the service-window library that
// remembers which windows exist (the current service window, the presentation window kept across
// services, the memo and navigator windows) and carries out the bridge functions: it creates the
// service a request chooses (service_choice.h), starts it with its code and writes the result words;
// it answers the install checks from the program folder; on unloading it destroys what still exists.
// Windows are watched, so a window its parent already deleted is never touched. A window destroyed
// while its control's code is on the stack keeps its object until that code has returned.
#pragma once

#include "libs/panehost/proxy_windows.h"
#include "libs/panehost/service_bridge.h"
#include "libs/panehost/service_choice.h"
#include "libs/panehost/service_control_wnd.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

namespace panehost {

class ServiceBridgeManager {
public:
    // exeDir: the program folder; empty reads it from the client's "Path" settings.
    explicit ServiceBridgeManager(std::string exeDir = ReadExeDir());
    ~ServiceBridgeManager();
    ServiceBridgeManager(const ServiceBridgeManager&) = delete;
    ServiceBridgeManager& operator=(const ServiceBridgeManager&) = delete;

    // "ExeDir" under the client's "Path" key; empty when it is missing or longer than 260 bytes.
    static std::string ReadExeDir();
    const std::string& ExeDir() const { return exeDir_; }

    BOOL CreateServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result);
    void KillSvcBridge(CServiceWnd** out, BOOL alsoPresentation);
    BOOL CreateNoticeServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result);
    BOOL CreateZVSHOSTServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result);
    BOOL CreateHtmlServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result);
    BOOL CreateTerminalServiceBridge(CServiceWnd** out, SERVICE_REQUEST* request, SERVICE_RESULT* result);

    void DMShowZVS(BOOL show, short frameId);
    BOOL DMIsShownZVS(short frameId);
    BOOL DMIsOpenableZVS(short frameId);
    void DMOpenZVS(short frameId, BOOL reopen);
    LONG DMRecvServiceMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);

    BOOL CreateMemoBuddyOcxBridge(CMemoProxy** out, QWidget* parent, UINT id);
    void DestroyMemoBuddyOcxBridge(CMemoProxy** out);
    BOOL CreateNavigatorOcxBridge(CNavigatorProxy** out, QWidget* parent, UINT id);
    void DestroyNavigatorOcxBridge(CNavigatorProxy** out);

    // Destroys the service window, the presentation window, the navigator and the memo, in this
    // order, and then the objects of windows destroyed earlier that still wait. What unloading does;
    // the client calls the bridges in the same order before it unloads the library.
    void TearDown();

    // For tests: what the manager holds.
    CServiceControlWnd* ServiceWindow() const { return serviceWindow_; }
    CServiceControlWnd* PresentationWindow() const { return presentationWindow_; }
    BOOL PresentationShown() const { return presentationShown_; }

private:
    void CopyRequest(const SERVICE_REQUEST& request);
    bool PresentationLive() const { return presentationWindow_ && presentationWindow_->IsWindowAlive(); }
    void HidePresentation();
    void ShowPresentation();
    // Creates the wrapper as the service window and starts it; on failure the registration goes, the
    // kind's box shows and *out is null.
    BOOL CreateServiceWindow(CServiceWnd** out, Wrapper wrapper, LPARAM item, const ServiceChoice& start);
    BOOL ShowPresentationFor(CServiceWnd** out);
    BOOL StartWebByScript(CServiceWnd** out, const ServiceChoice& choice, SERVICE_RESULT* result);
    void FailCreation(CServiceControlWnd* window);
    // Destroys the window (if it still is one) and then the wrapper, or retires it while any hosted
    // control's code runs.
    template <typename T> void DestroyWindow(QPointer<T>& window);
    void ScheduleDeleteRetired(int delayMs);
    void DeleteRetiredWhenIdle();
    void DeleteRetired();

    std::string exeDir_;
    UINT controlId_ = 0;
    CMenuItem* item_ = nullptr;
    QPointer<CServiceControlWnd> serviceWindow_;
    QPointer<CServiceControlWnd> presentationWindow_;
    QPointer<CMemo> memo_;
    QPointer<CNavigator> navigator_;
    QPointer<QWidget> parent_;
    std::string pageName_;
    BOOL presentationShown_ = FALSE;
    std::vector<QPointer<QWidget>> retired_;
    std::unique_ptr<QTimer> flushTimer_;
};

} // namespace panehost
