// tooltip_wnd.h: CToolTipWnd, a frame's tooltip: a small light-yellow window beside an object, with or
// without a border; at most one is shown in the whole engine. Mouse input over it goes to the frame
// window underneath.
#pragma once

#include "zvscore/zvs_types.h"

#include "platform/core/messages.h"

#include <QWidget>

#include <string>

class CWndFrame;
class CZVMLObj;

// The frame's tooltip: a small light-yellow window near an object, at most one shown in the engine.
class CToolTipWnd : public QWidget, public MessageWindow {
public:
    CToolTipWnd();
    ~CToolTipWnd() override;

    int Create(CWndFrame* owner);
    // Shows the text next to a screen rectangle by the position rule (0 left, 1 above, 2 right,
    // 3 below, 4 at the object's tooltip point; others as 3): 1, or 0 for an empty text.
    int Show(CZVMLObj* obj, const RECT& screenRect, const std::string& text, int border, int position);
    int Hide();
    bool IsShown() const { return m_bShown; }
    const std::string& GetText() const { return m_strText; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ForwardMouse(UINT msg, const QMouseEvent* event);

    bool m_bShown = false;
    QFont m_Font;
    // A copy: a script may free the text it gave while the tooltip shows.
    std::string m_strText;
    int m_nBorder = 0;
    int m_nPosition = 0;
    CWndFrame* m_pOwner = nullptr;
};
