// zvs_wnd.h: CZVSWnd, an engine window. The host control's first engine window is a child of the
// host's widget; a frame can spawn further ones as top-level windows. It holds the frame manager that
// lays its frames out, paints the background between the frames (the tiled picture or the window
// colour), scrolls the frame area with two scroll bars it places itself (disabled rather than hidden
// while the layout asks for them), carries out the open, close and reset requests that reach it as
// messages (0x1402 to 0x1404, 0x1430), and passes characters, commands and mouse messages on to its host
// window. Frame windows of normal frames are children of its client area.
#pragma once

#include "zvscore/frame_mgr.h"
#include "zvscore/scroll_codes.h"

#include "platform/core/messages.h"

#include <QWidget>

#include <string>

class CDC;
class QScrollBar;

constexpr UINT WM_ZVS_OPENFRAME = 0x1402;
constexpr UINT WM_ZVS_CLOSEFRAME = 0x1403;
constexpr UINT WM_ZVS_NEWFRAME = 0x1404;
constexpr UINT WM_ZVS_DESTROYWND = 0x1430;

// A scroll bar's state as the layout sets it.
struct tagSCROLLSTATE {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    bool Shown() const { return max > min; }
};

class CZVSWnd : public QWidget, public MessageWindow {
public:
    static constexpr int kControlID = 0x3333;
    static constexpr int kBarSize = 16;

    CZVSWnd();
    ~CZVSWnd() override;

    // Stores host and spawn flag and makes the window: a hidden child of host (spawn 0) or a top-level
    // window over host's screen rectangle titled `title`. host may be null.
    int CreateZVSWnd(QWidget* host, int id, int spawn, const char* title);
    int OpenFrame(const char* name, int popup, int fid, int startPage, const char* title);
    void CloseFrame(const char* name);
    void CloseFrame(int fid);
    void NewFrame();
    void ResetTFrameSize() { m_FrameMgr.SetTFrameSize(0, 0); }
    CFrameObj* GetFrameObj(int fid) const { return m_FrameMgr.GetFrameObj(fid); }
    CFrameObj* GetFrameObj(const char* name) const { return m_FrameMgr.GetFrameObj(name); }
    CFrameMgr* GetFrameMgr() { return &m_FrameMgr; }
    QWidget* GetParentWnd() const { return m_pHost; }
    HWND GetHostHwnd() const { return m_hHost; }
    int IsPopupWindow() const { return m_nSpawn; }
    // The client area: frame windows of normal frames live in it; its size is the layout's.
    QWidget* GetClientWidget() const { return m_pClient; }
    QSize GetClientSize() const;

    // What the layout asks of the window's bars: both ranges and positions, or none (both hidden).
    void SetScrollBars(const tagSCROLLSTATE& h, const tagSCROLLSTATE& v);
    void HideScrollBars();
    const tagSCROLLSTATE& GetHScroll() const { return m_H; }
    const tagSCROLLSTATE& GetVScroll() const { return m_V; }
    bool IsScrollBarShown(bool vertical) const;
    bool IsScrollBarEnabled(bool vertical) const;
    // A spawned window takes the client size of its frames.
    void ResizeClient(int width, int height);
    // Scrolling with a Windows scroll code.
    void OnHScroll(UINT code, int thumb);
    void OnVScroll(UINT code, int thumb);
    // Repaints a part of the client area (null: all) now, without the frame windows.
    void RepaintClient(const RECT* rect);
    int Draw(CDC* dc);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceBars();
    void ForwardToHost(UINT msg, WPARAM wParam, LPARAM lParam);
    int ScrollTo(tagSCROLLSTATE& bar, UINT code, int thumb, int client);
    void PaintClient(QPaintEvent* event);

    CFrameMgr m_FrameMgr;
    QWidget* m_pHost = nullptr;
    HWND m_hHost;
    int m_nSpawn = 0;
    QWidget* m_pClient = nullptr;
    QScrollBar* m_pHBar = nullptr;
    QScrollBar* m_pVBar = nullptr;
    tagSCROLLSTATE m_H;
    tagSCROLLSTATE m_V;
    bool m_bLayingOut = false;
    bool m_bSyncingBars = false;
    bool m_bDestroyed = false;
};
