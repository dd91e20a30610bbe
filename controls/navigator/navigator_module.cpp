// navigator_module.cpp: the NAVIGATOR module (NAVIGATOR.OCX) and its one class, the navigator control.
// Its node pictures are its resource bitmap 201, in BIN/res/NAVIGATOR/bitmap-201.png of the install
// root.
#include "controls/navigator/navigator_ctrl.h"
#include "controls/navigator/navigator_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule
    gModule({platform::DeclareClass<CNavigatorCtrl>(CLSID_NavigatorCtrl, kNavigatorProgId, kNavigatorName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
