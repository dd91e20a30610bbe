// ad_module.cpp: the AD module and its one class, the advertisement control.
#include "controls/ad/ad_ctrl.h"
#include "controls/ad/ad_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule gModule({platform::DeclareClass<CAdCtrl>(CLSID_AdCtrl, kAdProgId, kAdName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
