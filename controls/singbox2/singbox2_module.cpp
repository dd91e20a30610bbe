// singbox2_module.cpp: the SINGBOX2 module and its one class, the karaoke control. Unloading the
// module frees its sequencer.
#include "controls/singbox2/midi_sequencer.h"
#include "controls/singbox2/singbox2_ctrl.h"
#include "controls/singbox2/singbox2_interface.h"
#include "platform/com/com_module.h"

namespace {

void ModuleExit() {
    singbox2::ReleaseSequencer();
}

platform::ComModule gModule({platform::DeclareClass<singbox2::CSingbox2Ctrl>(CLSID_Singbox2Ctrl,
                                                                             kSingbox2ProgId, kSingbox2Name)},
                            nullptr, &ModuleExit);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
