// control.h: the base of every control a module offers: a widget with a window that receives the
// system's messages, callable by dispatch id, firing its events into its site. A control site
// (control_site.h) creates it by class id, makes it a child of the container's widget and sends its
// window WM_CREATE; before it deletes the control it sends WM_DESTROY. The subclass handles those,
// and its other messages, in WindowProc, and implements Invoke with its DispatchMap.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/core/messages.h"

#include <QRect>
#include <QWidget>

namespace platform {

class Control : public ComObject, public MessageWindow, public QWidget {
public:
    Control() = default;
    ~Control() override;

    // The site's side. Activate places the control and runs its WM_CREATE: E_FAIL when that
    // answers -1, and the control then fires nothing. Deactivate runs WM_DESTROY and detaches the sink.
    HRESULT Activate(QWidget* parent, const QRect& rect, bool visible, IDispatch* sink);
    void Deactivate();
};

} // namespace platform
