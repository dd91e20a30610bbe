// control_site.h: where a container holds one control. The site creates the control by class id as
// a child widget with a control id, forwards calls to it by dispatch id (the site is an IDispatch for
// that), and hands the control's events to the container as (control id, dispatch id, arguments);
// the container answers only the events its sink holds (EventSinkMap) and ignores the rest.
// User-interface thread; destroy the site before the parent widget.
#pragma once

#include "platform/com/control.h"

#include <QPointer>

namespace platform {

class ControlEvents {
public:
    virtual HRESULT OnControlEvent(UINT controlId, DISPID id, std::span<Variant> args) = 0;

protected:
    ~ControlEvents() = default;
};

class ControlSite final : public IDispatch {
public:
    ControlSite(ControlEvents& container, UINT controlId);
    ~ControlSite() override;
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    // The errors of CoCreateInstance; E_NOINTERFACE when the object is not a control; E_FAIL when
    // its window creation fails or the site already holds a control.
    HRESULT CreateControl(const CLSID& clsid, QWidget* parent, const QRect& rect, bool visible);
    void DestroyControl();

    // Null while the site holds no control.
    Control* GetControl() const { return widget_ ? control_ : nullptr; }

    // Calls the control; E_FAIL while there is none.
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;

private:
    class Sink final : public IDispatch {
    public:
        explicit Sink(ControlSite& site) : site_(site) {}
        HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;

    private:
        ControlSite& site_;
    };

    ControlEvents& container_;
    const UINT controlId_;
    Sink sink_{*this};
    Control* control_ = nullptr;
    // Notices a parent that deleted the control with itself.
    QPointer<QWidget> widget_;
};

} // namespace platform
