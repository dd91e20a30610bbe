// control_host.h: ControlHost, what every window of the service-window library does with the control
// it hosts: creates it by class id through a control site whose container is the window's parent
// (so its events reach the parent's sink under the caller's control id), keeps it filling the
// window, calls it by dispatch id and destroys it. A call while there is no control does nothing and
// answers 0. It counts the hosted controls' code on the stack (a call into a control, an event a
// control raises), so that a control is never deleted under its own handler: such a control is
// retired instead (its window destroyed, its events cut off) and deleted once its code has returned.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/control_site.h"

#include <array>
#include <memory>
#include <string>
#include <type_traits>

namespace panehost {

class ControlHost {
public:
    explicit ControlHost(QWidget& window) : window_(window) {}
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // Makes the window a visible child of parent with the control id as its name and windowName as
    // its title, and creates the control in it. FALSE when the parent holds no event sink, the class
    // is not installed or the control's window cannot be created.
    BOOL Create(const CLSID& clsid, const std::string& windowName, QWidget* parent, UINT controlId);
    // The control's window exists.
    bool IsAlive() const { return site_ && !retired_ && site_->GetControl(); }
    void Destroy();
    // Destroys the control's window (WM_DESTROY, its events cut off) but keeps the object for Destroy.
    void Retire();
    // Whether any hosted control's code is on the stack now.
    static bool ControlCodeRunning();
    // Sizes the control to the window.
    void Fit();

    template <typename R = void, typename... Args> R Call(DISPID id, Args... args) {
        std::array<Variant, sizeof...(Args)> values{Variant(args)...};
        Variant result;
        const InControl running;
        const bool called = site_ && site_->Invoke(id, DISPATCH_METHOD, values, &result) == S_OK;
        if constexpr (!std::is_void_v<R>) {
            R value{};
            if (called) {
                result.Get(&value);
            }
            return value;
        }
    }
    LPARAM GetProperty(DISPID id);
    void PutProperty(DISPID id, LPARAM value);

private:
    // Counts one passage of a hosted control's code while it lives.
    struct InControl {
        InControl();
        ~InControl();
        InControl(const InControl&) = delete;
        InControl& operator=(const InControl&) = delete;
    };
    // Passes the control's events on to the window's parent, counted.
    class Relay final : public platform::ControlEvents {
    public:
        explicit Relay(platform::ControlEvents& container) : container_(container) {}
        HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) override;

    private:
        platform::ControlEvents& container_;
    };

    QWidget& window_;
    std::unique_ptr<Relay> relay_;
    std::unique_ptr<platform::ControlSite> site_;
    bool retired_ = false;
};

} // namespace panehost
