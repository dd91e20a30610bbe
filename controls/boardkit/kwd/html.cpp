// html.cpp: the browser wrapper's calls by dispatch id.
#include "controls/boardkit/kwd/html.h"

#include "libs/panehost/service_contract.h"
#include "platform/com/guid.h"

#include <array>

namespace {

// The class id handed to the base constructor below, which also takes ownership of the event
// handler passed in.
constexpr CLSID kHtmlClass = platform::GuidLiteral("{30DD7846-0A7F-11D1-A176-006097C1C2BB}");

} // namespace

CHtml::CHtml(EventHandler handler) : CChildControlWnd(kHtmlClass, std::move(handler)) {}

// The menu node is a property of the hosted control, hence the property-put flag; the other calls
// here leave it out.
void CHtml::SetPMenuItem(LPARAM item) {
    std::array<Variant, 1> args{Variant(static_cast<long>(item))};
    Call(HtmlMethod::pMenuItem, args, DISPATCH_PROPERTYPUT);
}

void CHtml::CmdLineMsg(const char* text) {
    std::array<Variant, 1> args{TextArgument(text)};
    Call(HtmlMethod::CmdLineMsg, args);
}

// Any non-zero answer becomes TRUE, so callers see only TRUE or FALSE; IsCopyable and IsSelAllable
// do the same.
BOOL CHtml::IsPrintable() {
    return CallLong(4, {}) != 0 ? TRUE : FALSE;
}

void CHtml::Print() {
    Call(5, {});
}

BOOL CHtml::IsCopyable() {
    return CallLong(10, {}) != 0 ? TRUE : FALSE;
}

void CHtml::Copy() {
    Call(11, {});
}

BOOL CHtml::IsSelAllable() {
    return CallLong(14, {}) != 0 ? TRUE : FALSE;
}

void CHtml::SelAll() {
    Call(15, {});
}
