// zvml_inf.cpp: the members of CZVMLInf, CContainerInf, CBackInf and CPageInf.
#include "zvscore/zvml_inf.h"

#include "zvscore/container_obj.h"
#include "zvscore/page_obj.h"

using inf::Method;
using inf::Prop;

// Root of the class tables: the second field is the base table, and nullptr ends the chain. The
// strings are the names scripts use, so renaming one breaks pages that call it. Resource is a
// property whose getter and setter both take a slot index.
const InfClass CZVMLInf::kClass{"CZVMLInf",
                                nullptr,
                                {
                                    Method<&CZVMLInf::GetModule>("GetModule"),
                                    Method<&CZVMLInf::SetTimer>("SetTimer"),
                                    Method<&CZVMLInf::KillTimer>("KillTimer"),
                                    Method<&CZVMLInf::MessageBreak>("MessageBreak"),
                                    Method<&CZVMLInf::GetParent>("GetParent"),
                                    Method<&CZVMLInf::MessageForward>("MessageForward"),
                                    inf::Property<&CZVMLInf::GetResource, &CZVMLInf::SetResource>("Resource"),
                                }};

// GetOwner can return null, so this and the methods below ask for the owner on each call and fall
// back to an empty result or to doing nothing.
std::shared_ptr<IDispatch> CZVMLInf::GetModule() {
    CZVMLObj* owner = GetOwner();
    IScriptControl* control = owner != nullptr ? owner->GetScriptControl() : nullptr;
    return control != nullptr ? control->GetCodeObject() : nullptr;
}

// The interval counts pairs of timer messages: 3 runs the handler on every sixth
// WM_OBJ_SCRIPTTIMER. Passing 0 stops the timer, just as KillTimer does.
void CZVMLInf::SetTimer(short interval) {
    if (CZVMLObj* owner = GetOwner()) {
        owner->SetScriptTimer(interval);
    }
}

void CZVMLInf::KillTimer() {
    if (CZVMLObj* owner = GetOwner()) {
        owner->SetScriptTimer(0);
    }
}

// Takes effect in WindowProcA, which tests the break right after the script's ONWINDOWPROC
// returns; a break set at another time is cleared before the next message.
void CZVMLInf::MessageBreak() {
    if (CZVMLObj* owner = GetOwner()) {
        owner->SetMessageBreak();
    }
}

std::shared_ptr<IDispatch> CZVMLInf::GetParent() {
    CZVMLObj* owner = GetOwner();
    return owner != nullptr ? CreateObjectInf(owner->GetParentObj()) : nullptr;
}

// Replays the object's last mouse message through MessageForwardProc, which ignores the call when
// there is none or a replay is already running.
void CZVMLInf::MessageForward() {
    if (CZVMLObj* owner = GetOwner()) {
        owner->MessageForwardProc();
    }
}

std::string CZVMLInf::GetResource(short index) {
    CZVMLObj* owner = GetOwner();
    const char* name = owner != nullptr ? owner->GetResource(index) : nullptr;
    // A std::string must not be built from a null pointer, so a slot without a name becomes an
    // empty text.
    return name != nullptr ? name : "";
}

void CZVMLInf::SetResource(short index, std::string name) {
    if (CZVMLObj* owner = GetOwner()) {
        // The result code is dropped, so a script is not told when the slot or the object type
        // refuses the resource.
        owner->SetResource(index, name.c_str(), nullptr);
    }
}

short SelRadioBtnID(CInfTarget& self) {
    const auto* container = self.Owner<CContainerObj>();
    // -1 stands for an owner that is not a container.
    return container != nullptr ? static_cast<short>(container->GetRadioBtnObjID()) : -1;
}

std::string SelRadioBtnName(CInfTarget& self) {
    const auto* container = self.Owner<CContainerObj>();
    const char* name = container != nullptr ? container->GetRadioBtnObjName() : nullptr;
    return name != nullptr ? name : "";
}

void SelectRadioBtn(CInfTarget& self, const Variant& child) {
    auto* container = self.Owner<CContainerObj>();
    // A child that is not found leaves the present selection as it is.
    if (CZVMLObj* button = SearchChild(container, child)) {
        container->RadioBtnSelect(button);
    }
}

const InfClass CContainerInf::kClass{
    "CContainerInf",
    &CZVMLInf::kClass,
    {
        Method<&CContainerInf::GetSelRadioBtnObjectByID>("GetSelRadioBtnObjectByID"),
        Method<&CContainerInf::GetSelRadioBtnObjectByName>("GetSelRadioBtnObjectByName"),
        Method<&CContainerInf::SetSelRadioBtnObject>("SetSelRadioBtnObject"),
    }};

// Both properties pass InfPaint::Frame, while DisplayType in the page table leaves that argument
// at its default.
const InfClass CBackInf::kClass{
    "CBackInf",
    &CContainerInf::kClass,
    {
        Prop<CBackObj, bool, &CBackObj::IsBackImgTile, &CBackObj::SetBackImgTile, InfPaint::Frame>("IsTile"),
        Prop<CBackObj, int, &CBackObj::GetBackColor, &CBackObj::SetBackColor, InfPaint::Frame>("BackColor"),
    }};

const InfClass CPageInf::kClass{
    "CPageInf",
    &CContainerInf::kClass,
    {
        Prop<CPageObj, short, &CPageObj::GetDispType, &CPageObj::SetDispType>("DisplayType"),
    }};
