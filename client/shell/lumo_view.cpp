// lumo_view.cpp: the view and the controls it hosts.
#include "client/shell/lumo_view.h"

#include "client/session/event_sinks.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/window_styles.h"
#include "libs/panehost/service_wnd.h"

CLumoView::CLumoView(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::number(AFX_IDW_PANE_FIRST));
}

void CLumoView::OnInitialUpdate() {
    auto* frame = static_cast<CMainFrame*>(parentWidget());
    frame->m_wndLinkward.Create(WS_CHILD, QRect(), this, IDC_LINKWARD, *this);
    frame->m_wndViewer.Create(WS_CHILD | WS_VISIBLE, QRect(), this, IDC_VIEWER, *this);
}

void CLumoView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CServiceWnd* window = static_cast<CMainFrame*>(parentWidget())->GetServiceWnd();
    // The presentation service's window is kept zero-sized: its pages show in frames of their own.
    if (window && !window->geometry().isEmpty()) {
        window->setGeometry(rect());
        window->show();
    }
}

LRESULT CLumoView::WindowProc(UINT, WPARAM, LPARAM) {
    return 0;
}

HRESULT CLumoView::OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    return DispatchViewEvent(controlId, id, args);
}
