// control.cpp: activation of a control by its site.
#include "platform/com/control.h"

namespace platform {

Control::~Control() = default;

HRESULT Control::Activate(QWidget* parent, const QRect& rect, bool visible, IDispatch* sink) {
    setParent(parent);
    setGeometry(rect);
    SetEventSink(sink);
    if (SendMessage(WM_CREATE) == -1) {
        SetEventSink(nullptr);
        return E_FAIL;
    }
    setVisible(visible);
    return S_OK;
}

void Control::Deactivate() {
    SendMessage(WM_DESTROY);
    SetEventSink(nullptr);
}

} // namespace platform
