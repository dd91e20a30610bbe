// control_site.cpp: creating, calling and destroying a control, and passing its events on.
#include "platform/com/control_site.h"

#include "platform/com/module_loader.h"

namespace platform {

// Owns one control at a time and relays calls into it and events out of it. The control is also a
// child of the parent widget, which may delete it first, so later uses go through GetControl,
// whose guarded pointer then yields null.
ControlSite::ControlSite(ControlEvents& container, UINT controlId)
    : container_(container), controlId_(controlId) {}

ControlSite::~ControlSite() {
    DestroyControl();
}

HRESULT ControlSite::CreateControl(const CLSID& clsid, QWidget* parent, const QRect& rect, bool visible) {
    if (GetControl() != nullptr) {
        return E_FAIL;
    }
    std::unique_ptr<ComObject> object;
    const HRESULT hr = CoCreateInstance(clsid, &object);
    if (FAILED(hr)) {
        return hr;
    }
    auto* control = dynamic_cast<Control*>(object.get());
    if (control == nullptr) {
        return E_NOINTERFACE;
    }
    // Events fired during WM_CREATE already reach the container, while GetControl still returns
    // null. On failure the unique_ptr deletes the control.
    if (FAILED(control->Activate(parent, rect, visible, &sink_))) {
        return E_FAIL;
    }
    object.release();
    control_ = control;
    widget_ = control;
    return S_OK;
}

void ControlSite::DestroyControl() {
    Control* control = GetControl();
    // Cleared before Deactivate, so a handler that calls back during WM_DESTROY finds no control
    // and cannot delete it twice.
    control_ = nullptr;
    widget_ = nullptr;
    if (control != nullptr) {
        control->Deactivate();
        delete control;
    }
}

HRESULT ControlSite::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    Control* control = GetControl();
    return control != nullptr ? control->Invoke(id, flags, args, result) : E_FAIL;
}

HRESULT ControlSite::Sink::Invoke(DISPID id, WORD, std::span<Variant> args, Variant*) {
    return site_.container_.OnControlEvent(site_.controlId_, id, args);
}

} // namespace platform
