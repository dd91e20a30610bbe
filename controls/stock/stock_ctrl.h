// stock_ctrl.h: CStockCtrl, the stock service's control. The service-window library creates one per
// stock window, gives it its menu node and names one screen through CmdLineMsg; the control shows
// that screen for its whole life: the title at the top, one view in the middle, the input bar of
// the screen's input kind and the tool bar at the bottom. Host letters arrive through RecvMsg and go
// to its registered messages: '6' starts a 20-second wait for 'A' "STOCK", after which the control
// asks for the code-file dates, fetches the changed code files one by one and requests the screen;
// 'L' blocks carry records for the views, 'Q' notices. Requests go out as events. User-interface
// thread only.
#pragma once

#include "controls/stock/stock_screens.h"
#include "controls/stock/stock_state.h"
#include "controls/stock/stock_util.h"
#include "controls/stock/stock_util_wnd.h"
#include "platform/com/control.h"

#include <QPixmap>
#include <array>
#include <memory>
#include <optional>
#include <string>

class CMenuItem;
class CStockInputBar;
class CStockNoticeDlg;
class CStockProfile;
class CStockShortNoticeDlg;
class CStockTitle;
class CStockToolBar;
class CStockView;
class CStockWaitDlg;

// Commands of the tool bar and of the control's own windows.
constexpr UINT ID_STOCK_TOOLBAR = 33301;
constexpr UINT ID_STOCK_AUTOVIEW = 33302;
constexpr UINT ID_STOCK_CODESEARCH = 33303;
constexpr UINT ID_STOCK_AUTOREFRESH = 33304;
constexpr UINT ID_STOCK_GETCODES = 33307;
constexpr UINT ID_STOCK_SAVE = 33308;
constexpr UINT ID_STOCK_CLOSE = 33309;
constexpr UINT ID_STOCK_REQUEST = 33315;
constexpr UINT ID_STOCK_NOTICEOK = 33317;
constexpr UINT ID_STOCK_SHORTNOTICEOK = 33318;
constexpr UINT ID_STOCK_TOOLBARSIZE = 33324;

// The timers: the auto-refresh tick and the wait for letter 'A'.
constexpr UINT_PTR kAutoRefreshTimer = 503;
constexpr UINT_PTR kResponseTimer = 507;
constexpr UINT kResponseTimeoutMs = 20000;

class CStockCtrl : public platform::Control, public CStockScreenState, private CStockRecordSink {
public:
    static constexpr UINT kUtilId = 501;
    static constexpr UINT kTitleId = 502;
    static constexpr UINT kInputBarId = 504;

