// html_ctrl.h: CHtmlCtrl, the browser host control, in both builds (WEBLEAF_OLDER_BROWSER selects
// the older browser generation). It wraps one browser and works either in web mode, reporting
// address, busy state, status and progress to the main client, or in host-page mode, where pages and
// their pictures come over the host link with the letter 'm' and the service's link schemes become
// host requests. It also starts the launch table's programs and the mail program, and closes the
// service through the dial-up switch when the web ran over it. User-interface thread only.
#pragma once

#include "platform/com/control.h"
#include "platform/web/web_browser.h"
#include "veskutil/menuitem.h"

#include <memory>
#include <string>
#include <vector>

#ifdef WEBLEAF_OLDER_BROWSER
constexpr bool kOlderBrowser = true;
#else
constexpr bool kOlderBrowser = false;
#endif

class CHtmlCtrl : public platform::Control, private platform::WebBrowserEvents {
public:
    CHtmlCtrl();
    ~CHtmlCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DHtml.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void CmdLineMsg(LPARAM text);
    BOOL IsEditable();
    void Print();
    void UnDo();
    void Cut();
    void Copy();
    void Paste();
    void SelAll();
    BOOL IsFromFileable() { return FALSE; }
    void FromFile() {}
    void GoBack();
    void GoForward();
    void Stop();
    void GoHome();
    void Navigate(LPARAM address);
    LPARAM GetUrl();
    LPARAM GetUrlTitle();
    void HtmlClose();
    void HtmlRefresh();
    void HtmlFontSetting();
    BOOL IsPossible();
    void DoOption();
    void HtmlSaveAs();
    void AboutBox();

    platform::WebBrowser* Browser() const { return m_pBrowser.get(); }
    bool WebMode() const { return m_bWwwMode != FALSE; }
    const std::vector<std::string>& Pictures() const { return m_arrPictures; }
    const std::string& Page() const { return m_strPage; }
    const std::string& PageDir() const { return m_strPageDir; }
    // The process id of the program last started from the launch table; 0 when none.
    DWORD LaunchedProgram() const { return m_dwLaunchThread; }

    // The zoom level the next HtmlFontSetting applies, shared by every instance of the process.
    static int NextZoomStep();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The window's dialog keyboard handling sees the keys meant for the browser first: Tab and
    // Shift+Tab move the focus between the window's controls and go no further.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // platform::WebBrowserEvents.
    void OnBeforeNavigate(const std::string& address, bool* cancel) override;
    void OnNavigateComplete(const std::string& address) override;
    void OnDocumentComplete(bool topLevel) override;
    void OnStatusTextChange(const std::string& text) override;
    void OnProgressChange(long progress, long progressMax) override;
    void OnDownloadComplete() override;
    void OnTitleChange(const std::string& title) override;

    // Window messages.
    LRESULT OnCreate();
    void OnDestroy();
    LRESULT OnHostEvent(WPARAM letter, LPARAM lParam);
    void OnClose();
    void OnPppSwitch(LPARAM result);
    void OnIdleUpdate();
    void Exec(platform::BrowserCommand command);

    // The host's modal lock, owner slot 6.
    bool LockHeld();
    void TakeLockIfFree();
    void ReleaseOwnLock();
    void RequestHost(const std::string& text, char letter);
    std::string Profile(const char* section, const char* key, const char* defaultValue);
    int Message(const std::string& text, UINT type);

    // The launch table and the mail program (launch.cpp).
    void Launch(const std::string& rest);
    void EndLaunchedProgram();
    void StartMailProgram();

    // Host pages and their pictures (host_pages.cpp).
    void CheckHostPage(const std::string& text);
    void OnHostAnswer();
    void OnPageWalked(const std::optional<std::vector<std::string>>& addresses);
    void RewritePageFile();
    void RequestNextPicture();
    void CollectPictures(const std::string& status);
    bool InsidePictureFolder(const std::string& path);
    std::string UploadDialog();

#ifdef WEBLEAF_OLDER_BROWSER
    BOOL m_bCollecting = FALSE;
#endif
    std::vector<std::string> m_arrPictures;
    std::string m_strPage;
    std::string m_strPageDir;
    BOOL m_bWwwMode = FALSE;
    std::string m_strUrl;
    std::string m_strTitle;
#ifndef WEBLEAF_OLDER_BROWSER
    BOOL m_bReloadOnComplete = FALSE;
#endif
    DWORD m_dwLaunchThread = 0;
    CMenuItem* m_pMenuItem = nullptr;
    std::unique_ptr<platform::WebBrowser> m_pBrowser;
    BOOL m_bClosePending = FALSE;

    // Slot 6 is released only while this control holds it, never another owner's hold.
    bool m_bHoldsLock = false;
    // The launched program, kept as a process descriptor so that only that process is ever signalled.
    int m_nLaunchHandle = -1;
};
