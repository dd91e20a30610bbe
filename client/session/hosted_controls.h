// hosted_controls.h: the frame's wrappers of the three controls the main client hosts itself, not
// through the service-window library: the communication driver (LINKWARD, hidden in the view), the
// viewer (in the view) and the advertisement control (in the advertisement bar). Each creates its
// control by class id as a child with a fixed control id, through a control site whose events go
// to the container that holds the control, and calls it by dispatch id. A call while the control
// does not exist does nothing and gives 0.
#pragma once

#include "platform/com/control_site.h"
#include "platform/com/guid.h"

#include <QRect>
#include <array>
#include <memory>
#include <string>
#include <type_traits>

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

    // Calls the control's method and reads its result as R (R{} when there is no control or the
    // call fails).
    template <typename R = void, typename... Args> R Call(DISPID id, Args... args) {
        std::array<Variant, sizeof...(Args)> values{Variant(args)...};
        Variant result;
        if (!m_pSite || m_pSite->Invoke(id, DISPATCH_METHOD, values, &result) != S_OK) {
            if constexpr (!std::is_void_v<R>) {
                return R{};
            } else {
                return;
            }
        }
        if constexpr (!std::is_void_v<R>) {
            R value{};
            result.Get(&value);
            return value;
        }
    }

private:
    CLSID m_clsid;
    std::unique_ptr<platform::ControlSite> m_pSite;
};

// The communication driver. Rings and counts cross as addresses.
class CLinkward : public CHostedControl {
public:
    static constexpr CLSID kClsid = platform::GuidLiteral("{9020A027-D1FE-11D0-85F6-444553540000}");
    CLinkward() : CHostedControl(kClsid) {}

    // The ring record of a selector (1, 2, 4, 16, 32, 128, 256, 512), or the connection block (64).
    LPARAM GetRingBuffPointer(LONG selector) { return Call<LPARAM>(1, selector); }
    // The pending data of a ring; its length goes to *count.
    LPARAM GetRingBuffData(LPARAM ring, LONG* count, LONG option) {
        return Call<LPARAM>(2, ring, reinterpret_cast<LPARAM>(count), option);
    }
    void PutRingBuffData(LPARAM ring, LPARAM data, LONG count) { Call(3, ring, data, count); }
    void UpdateRingBuffData(LPARAM ring, LONG count) { Call(4, ring, count); }
    LPARAM GetRingBuffDataWithCount(LPARAM ring, LONG* count) {
        return Call<LPARAM>(5, ring, reinterpret_cast<LPARAM>(count));
    }
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
        return Call<LONG>(6, msg, wParam, lParam, send);
    }
};

class CViewer : public CHostedControl {
public:
    static constexpr CLSID kClsid = platform::GuidLiteral("{E06715A7-284D-11D1-933B-006097CF053D}");
    CViewer() : CHostedControl(kClsid) {}

    // imageViewer forces the image viewer whatever the file's kind.
    BOOL Open(const std::string& path, short imageViewer) { return Call<BOOL>(2, path, imageViewer); }
};

class CAd : public CHostedControl {
public:
    static constexpr CLSID kClsid = platform::GuidLiteral("{A326FF67-C7BE-11D0-8B78-444553540000}");
    CAd() : CHostedControl(kClsid) {}

    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
        return Call<LONG>(2, msg, wParam, lParam, send);
    }
    void ShowStockAdv(const std::string& picture) { Call(3, picture); }
    void NotifyTTS() { Call(4); }
    // menuItem: the address of the service's menu item.
    void Start(LPARAM menuItem) { Call(5, menuItem); }
    void Reset() { Call(6); }
};
