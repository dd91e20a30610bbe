// postly_module.cpp: the POSTLY module and its one class, the mail control.
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule
    gModule({platform::DeclareClass<CPostlyCtrl>(CLSID_PostlyCtrl, kPostlyProgId, kPostlyName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
