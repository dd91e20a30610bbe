// control_host_bar.cpp: creation, docked size and the inner layout of a control host bar.
#include "client/session/control_host_bar.h"

#include "client/session/event_sinks.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "client/shell/window_styles.h"
#include "veskutil/dialogunits.h"

#include <QFrame>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QRubberBand>
#include <algorithm>

namespace {

// Dialog template 134 is 80 by 71 dialog units.
constexpr int kTemplateWidthDlu = 80;
constexpr int kTemplateHeightDlu = 71;
constexpr UINT kIdFrameStatic = 1005;
constexpr UINT kIdEdgeLine = 1004;
// A dragged size at or below this many pixels becomes the smallest bar.
constexpr int kMinDraggedSize = 10;
// A left bar 11 pixels wide gets w = 3, the edge line at 6 and a sizing zone over pixels 9 and 10,
// so a strip remains to drag it open again.
constexpr int kSmallestBar = 11;

// A rectangle given by its edges, the right and bottom ones outside it.
QRect FromEdges(int left, int top, int right, int bottom) {
    // Edges 3 and 91 give a width of 88, covering pixels 3 to 90.
    return QRect(left, top, right - left, bottom - top);
}

// The id becomes the object name, and the Qt parent owns the new frame.
QFrame* MakeStatic(QWidget* parent, UINT id, QFrame::Shape shape, QFrame::Shadow shadow) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::number(id));
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    return frame;
}

} // namespace

BOOL CControlHostBar::Create(QWidget* parentFrame, UINT, DWORD style, UINT barId) {
    // The border bits of the style are dropped here; the layout and the drag direction depend on
    // the alignment alone.
    m_dwAlignment = style & CBRS_ALIGN_ANY;
    setParent(parentFrame);
    setObjectName(QString::number(barId));
    // Both statics are made before show(), because LayoutChildren does nothing while
    // m_pFrameStatic is null.
    m_pFrameStatic = MakeStatic(this, kIdFrameStatic, QFrame::Box, QFrame::Plain);
    m_pFrameStatic->setStyleSheet("color: gray");
    m_pEdgeLine = MakeStatic(this, kIdEdgeLine, QFrame::Panel, QFrame::Sunken);
    // Read after setParent, since a Qt child takes over its parent's font and the dialog units are
    // derived from it.
    const DialogUnits units(font());
    m_sizeDocked = QSize(units.X(kTemplateWidthDlu), units.Y(kTemplateHeightDlu));
    setMouseTracking(true); // the sizing cursor over the edge
    show();
    return TRUE;
}

// size holds width, then height. The bar is not resized here: the frame reads the stored size when
// it recalculates its layout. Without a main frame the size is just kept.
void CControlHostBar::SetBarSize(const int size[2]) {
    m_sizeDocked = QSize(size[0], size[1]);
    if (CWinApp* app = AfxGetApp()) {
        if (auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd.data())) {
            frame->RecalcLayout();
        }
    }
}

// Lays out at once, so a control that is already a child appears without waiting for a resize. The
// child is found by its object name, which must be the id in decimal.
void CControlHostBar::SetControlId(UINT id) {
    m_nControlId = id;
    LayoutChildren(width(), height());
}

HRESULT CControlHostBar::OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    return DispatchBarEvent(controlId, id, args);
}

void CControlHostBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutChildren(width(), height());
}

