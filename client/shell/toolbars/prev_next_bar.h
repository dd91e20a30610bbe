// prev_next_bar.h: CToolBarPrevNextMove, the back, forward and stop buttons. Holding back or
// forward for half a second (or releasing the right button on it) asks the frame for the pop-up of
// earlier or later Go names; moving over stop flips the service manager's stop-hover flag, which
// the idle cursor reads.
#pragma once

#include "client/shell/toolbars/toolbar_base.h"

class CToolBarPrevNextMove : public CToolBarBase, public MessageWindow {
public:
    static constexpr UINT kRepeatDelayMs = 500;

    CToolBarPrevNextMove();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void StoreRects();
    // A mouse move (a real one, or the one the bar sends itself after a long press).
    void OnMouseMove(const QPoint& point, bool leftDown);
    void KillPending();

    QRect m_rcPrev;
    QRect m_rcNext;
    QRect m_rcStop;
    QPoint m_ptDown;
    BOOL m_bPrevPending = FALSE;
    BOOL m_bNextPending = FALSE;
};
