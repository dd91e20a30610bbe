// control_host.cpp: creating, fitting and calling a hosted control.
#include "libs/panehost/control_host.h"

namespace panehost {
namespace {

// Hosts one control in a widget and carries calls in and events out. Create builds the relay
// before the site, which reports events through it, and Destroy lets them go in the opposite
// order. The counter is shared by all hosts and goes up for a call into a control and for an event
// out of one. A call that raises an event brings it to 2, and it is 0 again only when the
// outermost passage ends.
int gControlCodeDepth = 0;

} // namespace

ControlHost::InControl::InControl() {
    ++gControlCodeDepth;
}

ControlHost::InControl::~InControl() {
    --gControlCodeDepth;
}

HRESULT ControlHost::Relay::OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) {
    const InControl running;
    return container_.OnControlEvent(controlId, id, args);
}

bool ControlHost::ControlCodeRunning() {
    return gControlCodeDepth > 0;
}

ControlHost::~ControlHost() {
    Destroy();
}

void ControlHost::Destroy() {
    if (retired_ && site_) {
        // Its window is already destroyed: only the object goes, which the site then sees gone.
        delete site_->GetControl();
    }
    site_.reset();
    relay_.reset();
    retired_ = false;
}

void ControlHost::Retire() {
    if (retired_ || !site_) {
        return;
    }
    // Set before the deactivation, so IsAlive already answers false to code that runs during it
    // and a second Retire returns at once.
    retired_ = true;
    if (platform::Control* control = site_->GetControl()) {
        control->Deactivate();
    }
}

BOOL ControlHost::Create(const CLSID& clsid, const std::string& windowName, QWidget* parent, UINT controlId) {
    Destroy();
    auto* container = dynamic_cast<platform::ControlEvents*>(parent);
    if (!container) {
        return FALSE;
    }
    // Created with an empty rectangle: the caller places the window.
    window_.setParent(parent);
    window_.setGeometry(QRect());
    window_.setObjectName(QString::number(controlId));
    window_.setWindowTitle(QString::fromStdString(windowName));
    relay_ = std::make_unique<Relay>(*container);
    auto site = std::make_unique<platform::ControlSite>(*relay_, controlId);
    // The site stays local until its control exists: after a failure site_ is still null, and
    // later calls do nothing.
    if (FAILED(site->CreateControl(clsid, &window_, QRect(QPoint(), window_.size()), true))) {
        return FALSE;
    }
    site_ = std::move(site);
    window_.show();
    return TRUE;
}

void ControlHost::Fit() {
    if (IsAlive()) {
        site_->GetControl()->setGeometry(QRect(QPoint(), window_.size()));
    }
}

LPARAM ControlHost::GetProperty(DISPID id) {
    Variant value;
    LPARAM result = 0;
    const InControl running;
    // A failed read leaves result at 0, so the caller cannot tell it from a property that is 0.
    if (site_ && platform::GetProperty(*site_, id, &value) == S_OK) {
        value.Get(&result);
    }
    return result;
}

void ControlHost::PutProperty(DISPID id, LPARAM value) {
    const InControl running;
    if (site_) {
        platform::PutProperty(*site_, id, Variant(value));
    }
}

} // namespace panehost
