// insctrl_module.cpp: INSCTRL, the module that the installer's test packages carry: one class that
// becomes creatable by class id once the module is registered.
#include "client/installer/tests/insctrl_ids.h"
#include "platform/com/com_module.h"
#include "platform/com/dispatch_map.h"

namespace {

class CInsCtrl final : public platform::ComObject {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        static const platform::DispatchMap<CInsCtrl> map{
            platform::DispMethod<&CInsCtrl::GetAnswer>(kInsCtrlAnswer)};
        return map.Invoke(*this, id, flags, args, result);
    }
    LONG GetAnswer() { return kInsCtrlAnswerValue; }
};

platform::ComModule
    gModule({platform::DeclareClass<CInsCtrl>(kClsidInsCtrl, kProgIdInsCtrl, "Installer Test Control")});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
