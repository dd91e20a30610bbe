// control_host_bar.h: CControlHostBar, a docked bar of the frame that hosts one control: the
// navigator bar (left) and the advertisement bar (bottom). Inside a grey frame (static 1005) it
// lays out the hosted control, and a sunken line (static 1004) marks the edge the member drags. Its
// docked size is what the frame's layout gives it; the dimension the docking does not use is
// ignored.
#pragma once

#include "platform/com/control_site.h"

#include <QSize>
#include <QWidget>

class QFrame;
class QRubberBand;

class CControlHostBar : public QWidget, public platform::ControlEvents {
public:
    CControlHostBar() = default;

    // style: the alignment (CBRS_ALIGN_LEFT, _TOP, _RIGHT or _BOTTOM) with its border bits. The
    // docked size starts as the size of the dialog template.
    BOOL Create(QWidget* parentFrame, UINT templateId, DWORD style, UINT barId);
    // The docked size; the frame lays its bars out again.
    void SetBarSize(const int size[2]);
    // The id of the child control the bar lays out (32933 or 32934).
    void SetControlId(UINT id);

    QSize GetDockedSize() const { return m_sizeDocked; }

    // The hosted control's events, answered by the host bars' sink (event_sinks.h).
    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override;

    // The strip along the sizing edge, in the bar's coordinates.
    QRect GetSizingZone() const { return m_rcSizingZone; }

protected:
    // The member drags the sizing edge: a focus rectangle follows the mouse along one axis, and the
    // bar takes the new size when the button goes up.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutChildren(int cx, int cy);
    bool IsHorizontalDrag() const;
    // The sizing zone in the parent's coordinates, moved by the drag so far.
    QRect FocusRect(const QPoint& point) const;

    QSize m_sizeDocked;
    DWORD m_dwAlignment = 0;
    UINT m_nControlId = static_cast<UINT>(-1);
    QFrame* m_pFrameStatic = nullptr; // 1005
    QFrame* m_pEdgeLine = nullptr;    // 1004
    QRect m_rcSizingZone;
    BOOL m_bResizable = TRUE;
    BOOL m_bDragging = FALSE;
    QPoint m_ptStart;
    QPoint m_ptLast;
    QRubberBand* m_pFocusRect = nullptr;
};
