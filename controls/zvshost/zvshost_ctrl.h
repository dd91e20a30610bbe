// zvshost_ctrl.h: CZvshostCtrl, the presentation-service control. The service-window library keeps
// one in the presentation-service window and hands it every presentation node. It owns the engine's
// first window (kept the size of its client area), is the engine's host window (the engine's requests
// arrive as WM_ZVS_HOSTREQUEST and leave as host requests; the host's data letters are pulled from the
// service-data ring and fed to the engine), builds the default menu of a node without a frame file,
// opens the system frames on the host's demand, and offers a context menu with the background
// picture that it keeps in its own profile. While the engine waits for the host it holds owner slot 5
// of the host's counted modal lock.
#pragma once

#include "controls/zvshost/zvs_engine.h"
#include "platform/com/control.h"
#include "veskutil/menuitem.h"
#include "zvsdef/zvs_default_menu.h"

#include <memory>
#include <string>

class CZvshostCtrl : public platform::Control {
public:
    // Context-menu commands.
    static constexpr UINT kCmdBackward = 0x1000;
    static constexpr UINT kCmdForward = 0x1001;
    static constexpr UINT kCmdAddFavorite = 0x1002;
    static constexpr UINT kCmdClose = 0x1003;
    static constexpr UINT kCmdSetBackImage = 0x1004;
    static constexpr UINT kCmdClearBackImage = 0x1005;
    // The single-shot timer that waits out the double-click time after a right press.
    static constexpr UINT_PTR kDoubleClickTimer = 1;

    explicit CZvshostCtrl(std::unique_ptr<CZvsEngine> engine);
    ~CZvshostCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DZvshost.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void CmdLineMsg(LONG code);
    void DMShowZVS(LONG show, short frameId);
    void DMTransCancel();
    LONG DMIsShownZVS(short frameId);
    LONG DMIsOpenableZVS(short frameId);
    void DMOpenZVS(short frameId, LONG reopen);
    LONG DMRecvServiceMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void AboutBox();

    // State the tests read.
    bool IsBusy() const { return m_bBusy; }
    bool IsChannelWanted() const { return m_bChannel; }
    bool IsDefaultMenuPending() const { return m_bDefaultMenu; }
    int GetLastStreamID() const { return m_nLastStreamID; }
    const std::string& GetQuickImage() const { return m_strQuickImage; }
    const std::string& GetBackFolder() const { return m_strBackFolder; }
    CZVSDefaultMenu& GetDefaultMenu() { return m_DefaultMenu; }
    QWidget* GetEngineWindow() const { return m_pZVSWnd; }
    // The module-wide memory-transfer phase.
    static int GetTransferPhase();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where the control keeps the background picture the member chose.
    static constexpr char kProfileKey[] = "Software\\Orvane\\ZVSHOST\\ZVS Serivce";
    static constexpr char kBackTileKey[] = "BackTileImage";

    LRESULT OnCreate();
    void OnDestroy();
    void OnSize();
    void OnShowHidden();
    void OnChar(WPARAM key);
    void OnRButtonDown(WPARAM wParam, LPARAM lParam);
    void OnRButtonDblClk(WPARAM wParam);
    void OnDoubleClickWaitOver();
    void OnCommand(UINT id);
    LRESULT OnHostRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnCloseFrame(WPARAM fid);
    void OnHostEvent(WPARAM wParam, LPARAM lParam);

    // Host letters.
    void OnMemoryData(bool last, bool fromService);
    void OnRecordData(bool last);
    void OnTransferFailed(bool fromService);
    void OnFileWritten(bool fromService);
    void OnOperandData(bool last);

    // Engine requests.
    void RequestFile(WORD streamId, const char* name, char letter, bool needsName);
    void RequestMenu(const char* code);
    void OnInputWait(LPARAM flag);

    void ChangeNode();
    void OpenInfoFrame();
    std::string BuildDefaultMenu();
    void MakeDefaultMenu();
    void EndOfLoad(bool ready);
    void OpenSystemFrame(int fid, const char* file);
    void ExitNotice();
    void ShowContextMenu(QPoint at);
    void ChooseBackImage();
    bool IsTopNode() const;
    bool PathInCache(const std::string& path) const;

    // Host requests and events.
    void SendToHost(const char* text, char letter);
    void TakeLock();
    void ReleaseLock();
    std::string ProfileString(const char* section, const char* key);
    int ProfileInt(const char* section, const char* key, int fallback);
    // Pulls from the service-data ring: the data and its length, 0 when none.
    long Pull(short option, char** data);
    void Release(long length);

    std::unique_ptr<CZvsEngine> m_pEngine;
    QWidget* m_pZVSWnd = nullptr;
    CZVSDefaultMenu m_DefaultMenu;
    bool m_bBusy = false;
    // Slot 5 as this control holds it: the frame's lock counts any owner's release, so a release
    // of a hold the control never took would free another owner's.
    bool m_bLockHeld = false;
    bool m_bDefaultMenu = false;
    bool m_bInfoFrame = false;
    bool m_bChannel = false;
    int m_nLastStreamID = -1;
    std::string m_strQuickImage;
    std::string m_strBackFolder;
    bool m_bQuickImageInMenu = false;
    CMenuItem* pMenuItem = nullptr;

    std::string m_strImageOnDir;
    std::string m_strZvsDir;
    std::string m_strOclDir;
    std::string m_strImageDir;
    // A right press waiting to see whether a double click follows.
    bool m_bWaitingDoubleClick = false;
    QPoint m_ptRightPress;
};
