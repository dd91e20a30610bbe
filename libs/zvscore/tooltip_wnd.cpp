// tooltip_wnd.cpp: showing, placing, painting and hiding a frame's tooltip.
#include "zvscore/tooltip_wnd.h"

#include "zvscore/content_obj.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"

#include "platform/text/cp949.h"
#include "veskutil/log_font.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cstring>

namespace {

// Measures a text, places a small window beside a rectangle, keeps it within the primary screen's
// size and paints it. Create ties the window to its frame window; Show stores the text and border
// style that paintEvent reads later and registers the window as the active tooltip. Hide and the
// destructor clear that registration only while it still names this window, since another tooltip
// may have replaced it. Mouse events are converted to the owner's coordinates and posted there.
constexpr QColor kYellow(255, 255, 224);

} // namespace

CToolTipWnd::CToolTipWnd() {
    LOGFONT lf;
    // In a LOGFONT a negative height means the character height, not the cell height, and weight
    // 400 is normal.
    lf.lfHeight = -12;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "\xB1\xBC\xB8\xB2"); // Gulim
    m_Font = QFontFromLogFont(lf);
    // Without this, showing the tooltip could activate it and take the keyboard focus from the
    // frame.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CToolTipWnd::~CToolTipWnd() {
    if (ZVSMgr::GetSpawnZVSMgr()->GetActiveToolTip() == this) {
        ZVSMgr::GetSpawnZVSMgr()->SetActiveToolTip(nullptr);
    }
}

int CToolTipWnd::Create(CWndFrame* owner) {
    m_pOwner = owner;
    // The flags make this a window of its own despite the parent, so later setGeometry calls take
    // screen coordinates.
    setParent(owner, Qt::ToolTip | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("tooltip"));
    setGeometry(0, 0, 0, 0);
    hide();
    return 1;
}

// An empty text returns before any member changes, so a tooltip already on screen stays as it is.
int CToolTipWnd::Show(CZVMLObj* obj, const RECT& r, const std::string& text, int border, int position) {
    if (text.empty()) {
        return 0;
    }
    m_strText = text;
    m_nBorder = border;
    m_nPosition = position;
    // The large rectangle only bounds the measurement. A text measured as 50 by 12 gives a window
    // of 56 by 16, which leaves room for the insets paintEvent uses. For r from (100,200) to
    // (140,220), position 1 then gives x = (240 - 56) / 2 = 92 and y = 200 - 16 = 184.
    const QRect measured = QFontMetrics(m_Font).boundingRect(QRect(0, 0, 10000, 10000), Qt::TextExpandTabs,
                                                             platform::FromCp949(m_strText));
    const int width = measured.width() + 6;
    const int height = measured.height() + 4;
    int x = 0;
    int y = 0;
    switch (position) {
    case 0:
        x = r.left - width;
        y = (r.top + r.bottom - height) / 2;
        break;
    case 1:
        x = (r.left + r.right - width) / 2;
        y = r.top - height;
        break;
    case 2:
        x = r.right;
        y = (r.top + r.bottom - height) / 2;
        break;
    case 4: {
        POINT pt;
        if (auto* content = dynamic_cast<CContentObj*>(obj)) {
            content->GetToolTipPos(&pt);
        }
        // The object's point is relative to the owner window, so the owner's screen origin is
        // added; without an owner it is used unchanged.
        const QPoint origin = m_pOwner != nullptr ? m_pOwner->mapToGlobal(QPoint(0, 0)) : QPoint();
        x = pt.x + origin.x();
        y = pt.y + origin.y();
        break;
    }
    default: // below; rules above 4 place it below as well
        x = (r.left + r.right - width) / 2;
        y = r.bottom;
        break;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    // On a screen 1024 wide, a window 56 wide at x = 1000 moves back to 968.
    if (x < 0) {
        x = 0;
    } else if (x + width > desk.width()) {
        x = desk.width() - width;
    }
    if (y < 0) {
        y = 0;
    } else if (y + height > desk.height()) {
        y = desk.height() - height;
    }
    setGeometry(x, y, width, height);
    show();
    // show() alone does not redraw a window that is already visible; this brings up the new text
    // at once.
    repaint();
    m_bShown = true;
    ZVSMgr::GetSpawnZVSMgr()->SetActiveToolTip(this);
    return 1;
}

int CToolTipWnd::Hide() {
    if (m_bShown) {
        hide();
        m_bShown = false;
        if (ZVSMgr::GetSpawnZVSMgr()->GetActiveToolTip() == this) {
            ZVSMgr::GetSpawnZVSMgr()->SetActiveToolTip(nullptr);
        }
    }
    return 1;
}

void CToolTipWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect client = rect();
    if (m_nBorder == 1) {
        p.setPen(Qt::black);
        p.setBrush(kYellow);
        // A one-pixel outline reaches one pixel beyond the rectangle's size at the right and
        // bottom, so the rectangle is shrunk to keep those edges visible.
        p.drawRect(client.adjusted(0, 0, -1, -1));
    } else if (m_nBorder == 2) {
        // The rounded shape does not cover the corners, so the whole window is filled first.
        p.fillRect(client, kYellow);
        p.setPen(Qt::black);
        p.setBrush(kYellow);
        p.drawRoundedRect(QRectF(client).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    } else {
        p.fillRect(client, kYellow);
    }
    if (!m_strText.empty()) {
        p.setFont(m_Font);
        p.setPen(Qt::black);
        p.drawText(client.adjusted(3, 3, -2, -2), Qt::TextExpandTabs, platform::FromCp949(m_strText));
    }
}

void CToolTipWnd::ForwardMouse(UINT msg, const QMouseEvent* event) {
    if (m_pOwner == nullptr) {
        return;
    }
    // The point goes through screen coordinates because the tooltip is a separate window from its
    // owner.
    const QPoint pt = m_pOwner->mapFromGlobal(mapToGlobal(event->position().toPoint()));
    WPARAM keys = 0;
    keys |= (event->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
    keys |= (event->buttons() & Qt::RightButton) ? MK_RBUTTON : 0;
    m_pOwner->PostMessage(msg, keys, MAKELONG(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())));
}

void CToolTipWnd::mouseMoveEvent(QMouseEvent* event) {
    ForwardMouse(WM_MOUSEMOVE, event);
}

void CToolTipWnd::mousePressEvent(QMouseEvent* event) {
    ForwardMouse(event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, event);
}

void CToolTipWnd::mouseReleaseEvent(QMouseEvent* event) {
    ForwardMouse(event->button() == Qt::RightButton ? WM_RBUTTONUP : WM_LBUTTONUP, event);
}

void CToolTipWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    ForwardMouse(event->button() == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, event);
}

LRESULT CToolTipWnd::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}