    CStockCtrl();
    ~CStockCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DStock.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, LONG wParam, LONG lParam, short send);
    void CmdLineMsg(LPARAM text);
    BOOL IsPrintable();
    void Print();
    BOOL IsExitPossible();
    void ProcessPendingExit();
    void Terminate();

    // State the views, windows and dialogs read and change.
    int ScreenNumber() const override { return m_nScreen; }
    int CaptionId() const { return m_nCaptionId; }
    int InputKind() const override { return m_nInputKind; }
    int TimeStep() const { return m_nTimeStep; }
    void SetTimeStep(int step) { m_nTimeStep = step; }
    bool Busy() const override { return m_bBusy; }
    HWND CommandWindow() const override { return GetSafeHwnd(); }
    bool Exiting() const { return m_bExiting; }
    bool SmallFonts() const { return m_bSmallFonts; }
    CStockPaging& Paging() { return m_paging; }
    CStockSelections& Selections() { return m_selections; }
    CStockUtil& Util() { return m_util; }
    CStockProfile& Profile();
    bool AutoRefresh() const { return m_bAutoRefresh; }
    int AutoMinutes() const { return m_nAutoMinutes; }
    int AutoSeconds() const { return m_nAutoSeconds; }
    // Switches auto refresh on (timer 503 restarted with the interval) or off.
    void SetAutoRefresh(bool on, int minutes, int seconds);
    const std::array<bool, kCodeFileCount>& DownloadFlags() const { return m_downloadFlags; }
    QSize ButtonSize() const { return m_buttonSize; }

    CStockView* View(StockView view) const;
    // The first existing view in the order A to F.
    CStockView* CurrentView() const;
    void DestroyMultiView();
    CStockTitle* Title() const { return m_pTitle.get(); }
    CStockToolBar* ToolBar() const { return m_pToolBar.get(); }
    CStockInputBar* InputBar() const { return m_pInputBar.get(); }
    CStockWaitDlg* WaitWindow() const { return m_pWait.get(); }
    CStockNoticeDlg* NoticeWindow() const { return m_pNotice.get(); }
    CStockShortNoticeDlg* ShortNoticeWindow() const { return m_pShortNotice.get(); }

    void ResetScreen();
    void RequestScreen();
    void CreateScreenView();
    void RecalcLayout();
    void SetTitleText();
    void FocusInput();
    // A bitmap or cursor picture of the module's resources; empty when missing.
    QPixmap Bitmap(int id) const;
    QPixmap CursorPicture(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Creation and leaving.
    void OnCreate();
    void OnDestroy();
    void ExitService();

    // Host letters.
    void OnExecStart();
    void OnConfRecord(LPARAM lParam);
    void OnListRecords(LPARAM lParam);
    void OnNotice(LPARAM lParam);
    void OnFileDone();
    void OnTimer(UINT_PTR id);
    void DiscardData();
    std::string_view GetSvcData(short option);
    void UpdateSvcData(long count);
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void OnDateRecord(std::string_view record, long bodyLength) override;
    void OnScreenRecord(StockView view, const char* record, long bodyLength) override;

    // Requests.
    void SendRequest(int kind, const std::string& text);
    void RequestCodeDates();
    // Requests the first code file whose flag is set; false when none is.
    bool RequestNextCodeFile();
    void CodeFilesReady();

    // Commands.
    void OnCommand(UINT id);
    void OnAutoView();
    void OnCodeSearch();
    void OnAutoRefreshDialog();
    void OnNextPage();
    void OnNextList();
    void OnGetCodes();
    void OnSaveText();
    void OnToolbarSize();
    void ShowWait(const std::string& text);
    void CloseWait();
    void EnableInput(bool on);
    std::string HostProfileString(const char* section, const char* key);

    // The utility window 501 with the receive buffer and the utilities.
    CStockUtilWnd m_util;
    CMenuItem* m_pMenuItem = nullptr;
    int m_nScreen = 0;
    int m_nCaptionId = 0;
    int m_nInputKind = 0;
    int m_nTimeStep = 0;
    CStockPaging m_paging;
    CStockSelections m_selections;
    bool m_bBusy = true;
    bool m_bExiting = false;
    bool m_bExitPending = false;
    bool m_bDestroyed = false;
    bool m_bSmallFonts = false;
    bool m_bAutoRefresh = false;
    int m_nAutoMinutes = 1;
    int m_nAutoSeconds = 0;
    std::array<bool, kCodeFileCount> m_downloadFlags{true, true, true, true, true};
    // The host's date of each file to download, stored when the file has arrived.
    std::array<std::optional<std::string>, kCodeFileCount> m_pendingDates;
    // 'M' answers that did not bring the file asked for.
    int m_nFileMisses = 0;
    // A date record came in this transfer; the packet error drops the rest of a transfer.
    bool m_bDateRecord = false;
    bool m_bDroppingTransfer = false;
    QSize m_buttonSize{55, 36};
    std::string m_exeDir;

    std::unique_ptr<CStockTitle> m_pTitle;
    std::unique_ptr<CStockToolBar> m_pToolBar;
    std::unique_ptr<CStockInputBar> m_pInputBar;
    std::array<std::unique_ptr<CStockView>, 7> m_views;
    std::unique_ptr<CStockWaitDlg> m_pWait;
    std::unique_ptr<CStockNoticeDlg> m_pNotice;
    std::unique_ptr<CStockShortNoticeDlg> m_pShortNotice;
};
