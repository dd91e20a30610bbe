// zvs_wnd.cpp: the engine window: creation, its messages, scrolling and the background.
#include "zvscore/zvs_wnd.h"

#include "zvscore/dc.h"
#include "zvscore/engine_resources.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// Builds the key state of a Windows mouse message from the buttons held and the modifiers: the
// left button with Shift gives 0x0005.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    keys |= (buttons & Qt::LeftButton) ? 0x0001 : 0;
    keys |= (buttons & Qt::RightButton) ? 0x0002 : 0;
    keys |= (modifiers & Qt::ShiftModifier) ? 0x0004 : 0;
    keys |= (modifiers & Qt::ControlModifier) ? 0x0008 : 0;
    keys |= (buttons & Qt::MiddleButton) ? 0x0010 : 0;
    return keys;
}

// The Windows mouse message of a Qt mouse event; 0 for others.
UINT MouseMessage(const QMouseEvent* e) {
    // The button's down message; release and double click follow it by 1 and 2, so the right
    // button gives 0x0204, 0x0205 and 0x0206. A move does not use it.
    const int base = e->button() == Qt::RightButton    ? 0x0204
                     : e->button() == Qt::MiddleButton ? 0x0207
                                                       : 0x0201;
    switch (e->type()) {
    case QEvent::MouseMove:
        return 0x0200;
    case QEvent::MouseButtonPress:
        return static_cast<UINT>(base);
    case QEvent::MouseButtonRelease:
        return static_cast<UINT>(base + 1);
    case QEvent::MouseButtonDblClick:
        return static_cast<UINT>(base + 2);
    default:
        return 0;
    }
}

} // namespace

// The window holds a client widget and two bars. The client's paint and mouse events come back
// through eventFilter, and the bars' actions go to OnHScroll and OnVScroll.
CZVSWnd::CZVSWnd() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_pClient = new QWidget(this);
    m_pClient->setObjectName(QStringLiteral("client"));
    // Qt does not clear the background first, so PaintClient must cover the whole exposed area.
    m_pClient->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    m_pClient->setMouseTracking(true);
    m_pClient->installEventFilter(this);
    m_pHBar = new QScrollBar(Qt::Horizontal, this);
    m_pVBar = new QScrollBar(Qt::Vertical, this);
    m_pHBar->hide();
    m_pVBar->hide();
    const auto wire = [this](QScrollBar* bar, bool vertical) {
        QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [this, bar, vertical](int action) {
            if (m_bSyncingBars) {
                return;
            }
            // A dragged slider matches none of the cases and keeps this code, with the thumb
            // position as its target.
            UINT code = SB_THUMBTRACK;
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                code = SB_LINEUP;
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                code = SB_LINEDOWN;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = SB_PAGEUP;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = SB_PAGEDOWN;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = SB_TOP;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = SB_BOTTOM;
                break;
            default:
                break;
            }
            const int thumb = bar->sliderPosition();
            if (vertical) {
                OnVScroll(code, thumb);
            } else {
                OnHScroll(code, thumb);
            }
            // Qt has moved the slider by its own step but not yet taken over the value. The
            // position the engine settled on replaces it, so the bar and the content agree.
            bar->setSliderPosition(vertical ? m_V.pos : m_H.pos);
        });
    };
    wire(m_pHBar, false);
    wire(m_pVBar, true);
}

// After WM_ZVS_DESTROYWND the destructor calls Detach and ResetFrame a second time, so both must
// accept that. The flag is set first, so a destroy message that comes in meanwhile does nothing.
CZVSWnd::~CZVSWnd() {
    m_bDestroyed = true;
    ZVSMgr::GetSpawnZVSMgr()->Detach(this);
    m_FrameMgr.ResetFrame();
}