void CControlHostBar::LayoutChildren(int cx, int cy) {
    // A bar this small, or one not yet created, keeps its previous geometry and sizing zone.
    if (cx <= 2 || cy <= 2 || !m_pFrameStatic) {
        return;
    }
    // Starts as the whole bar; the alignment's case then trims it to the strip along the sizing
    // edge.
    m_rcSizingZone = QRect(0, 0, cx, cy);
    QRect inner;
    switch (m_dwAlignment) {
    // A left bar of 100 by 50 gives w = 91: the frame is 88 by 44 at (3, 3), the edge line covers
    // x 94 and 95, and the sizing zone x 97 to 99.
    case CBRS_ALIGN_LEFT: {
        const int w = cx < 12 ? 3 : cx - 9;
        m_pFrameStatic->setGeometry(3, 3, w - 3, cy - 6);
        inner = FromEdges(3, 3, w, cy - 3);
        m_pEdgeLine->setGeometry(w + 3, 0, 2, cy);
        m_rcSizingZone.setLeft(w + 6);
        break;
    }
    case CBRS_ALIGN_TOP: {
        const int h = cy < 12 ? 3 : cy - 9;
        m_pFrameStatic->setGeometry(3, 3, cx - 6, h - 3);
        inner = FromEdges(3, 3, cx - 3, h);
        m_pEdgeLine->setGeometry(0, h + 3, cx, 2);
        m_rcSizingZone.setTop(h + 6);
        break;
    }
    // Mirror of the left case. With cx = 100, m is 9, the line starts at x 4 and the zone ends at
    // x 2. The extra - 1 is there because setRight takes the last pixel inside the rectangle.
    case CBRS_ALIGN_RIGHT: {
        const int m = std::min(9, cx - 3);
        m_pFrameStatic->setGeometry(m, 3, cx - 3 - m, cy - 6);
        inner = FromEdges(m, 3, cx - 3, cy - 3);
        m_pEdgeLine->setGeometry(m - 5, 0, 2, cy);
        m_rcSizingZone.setRight(m - 6 - 1);
        break;
    }
    // Serves the bottom alignment and also any value the other cases do not name.
    default: {
        const int m = std::min(9, cy - 3);
        m_pFrameStatic->setGeometry(3, m, cx - 6, cy - 3 - m);
        inner = FromEdges(3, m, cx - 3, cy - 3);
        m_pEdgeLine->setGeometry(0, m - 5, cx, 2);
        m_rcSizingZone.setBottom(m - 6 - 1);
        break;
    }
    }
    // Any other id, such as the initial -1, places no hosted control.
    if (m_nControlId == 32933 || m_nControlId == 32934) {
        auto* control = findChild<QWidget*>(QString::number(m_nControlId), Qt::FindDirectChildrenOnly);
        if (control) {
            // One pixel in from each side keeps the grey frame visible; the control is raised
            // because the frame static fills the same area.
            control->setGeometry(inner.adjusted(1, 1, -1, -1));
            control->raise();
            control->show();
        }
    }
    update();
}

bool CControlHostBar::IsHorizontalDrag() const {
    return m_dwAlignment == CBRS_ALIGN_LEFT || m_dwAlignment == CBRS_ALIGN_RIGHT;
}

QRect CControlHostBar::FocusRect(const QPoint& point) const {
    const QPoint moved = point - m_ptStart;
    const QPoint offset = IsHorizontalDrag() ? QPoint(moved.x(), 0) : QPoint(0, moved.y());
    // The band is a child of the bar's parent, hence pos(). In a left bar at (0, 40), a drag from
    // (98, 20) to (118, 35) shifts the zone by (20, 40); the vertical movement is ignored.
    return m_rcSizingZone.translated(pos() + offset);
}

void CControlHostBar::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd && m_bResizable && event->button() == Qt::LeftButton) {
        raise();
        if (m_rcSizingZone.contains(point)) {
            m_ptStart = point;
            m_ptLast = point;
            m_bDragging = TRUE;
            // Keeps the moves and the release coming to this bar once the mouse has left the
            // narrow strip.
            grabMouse();
            if (!m_pFocusRect) {
                // Made on the first drag, then hidden and reused; the parent widget owns it.
                m_pFocusRect = new QRubberBand(QRubberBand::Rectangle, parentWidget());
            }
            m_pFocusRect->setGeometry(FocusRect(point));
            m_pFocusRect->show();
        }
    }
    QWidget::mousePressEvent(event);
}

void CControlHostBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (m_bDragging) {
        m_ptLast = point;
        // Only the band moves. The bar keeps its size until the release, so points stay comparable
        // with m_ptStart.
        m_pFocusRect->setGeometry(FocusRect(point));
    } else if (m_bResizable && m_rcSizingZone.contains(point)) {
        setCursor(IsHorizontalDrag() ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void CControlHostBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bDragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pFocusRect->hide();
    m_bDragging = FALSE;
    releaseMouse();
    const QPoint end = event->position().toPoint();
    // Left and top bars have their sizing edge on the far side and grow with the mouse; the others
    // grow against it. A bottom bar 60 high dragged from y 1 to y -19 moves by 20 and becomes 80.
    const bool growsWithTheMouse = m_dwAlignment == CBRS_ALIGN_LEFT || m_dwAlignment == CBRS_ALIGN_TOP;
    const QPoint moved = growsWithTheMouse ? end - m_ptStart : m_ptStart - end;
    int size[2] = {width(), height()};
    if (IsHorizontalDrag()) {
        size[0] += moved.x();
    } else {
        size[1] += moved.y();
    }
    // Runs over both extents, not just the dragged one: 10 and -5 both become 11, while 12 stays.
    for (int& extent : size) {
        if (extent <= kMinDraggedSize) {
            extent = kSmallestBar;
        }
    }
    SetBarSize(size);
}
