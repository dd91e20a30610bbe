// zvml_inf.h: the script classes of every engine object (CZVMLInf) and of containers (CContainerInf),
// backs (CBackInf) and pages (CPageInf).
#pragma once

#include "zvscore/script_inf.h"

// Holds no state of its own: each method passes the call on to the owning CZVMLObj and tolerates a
// missing one.
class CZVMLInf : public CInfTarget {
public:
    static const InfClass kClass;
    // A derived class passes its own table as cls; without it the object would offer scripts only
    // the members of this base.
    explicit CZVMLInf(CZVMLObj* owner, const InfClass& cls = kClass) : CInfTarget(cls, owner) {}

    std::shared_ptr<IDispatch> GetModule();
    void SetTimer(short interval);
    void KillTimer();
    void MessageBreak();
    std::shared_ptr<IDispatch> GetParent();
    void MessageForward();
    std::string GetResource(short index);
    void SetResource(short index, std::string name);
};

// The radio-button members that containers and groups share.
short SelRadioBtnID(CInfTarget& self);
// These take the CInfTarget base rather than CContainerInf, so a script class outside the
// container branch can use them too.
std::string SelRadioBtnName(CInfTarget& self);
void SelectRadioBtn(CInfTarget& self, const Variant& child);

// Its three methods only wrap the shared radio-button functions, passing themselves as the target.
class CContainerInf : public CZVMLInf {
public:
    static const InfClass kClass;
    explicit CContainerInf(CZVMLObj* owner, const InfClass& cls = kClass) : CZVMLInf(owner, cls) {}

    short GetSelRadioBtnObjectByID() { return SelRadioBtnID(*this); }
    std::string GetSelRadioBtnObjectByName() { return SelRadioBtnName(*this); }
    void SetSelRadioBtnObject(Variant child) { SelectRadioBtn(*this, child); }
};

class CBackInf : public CContainerInf {
public:
    static const InfClass kClass;
    // The table is fixed here, as in CPageInf, so neither class can be given another table by a
    // subclass.
    explicit CBackInf(CZVMLObj* owner) : CContainerInf(owner, kClass) {}
};

class CPageInf : public CContainerInf {
public:
    static const InfClass kClass;
    explicit CPageInf(CZVMLObj* owner) : CContainerInf(owner, kClass) {}
};
