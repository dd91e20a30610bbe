// zvshost_module.cpp: the ZVSHOST module and its one class, the presentation-service control over
// the presentation engine.
#include "controls/zvshost/zvs_core_engine.h"
#include "controls/zvshost/zvshost_ctrl.h"
#include "controls/zvshost/zvshost_interface.h"
#include "platform/com/com_module.h"

namespace {

class CZvshostModuleCtrl : public CZvshostCtrl {
public:
    CZvshostModuleCtrl() : CZvshostCtrl(std::make_unique<CZvsCoreEngine>()) {}
};

platform::ComModule
    gModule({platform::DeclareClass<CZvshostModuleCtrl>(CLSID_ZvshostCtrl, kZvshostProgId, kZvshostName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
