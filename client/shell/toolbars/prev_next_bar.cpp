// prev_next_bar.cpp: the back/forward bar's buttons, long-press timers and stop hover.
#include "client/shell/toolbars/prev_next_bar.h"

#include "client/session/service_manager.h"
#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include <QMouseEvent>

CToolBarPrevNextMove::CToolBarPrevNextMove()
    : CToolBarBase(
          {IDB_PREVNEXTBAR, {22, 19}, {22, 19}, {{ID_GO_BACK, ""}, {ID_GO_FORWARD, ""}, {ID_GO_STOP, ""}}}) {}

// Caches the button areas that the mouse handlers test against. Until the first resize they are
// null rectangles, which contain no point.
void CToolBarPrevNextMove::StoreRects() {
    const auto rectOf = [this](UINT id) {
        QRect rect;
        GetItemRect(CommandToIndex(id), &rect);
        return rect;
    };
    m_rcPrev = rectOf(ID_GO_BACK);
    m_rcNext = rectOf(ID_GO_FORWARD);
    m_rcStop = rectOf(ID_GO_STOP);
}

void CToolBarPrevNextMove::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so that the rectangles are read after it has handled the new
    // size.
    CToolBarBase::resizeEvent(event);
    StoreRects();
}

// Stops a long press that has not fired yet; the flags keep it from killing a timer that is not
// running.
void CToolBarPrevNextMove::KillPending() {
    if (m_bPrevPending) {
        KillTimer(ID_GO_PREV_LIST);
        m_bPrevPending = FALSE;
    }
    if (m_bNextPending) {
        KillTimer(ID_GO_NEXT_LIST);
        m_bNextPending = FALSE;
    }
}

void CToolBarPrevNextMove::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (m_rcPrev.contains(point)) {
            m_ptDown = point;
            // The timer's id is also the command sent when it fires. SetTimer returning 0 means
            // there is no timer, so nothing is marked as pending.
            m_bPrevPending = SetTimer(ID_GO_PREV_LIST, kRepeatDelayMs) != 0;
        } else if (m_rcNext.contains(point)) {
            m_ptDown = point;
            m_bNextPending = SetTimer(ID_GO_NEXT_LIST, kRepeatDelayMs) != 0;
        }
    }
    CToolBarBase::mousePressEvent(event);
}

void CToolBarPrevNextMove::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A release before the 500 ms are up cancels the pop-up, and the base class below handles
        // it as an ordinary release.
        KillPending();
    } else if (event->button() == Qt::RightButton) {
        if (m_rcPrev.contains(point)) {
            ::PostMessage(GetOwner(), WM_COMMAND, ID_GO_PREV_LIST, 0);
        } else if (m_rcNext.contains(point)) {
            ::PostMessage(GetOwner(), WM_COMMAND, ID_GO_NEXT_LIST, 0);
        }
    }
    CToolBarBase::mouseReleaseEvent(event);
}

void CToolBarPrevNextMove::OnMouseMove(const QPoint& point, bool leftDown) {
    if (CServiceManager* manager = g_pServiceManager) {
        // Flips on each move, not once on entry: two moves over stop set TRUE and then FALSE. A
        // move elsewhere resets it to FALSE.
        manager->m_bStopHover = m_rcStop.contains(point) ? !manager->m_bStopHover : FALSE;
    }
    TrackMouse(point, leftDown);
}

void CToolBarPrevNextMove::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint(), event->buttons() & Qt::LeftButton);
}

LRESULT CToolBarPrevNextMove::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_TIMER) {
        return 0;
    }
    BOOL* pending = wParam == ID_GO_PREV_LIST   ? &m_bPrevPending
                    : wParam == ID_GO_NEXT_LIST ? &m_bNextPending
                                                : nullptr;
    // A timer message can still arrive after KillPending has run; the cleared flag makes it do
    // nothing.
    if (!pending || !*pending) {
        return 0;
    }
    // The timer and its flag are cleared before the command is sent, because SendMessage returns
    // only after the owner has handled it. A timer still running could fire again during the
    // pop-up and ask for a second one.
    KillTimer(wParam);
    *pending = FALSE;
    ::SendMessage(GetOwner(), WM_COMMAND, wParam, 0);
    // The pop-up took the button's release: the bar sees the mouse back without a press.
    OnMouseMove(m_ptDown, false);
    return 0;
}