// With spawn 0 the window becomes a hidden child of the host; otherwise it is a top-level window
// shown at once. The frame manager gets its parent window before either path, and the result is 1
// in both.
int CZVSWnd::CreateZVSWnd(QWidget* host, int id, int spawn, const char* title) {
    m_pHost = host;
    auto* hostWindow = dynamic_cast<MessageWindow*>(host);
    // A host that is no MessageWindow leaves the handle empty, and ForwardToHost then drops its
    // messages.
    m_hHost = hostWindow != nullptr ? hostWindow->GetSafeHwnd() : HWND();
    m_nSpawn = spawn;
    m_FrameMgr.SetParentWnd(this);
    if (spawn == 0) {
        setParent(host);
        setObjectName(QStringLiteral("zvs%1").arg(id));
        hide();
        return 1;
    }
    setParent(nullptr);
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("spawn"));
    setWindowTitle(title != nullptr ? platform::FromCp949(title) : QString());
    setWindowIcon(zvscore::FrameIcon());
    if (host != nullptr) {
        // A top-level window is placed in screen coordinates, so the host's corner is mapped
        // before the new window is laid over it.
        setGeometry(QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
    } else {
        resize(320, 240);
    }
    // A spawned window is seen from the start; its frames size it as they arrive.
    show();
    return 1;
}

int CZVSWnd::OpenFrame(const char* name, int popup, int fid, int startPage, const char* title) {
    return m_FrameMgr.CreateFrame(name, popup, fid, startPage, title);
}

void CZVSWnd::CloseFrame(const char* name) {
    const int fid = m_FrameMgr.GetFIDByName(name);
    // An id of -1 alone does not settle that the frame is missing, so a lookup by name decides
    // whether DeleteFrame is called.
    if (fid != -1 || m_FrameMgr.GetFrameObj(name) != nullptr) {
        m_FrameMgr.DeleteFrame(fid);
    }
}

void CZVSWnd::CloseFrame(int fid) {
    m_FrameMgr.DeleteFrame(fid);
}

void CZVSWnd::NewFrame() {
    m_FrameMgr.ResetFrame();
}

QSize CZVSWnd::GetClientSize() const {
    return m_pClient->size();
}

// The message is posted, so the host handles it after the current handler has returned.
void CZVSWnd::ForwardToHost(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_hHost) {
        ::PostMessage(m_hHost, msg, wParam, lParam);
    }
}

// Takes both posted messages and direct calls from closeEvent and eventFilter. Keys, commands and
// mouse messages go on to the host; the result is 0 throughout.
LRESULT CZVSWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_ZVS_OPENFRAME:
        // lParam only identifies the open request. When no block is handed over for it, no frame
        // is opened.
        if (const auto block = ZVSMgr::GetSpawnZVSMgr()->TakeOpenBlock(lParam)) {
            OpenFrame(block->name, block->popup, block->fid, block->startPage, block->title);
        }
        return 0;
    case WM_ZVS_CLOSEFRAME:
        CloseFrame(static_cast<int>(wParam));
        return 0;
    case WM_ZVS_NEWFRAME:
        NewFrame();
        return 0;
    case WM_ZVS_DESTROYWND:
        // The flag lets the teardown run once, however often the message comes. The window may be
        // inside its own event handler here, so deletion is left to the event loop.
        if (!m_bDestroyed) {
            m_bDestroyed = true;
            hide();
            m_FrameMgr.ResetFrame();
            ZVSMgr::GetSpawnZVSMgr()->Detach(this);
            deleteLater();
        }
        return 0;
    case WM_HSCROLL:
        // The cast keeps the sign of the 16-bit position: 0xFFFF is -1, not 65535.
        OnHScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_CHAR:
    case WM_COMMAND:
        ForwardToHost(msg, wParam, lParam);
        return 0;
    default:
        // The range covers moves and the down, up and double-click messages of three buttons; the
        // wheel at 0x020A lies outside it.
        if (msg >= 0x0200 && msg <= 0x0209) {
            ForwardToHost(msg, wParam, lParam);
        }
        return 0;
    }
}

// Ignoring the event keeps Qt from closing the window itself; the destroy message hides it and
// schedules its deletion.
void CZVSWnd::closeEvent(QCloseEvent* event) {
    // The user closing a spawned window removes its frames and its entry.
    event->ignore();
    WindowProc(WM_ZVS_DESTROYWND, 0, 0);
}

void CZVSWnd::resizeEvent(QResizeEvent*) {
    PlaceBars();
}

void CZVSWnd::paintEvent(QPaintEvent*) {
    // Only the square between the two bars is the window's own.
    if (m_pHBar->isVisible() && m_pVBar->isVisible()) {
        QPainter(this).fillRect(m_pVBar->x(), m_pHBar->y(), kBarSize, kBarSize, palette().button());
    }
}

