// lumo_view.h: CLumoView, the frame's client area and the parent of every control that fills it:
// the communication driver (hidden, id 32930), the viewer (id 32913), and later the current service
// window and the memo control, which the service-window library creates in it.
#pragma once

#include "platform/com/control_site.h"
#include "platform/core/messages.h"

#include <QWidget>

class CLumoView : public QWidget, public MessageWindow, public platform::ControlEvents {
public:
    explicit CLumoView(QWidget* parent);

    // Once, when the frame and its document are complete: creates the driver control (hidden) and
    // the viewer through the frame's wrappers. A control that is not installed is simply missing.
    void OnInitialUpdate();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The events of the controls in the view, answered by the view's sink (event_sinks.h).
    HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override;

protected:
    // The current service window keeps filling the view (the navigator bar comes and goes).
    void resizeEvent(QResizeEvent* event) override;
};
