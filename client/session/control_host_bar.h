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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutChildren(int cx, int cy);

    QSize m_sizeDocked;
    DWORD m_dwAlignment = 0;
    UINT m_nControlId = static_cast<UINT>(-1);
    QFrame* m_pFrameStatic = nullptr; // 1005
    QFrame* m_pEdgeLine = nullptr;    // 1004
};
