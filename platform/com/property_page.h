// property_page.h: the container's properties verb on a control. A control that has property
// pages says so by also being a PropertyPageOwner; the verb shows the property frame, a modal tabbed
// dialog with one tab per page (each a PropertyPage, a class of a module created by its class id)
// and the buttons OK, Cancel and Apply. User-interface thread.
#pragma once

#include "platform/com/dispatch.h"

#include <string>
#include <vector>

class QWidget;

namespace platform {

class Control;

// The container verb that shows an object's property pages, and the answer to a verb the object
// does not offer.
constexpr LONG OLEIVERB_PROPERTIES = -7;
constexpr HRESULT OLEOBJ_E_NOVERBS = MakeHresult(0x80040180);

class PropertyPageOwner {
public:
    // The class ids of the pages, in tab order, and the frame's caption.
    virtual std::vector<CLSID> GetPropertyPages() const = 0;
    virtual std::string GetPropertyCaption() const = 0;

protected:
    ~PropertyPageOwner() = default;
};

class PropertyPage : public ComObject {
public:
    // The tab's caption.
    virtual std::string GetTitle() const = 0;
    // The page's window, owned by parent.
    virtual QWidget* CreatePageWindow(QWidget* parent) = 0;
    // OK or Apply: the page's settings take effect. A page without settings does nothing.
    virtual void Apply() {}
    // A page answers no member of its own.
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
};

// Shows the frame "<caption> 속성" (CP949) over parent with the pages of those class ids that can be
// created; E_FAIL when none can. S_OK once the member closes it.
HRESULT ShowPropertyFrame(QWidget* parent, const std::string& caption, const std::vector<CLSID>& pages);

// A verb on the control: OLEIVERB_PROPERTIES shows the frame of a control that owns pages over its
// window; any other verb, or a control without pages, OLEOBJ_E_NOVERBS.
HRESULT DoVerb(Control& control, LONG verb);

} // namespace platform
