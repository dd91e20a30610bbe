// tesuji_module.cpp: the TESUJI module and its one class, the Go problem control. Loading the
// module seeds the random numbers the advice texts are drawn with.
#include "controls/tesuji/tesuji_ctrl.h"
#include "controls/tesuji/tesuji_interface.h"
#include "platform/com/com_module.h"

#include <cstdlib>
#include <ctime>

namespace {

void ModuleStart() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

platform::ComModule
    gModule({platform::DeclareClass<tesuji::CTesujiCtrl>(CLSID_TesujiCtrl, kTesujiProgId, kTesujiName)},
            &ModuleStart);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