// Lays out the client and both bars, which appear and vanish together. OnSize can lead back here
// through SetScrollBars or HideScrollBars; m_bLayingOut stops that recursion, and the loop picks
// up the changed state instead. Three passes are the limit, so a layout that keeps switching the
// bars cannot run forever.
void CZVSWnd::PlaceBars() {
    if (m_bLayingOut) {
        return;
    }
    m_bLayingOut = true;
    // Showing or hiding the bars changes the client size, which the layout then sees again.
    for (int pass = 0; pass < 3; ++pass) {
        const bool bars = m_H.Shown() || m_V.Shown();
        const int w = std::max(0, width() - (bars ? kBarSize : 0));
        const int h = std::max(0, height() - (bars ? kBarSize : 0));
        m_pClient->setGeometry(0, 0, w, h);
        m_pHBar->setGeometry(0, h, w, kBarSize);
        m_pVBar->setGeometry(w, 0, kBarSize, h);
        m_pHBar->setVisible(bars);
        m_pVBar->setVisible(bars);
        // A spawned window is placed in one pass and its frames are not told of the size.
        if (m_nSpawn != 0) {
            break;
        }
        m_FrameMgr.OnSize(SIZE_RESTORED, w, h);
        // The layout is settled once the frames want the same bars that this pass allowed for.
        if ((m_H.Shown() || m_V.Shown()) == bars) {
            break;
        }
    }
    m_bLayingOut = false;
}

// Copies both states, brings the Qt bars in line with them and lays out again, unless a layout is
// already running and will see the new state itself.
void CZVSWnd::SetScrollBars(const tagSCROLLSTATE& h, const tagSCROLLSTATE& v) {
    m_H = h;
    m_V = v;
    m_bSyncingBars = true;
    for (auto [bar, state] : {std::pair{m_pHBar, &m_H}, std::pair{m_pVBar, &m_V}}) {
        // Qt's maximum is the last start position, not the content's end: 0 to 1000 with a page of
        // 300 gives 0 to 700. Content of 200 with the same page gives 0 to 0, and the bar is
        // disabled below.
        bar->setRange(state->min, std::max(state->min, state->max - state->page));
        bar->setPageStep(std::max(1, state->page));
        bar->setSingleStep(5);
        bar->setValue(state->pos);
        bar->setEnabled(state->max - state->min > state->page);
    }
    m_bSyncingBars = false;
    if (!m_bLayingOut) {
        PlaceBars();
    }
}

void CZVSWnd::HideScrollBars() {
    m_H = tagSCROLLSTATE{};
    m_V = tagSCROLLSTATE{};
    if (!m_bLayingOut) {
        PlaceBars();
    }
}

// isHidden looks at the bar's own setting, so the answer holds while the whole window is hidden,
// when isVisible would be false.
bool CZVSWnd::IsScrollBarShown(bool vertical) const {
    return (vertical ? m_V : m_H).Shown() && !(vertical ? m_pVBar : m_pHBar)->isHidden();
}

bool CZVSWnd::IsScrollBarEnabled(bool vertical) const {
    return (vertical ? m_pVBar : m_pHBar)->isEnabled() && IsScrollBarShown(vertical);
}

// Applies to spawned windows only; the resize reaches PlaceBars through resizeEvent.
void CZVSWnd::ResizeClient(int width, int height) {
    if (m_nSpawn == 0 || width <= 0 || height <= 0) {
        return;
    }
    resize(width, height);
}

// Works out the new position without storing it, so the callers can see whether anything changed.
// A line is 5 units and a page half the client; an unknown code keeps the position.
int CZVSWnd::ScrollTo(tagSCROLLSTATE& bar, UINT code, int thumb, int client) {
    int pos = bar.pos;
    switch (code) {
    case SB_LINEUP:
        pos -= 5;
        break;
    case SB_LINEDOWN:
        pos += 5;
        break;
    case SB_PAGEUP:
        pos -= client / 2;
        break;
    case SB_PAGEDOWN:
        pos += client / 2;
        break;
    case SB_TOP:
        pos = bar.min;
        break;
    case SB_BOTTOM:
        pos = bar.max;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        pos = thumb;
        break;
    default:
        break;
    }
    // With 0 to 1000 and a client of 300, SB_BOTTOM asks for 1000 and gets 700, and a line up from
    // 3 asks for -2 and gets 0. When the client exceeds the content the upper limit falls below
    // min, and the outer max makes min win.
    pos = std::max(bar.min, std::min(pos, bar.max - client));
    return pos;
}

