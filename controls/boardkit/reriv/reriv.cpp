// reriv.cpp: the Go board wrapper's calls by dispatch id.
#include "controls/boardkit/reriv/reriv.h"

#include "libs/panehost/service_contract.h"
#include "platform/com/guid.h"

#include <array>

namespace {

constexpr CLSID kGoClass = platform::GuidLiteral("{8D53BD07-D389-11D0-8B78-444553540000}");

} // namespace

CReriv::CReriv(EventHandler handler) : CChildControlWnd(kGoClass, std::move(handler)) {}

void CReriv::CmdLineMsg(const char* text) {
    // The argument sits in a named array so that it lives through the call.
    std::array<Variant, 1> args{TextArgument(text)};
    Call(ChatMethod::CmdLineMsg, args);
}

BOOL CReriv::IsCopyable() {
    // Any nonzero answer becomes exactly TRUE, and CRerivReviewCtrl::Invoke passes that on to its
    // caller as a long.
    return CallLong(ChatMethod::IsCopyable, {}) != 0 ? TRUE : FALSE;
}

void CReriv::Copy() {
    Call(ChatMethod::Copy, {});
}

BOOL CReriv::IsPasteable() {
    // Reduced to TRUE or FALSE in the same way.
    return CallLong(ChatMethod::IsPasteable, {}) != 0 ? TRUE : FALSE;
}

void CReriv::Paste() {
    Call(ChatMethod::Paste, {});
}
