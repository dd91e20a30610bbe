// postly_ctrl.h: CPostlyCtrl, the mail control. The service-window library creates it, gives it its
// menu node and a mode: 5 the service's mailbox, 6 the internet mailbox (7 and 8, the composer,
// show their tabs and wait for the open letter). A mailbox shows a tab strip of new, read and
// replied letters, the picture banner and the notice list above the letter list and the list tool
// bar at the bottom. Host data arrives through RecvMsg as WM_HOSTEVENT and goes to the mailbox
// protocol; requests, profile values and the host lock go out as events. User-interface thread only.
#pragma once

#include "controls/postly/adbannerwnd.h"
#include "controls/postly/mailbox_protocol.h"
#include "listwnd/profile_events.h"
#include "platform/com/control.h"
#include "veskutil/log_font.h"
#include "veskutil/menuitem.h"

#include <QCursor>
#include <filesystem>
#include <memory>
#include <string>

class CMailListCtrl;
class CMailTabCtrl;
class CSortListCtrl;
class CSvcToolBarCtrl;
class QMenu;

class CPostlyCtrl : public platform::Control,
                    public CProfileEvents,
                    public CBannerOwner,
                    private postly::CMailHostLink,
                    private postly::CMailboxView {
public:
    static constexpr UINT kListId = 110;
    static constexpr UINT kNoticeId = 111;
    static constexpr UINT kToolBarId = 150;
    static constexpr int kListButtons = 10;

    CPostlyCtrl();
    ~CPostlyCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DPostly.
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void CmdLineMsg(LPARAM code);
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    BOOL IsPrintable();
    void Print();
    BOOL IsUnDoable();
    void UnDo();
    BOOL IsCutable();
    void Cut();
    BOOL IsCopyable();
    void Copy();
    BOOL IsPasteable();
    void Paste();
    BOOL IsSelAllable();
    void SelAll();
    BOOL IsFromFileable();
    void FromFile();
    void Panic();
    void Terminate();

    // CProfileEvents: the host's profile events.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue) override;
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) override;
    void WriteProfileInt(const std::string& section, const std::string& key, int value) override;
    void WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value) override;

    // CBannerOwner.
    bool BannerLockHeld() override { return m_protocol.HostLockHeld(); }
    const std::string& BannerTarget() const override { return m_strBannerTarget; }
    void BannerGo(const std::string& target) override;

    // The windows, for tests and the layout.
    CMailTabCtrl* TabStrip() const { return m_pTab.get(); }
    CMailListCtrl* LetterList() const { return m_pList.get(); }
    CSortListCtrl* NoticeList() const { return m_pNotice.get(); }
    CSvcToolBarCtrl* ListToolBar() const { return m_pToolBar.get(); }
    CAdBannerWnd* Banner() const { return m_pBanner.get(); }
    const QRect& BannerRect() const { return m_rcBanner; }
    const postly::CMailboxProtocol& Protocol() const { return m_protocol; }
    QSize ButtonSize() const { return {m_nButtonWidth, m_nButtonHeight}; }

    // The letter numbers of the selected rows joined into ranges, or the current row's number.
    std::string GetSelectedKeys(bool multiple);
    // The writer's ID of the current row; FALSE when no column names it.
    BOOL GetItemUserId(std::string& id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Creation and windows.
    void OnCreate();
    void OnDestroy();
    BOOL CreateListWindows(int mode);
    QPixmap Bitmap(int id) const;
    void ShowListView(bool on);
    void ShowListWindows(bool on);
    void RecalcLayout();
    void LayoutListView();
    void OnTabChange(int index);
    void UpdateToolbars();

    // Commands.
    void OnCommand(UINT id, LPARAM lParam);
    void OnRightClick();
    void ShowCaptureMenu();
    void TrackMenu(int menu, int index);
    void InitMenuState(QMenu& menu);
    void OnToolbarSize();
    void OnFind();
    void OnClose();
    void OnListClick();
    BOOL CheckSelection(bool multiple, const char* caption);
    void MarkSelectedLetters();
    void MarkAllLetters();
    void ToggleMarksOfSelected(bool selectAllFirst);
    void FindByKeyword(const char* caption, const char* label, int mode, bool upper);
    void FindByDate();
    void RequestFirstPage();
    void CopyList(bool selectedOnly);
    void OnMemberCommand(UINT id);

    // The banner.
    void HandleBannerNotice();
    void ShowStoredBanner();
    void RequestNoticeRows();
    void DropBanner();

    // Files.
    std::filesystem::path Folder(const char* key, const char* fallback);
    void DeleteCacheFiles(bool withHtml);

    // CMailHostLink.
    std::string_view GetSvcData(short option) override;
    void UpdateSvcData(long length) override;
    void PutSvcData(const std::string& text) override;
    void SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) override;
    bool QueryLock() override;
    void TakeLock() override;
    void ReleaseLock() override;
    BYTE LastSubCode() override;

    // CMailboxView.
    int ShowMessage(const std::string& text, UINT type) override;
    void SetColumns(const std::vector<postly::ColumnSpec>& columns,
                    const postly::ColumnRoles& roles) override;
    int ListFontHeight() override { return m_lfList.lfHeight; }
    void AddNoticeRow(const std::string& row) override;
    void FillList(const std::vector<std::pair<std::string, int>>& rows) override;
    void SelectRow(int row) override;
    void OpenComposer() override {}
    void OnAdRecord(const std::string& target, const std::string& name, const std::string& stamp) override;
    void OnBannerNotice() override;
    void PostCommand(UINT command) override;
    void EndService() override;

    postly::CMailboxProtocol m_protocol{*this, *this};
    std::unique_ptr<CMailTabCtrl> m_pTab;
    std::unique_ptr<CAdBannerWnd> m_pBanner;
    std::unique_ptr<CSortListCtrl> m_pNotice;
    std::unique_ptr<CMailListCtrl> m_pList;
    std::unique_ptr<CSvcToolBarCtrl> m_pToolBar;
    CMenuItem* m_pMenuItem = nullptr;
    QCursor m_hand;

    int m_nButtonWidth = 55;
    int m_nButtonHeight = 36;
    int m_nMode = 5;
    BOOL m_bListMode = TRUE;
    BOOL m_bComposing = FALSE;
    LOGFONT m_lfList;
    std::filesystem::path m_mailDir;
    std::filesystem::path m_pictureDir;
    std::filesystem::path m_timeDir;
    int m_nDisplayBits = 8;

    QRect m_rcBanner{5, 28, 320, 64};
    std::string m_strBannerTarget;
    std::string m_strBannerName;
    std::string m_strBannerStamp;
    BOOL m_bBannerTargetWanted = FALSE;
    // A banner notice is being handled; notices that arrive meanwhile wait in the count.
    bool m_bBannerBusy = false;
    int m_nBannerWaiting = 0;
    bool m_bNoticeRowsAsked = false;
};
