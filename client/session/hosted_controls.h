// hosted_controls.h: the frame's wrappers of the three controls the main client hosts itself, not
// through the service-window library: the communication driver (LINKWARD, hidden in the view), the
// viewer (in the view) and the advertisement control (in the advertisement bar). Each creates its
// control by class id as a child with a fixed control id, through a control site whose events go
// to the container that holds the control.
#pragma once

#include "platform/com/control_site.h"
#include "platform/com/guid.h"

#include <QRect>
#include <memory>

class CHostedControl {
public:
    virtual ~CHostedControl();

    // style: WS_VISIBLE shows the control. FALSE when the class is not installed or the control's
    // window cannot be created.
    BOOL Create(DWORD style, const QRect& rect, QWidget* parent, UINT id, platform::ControlEvents& container);
    // The control's window; null before Create and after DestroyWindow.
    platform::Control* GetControl() const { return m_pSite ? m_pSite->GetControl() : nullptr; }
    void DestroyWindow();

protected:
    explicit CHostedControl(const CLSID& clsid) : m_clsid(clsid) {}

private:
    CLSID m_clsid;
    std::unique_ptr<platform::ControlSite> m_pSite;
};

class CLinkward : public CHostedControl {
public:
    static constexpr CLSID kClsid = platform::GuidLiteral("{9020A027-D1FE-11D0-85F6-444553540000}");
    CLinkward() : CHostedControl(kClsid) {}
};

class CViewer : public CHostedControl {
public:
    static constexpr CLSID kClsid = platform::GuidLiteral("{E06715A7-284D-11D1-933B-006097CF053D}");
    CViewer() : CHostedControl(kClsid) {}
};

class CAd : public CHostedControl {
public:
    static constexpr CLSID kClsid = platform::GuidLiteral("{A326FF67-C7BE-11D0-8B78-444553540000}");
    CAd() : CHostedControl(kClsid) {}
};
