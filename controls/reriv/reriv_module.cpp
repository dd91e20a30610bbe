// reriv_module.cpp: the RERIV module and its one class, the Go control. Loading the module makes
// its module object (registered messages, own profile).
#include "controls/reriv/reriv_app.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "platform/com/com_module.h"

namespace {

void ModuleStart() {
    reriv::TheRerivApp();
}

platform::ComModule
    gModule({platform::DeclareClass<reriv::CVozedAtrl>(CLSID_VozedAtrl, kRerivProgId, kRerivName)},
            &ModuleStart);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