void CZVSWnd::OnHScroll(UINT code, int thumb) {
    const int pos = ScrollTo(m_H, code, thumb, GetClientSize().width());
    // An unchanged position, such as a step at the end of the range, does not disturb the frames.
    // Otherwise the state is stored first, then the bar follows, then the frames scroll.
    if (pos != m_H.pos) {
        m_H.pos = pos;
        m_bSyncingBars = true;
        m_pHBar->setValue(pos);
        m_bSyncingBars = false;
        m_FrameMgr.OnHScroll(pos);
    }
}

// The vertical counterpart of OnHScroll, limited by the client's height.
void CZVSWnd::OnVScroll(UINT code, int thumb) {
    const int pos = ScrollTo(m_V, code, thumb, GetClientSize().height());
    if (pos != m_V.pos) {
        m_V.pos = pos;
        m_bSyncingBars = true;
        m_pVBar->setValue(pos);
        m_bSyncingBars = false;
        m_FrameMgr.OnVScroll(pos);
    }
}

// Without a rectangle the whole client is queued for a later paint; with one, that part is painted
// before the call returns, unless it is empty or the client is not visible.
void CZVSWnd::RepaintClient(const RECT* rect) {
    if (rect == nullptr) {
        m_pClient->update();
    } else if (!IsRectEmpty(*rect) && m_pClient->isVisible()) {
        m_pClient->repaint(ToQRect(*rect));
    }
}

int CZVSWnd::Draw(CDC* dc) {
    QPainter* p = dc->GetPainter();
    const RECT& clip = dc->GetClipBox();
    const QImage* tile = ZVSMgr::GetSystemInfo()->GetBackTileBitmap();
    // Besides giving a plain background, this keeps a tile of zero size from the divisions below.
    if (tile == nullptr || tile->isNull()) {
        p->fillRect(ToQRect(clip), Qt::white);
        return 1;
    }
    const int tw = tile->width();
    const int th = tile->height();
    p->save();
    p->setClipRect(ToQRect(clip));
    // Tiles start at multiples of their size, not at the clip's edge, so parts painted at
    // different times join up. With a width of 50 and clip.left 130, drawing starts at 100, and
    // the clip cuts off what lies outside.
    for (int y = (clip.top / th) * th; y < clip.bottom; y += th) {
        for (int x = (clip.left / tw) * tw; x < clip.right; x += tw) {
            p->drawImage(x, y, *tile);
        }
    }
    p->restore();
    return 1;
}

// Paints the exposed part into an image and copies it to the client in one step, so the half-drawn
// background is not seen.
void CZVSWnd::PaintClient(QPaintEvent* event) {
    const QRect box = event->rect();
    if (box.isEmpty()) {
        return;
    }
    QImage buffer(box.size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the buffer is drawn to the screen.
        QPainter p(&buffer);
        // Lets Draw work in client coordinates: the corner of the exposed part lands on pixel 0, 0
        // of the buffer.
        p.translate(-box.topLeft());
        // QRect's right and bottom are the last pixels inside, RECT's are exclusive: left 10 and
        // width 20 give 29, hence the 1 added.
        CDC dc(&p, RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1});
        Draw(&dc);
    }
    QPainter screen(m_pClient);
    screen.drawImage(box.topLeft(), buffer);
}

// True ends the handling, so the client's own paint and mouse handlers do not run for these
// events; other events pass through unchanged.
bool CZVSWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pClient) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Paint:
        PaintClient(static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QPoint pt = e->position().toPoint();
        // x goes in the low word and y in the high word. During a drag beyond the left or top edge
        // a coordinate is negative and is kept as 16 bits: -1 becomes 0xFFFF.
        WindowProc(MouseMessage(e), MouseKeys(e->buttons(), e->modifiers()),
                   MAKELONG(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())));
        return true;
    }
    default:
        return false;
    }
}
