// zvshost_module.cpp: the ZVSHOST module and its one class, the presentation-service control over
// the presentation engine. Its exit work stops the MP3 player the engine may have left playing.
#include "controls/zvshost/zvs_core_engine.h"
#include "controls/zvshost/zvshost_ctrl.h"
#include "controls/zvshost/zvshost_interface.h"
#include "platform/com/com_module.h"
#include "tunedeck/mp3_play.h"

namespace {

class CZvshostModuleCtrl : public CZvshostCtrl {
public:
    CZvshostModuleCtrl() : CZvshostCtrl(std::make_unique<CZvsCoreEngine>()) {}
};

void ModuleExit() {
    MP3LibraryExit();
}

platform::ComModule
    gModule({platform::DeclareClass<CZvshostModuleCtrl>(CLSID_ZvshostCtrl, kZvshostProgId, kZvshostName)},
            nullptr, &ModuleExit);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
