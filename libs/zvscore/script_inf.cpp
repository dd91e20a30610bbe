// script_inf.cpp: the script classes' dispatch up the class chain, the repaint after a change, and the
// objects VARIANTs name.
#include "zvscore/script_inf.h"

#include "zvscore/container_obj.h"
#include "zvscore/content_obj.h"
#include "zvscore/frame_obj.h"

#include "platform/text/cp949.h"

#include <algorithm>

namespace {

// The longest object or frame name a script can give.
constexpr std::size_t kMaxInfName = 30;

} // namespace

// Holds only a weak link, so a script that keeps this object does not keep the engine object
// alive. A null owner leaves the link empty, and GetOwner then gives null from the start.
CInfTarget::CInfTarget(const InfClass& cls, CZVMLObj* owner) : m_pClass(&cls) {
    if (owner != nullptr) {
        m_Owner = owner->GetWeakLink();
    }
}

// Two steps: the link must still lock, and the pointer it holds is then read. Callers test the
// result each time, since the engine object can go between two script calls.
CZVMLObj* CInfTarget::GetOwner() const {
    const std::shared_ptr<CZVMLObj*> link = m_Owner.lock();
    return link ? *link : nullptr;
}

// The id's high word says how many classes to climb and its low word is the 1-based place in that
// class's table: 0x20003 climbs two bases and takes the third member. Going past the top class or
// the table's end gives DISP_E_MEMBERNOTFOUND.
HRESULT CInfTarget::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    if (id < 0) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const InfClass* cls = m_pClass;
    for (DISPID k = id >> 16; k > 0 && cls != nullptr; --k) {
        cls = cls->base;
    }
    const DISPID n = id & 0xFFFF;
    if (cls == nullptr || n < 1 || static_cast<std::size_t>(n) > cls->members.size()) {
        return DISP_E_MEMBERNOTFOUND;
    }
    const InfMember& member = cls->members[static_cast<std::size_t>(n - 1)];
    // A method is tried first, so a call flagged both as method and as property get still reaches
    // the getter when the member has no method.
    if ((flags & DISPATCH_METHOD) && member.method != nullptr) {
        return member.method(*this, args, result);
    }
    if ((flags & DISPATCH_PROPERTYGET) && member.get != nullptr) {
        return member.get(*this, args, result);
    }
    if ((flags & DISPATCH_PROPERTYPUT) && member.put != nullptr) {
        return member.put(*this, args, result);
    }
    return DISP_E_MEMBERNOTFOUND;
}

// The nearest class wins, so a derived member hides a base member of the same name. The second
// member one class up gets 1 * 65536 + 2 = 65538. On failure the id is left unwritten.
HRESULT CInfTarget::GetIDOfName(std::string_view name, DISPID* id) {
    DISPID k = 0;
    for (const InfClass* cls = m_pClass; cls != nullptr; cls = cls->base, ++k) {
        for (std::size_t i = 0; i < cls->members.size(); ++i) {
            if (platform::detail::SameName(cls->members[i].name, name)) {
                *id = k * 65536 + static_cast<DISPID>(i + 1);
                return S_OK;
            }
        }
    }
    return DISP_E_UNKNOWNNAME;
}

void CInfTarget::Change(CZVMLObj* owner, InfPaint paint, const std::function<void()>& change) {
    auto* content = dynamic_cast<CContentObj*>(owner);
    // Read before the change runs, because afterwards the old area can no longer be had for the
    // union.
    const RECT before = content != nullptr ? content->GetArea() : RECT{};
    change();
    if (paint == InfPaint::None) {
        return;
    }
    // Must come before the area is read again below, or the repaint would use the old rectangle.
    if (content != nullptr && (paint == InfPaint::RecalcArea || paint == InfPaint::RecalcBoth)) {
        content->RecalcArea();
    }
    auto* frame = dynamic_cast<CFrameObj*>(owner);
    if (frame == nullptr) {
        frame = owner->GetFrameObj();
    }
    if (frame == nullptr) {
        return;
    }
    // An owner that is not a content object has no area to narrow the repaint to, so the whole
    // frame is repainted.
    if (paint == InfPaint::Frame || content == nullptr) {
        frame->UpdateRect(nullptr);
        return;
    }
    RECT area = content->GetArea();
    if (paint == InfPaint::Both || paint == InfPaint::RecalcBoth) {
        // A left-right span of 10..50 that moves to 30..70 repaints 10..70, which also wipes the
        // old place.
        area = {std::min(area.left, before.left), std::min(area.top, before.top),
                std::max(area.right, before.right), std::max(area.bottom, before.bottom)};
    }
    frame->UpdateRect(&area);
}

bool ReadInfName(const Variant& value, InfName* out) {
    const Variant* named = &value;
    Variant* ref = nullptr;
    std::string* text = nullptr;
    if (SUCCEEDED(value.GetRef(&ref))) {
        if (ref == nullptr) {
            return false;
        }
        named = ref;
    } else if (SUCCEEDED(value.GetRef(&text))) {
        if (text == nullptr) {
            return false;
        }
        *out = {false, 0, platform::TruncateDbcs(*text, kMaxInfName)};
        return true;
    }
    switch (named->vt()) {
    case VT_I2: {
        short id = 0;
        // The id is stored unsigned, so a script's -1 is looked up as 65535.
        named->Get(&id);
        *out = {true, static_cast<WORD>(id), {}};
        return true;
    }
    case VT_BSTR:
    case VT_LPSTR: {
        std::string name;
        if (FAILED(named->Get(&name))) {
            return false;
        }
        *out = {false, 0, platform::TruncateDbcs(name, kMaxInfName)};
        return true;
    }
    default:
        return false;
    }
}

CZVMLObj* SearchChild(const CContainerObj* container, const Variant& value) {
    InfName name;
    if (container == nullptr || !ReadInfName(value, &name)) {
        return nullptr;
    }
    return name.byId ? container->SearchObj(name.id) : container->SearchObj(name.name);
}
