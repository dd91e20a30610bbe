// linkward_module.cpp: the LINKWARD module: its one class, the driver control, and its start-up and
// exit work, which make and free the module-wide rings and connection block.
#include "controls/linkward/linkward_ctrl.h"
#include "controls/linkward/linkward_interface.h"
#include "platform/com/com_module.h"

namespace {

void ModuleStart() {
    AllocRings();
}

void ModuleExit() {
    FreeRings();
}

platform::ComModule
    gModule({platform::DeclareClass<CLinkwardCtrl>(CLSID_LinkwardCtrl, kLinkwardProgId, kLinkwardName)},
            &ModuleStart, &ModuleExit);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
