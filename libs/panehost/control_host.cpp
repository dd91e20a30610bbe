// control_host.cpp: creating, fitting and calling a hosted control.
#include "libs/panehost/control_host.h"

namespace panehost {

ControlHost::~ControlHost() = default;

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
    auto site = std::make_unique<platform::ControlSite>(*container, controlId);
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
    if (site_ && platform::GetProperty(*site_, id, &value) == S_OK) {
        value.Get(&result);
    }
    return result;
}

void ControlHost::PutProperty(DISPID id, LPARAM value) {
    if (site_) {
        platform::PutProperty(*site_, id, Variant(value));
    }
}

} // namespace panehost
