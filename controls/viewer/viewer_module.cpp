// viewer_module.cpp: the VIEWER module and its one class, the viewer control.
#include "controls/viewer/viewer_ctrl.h"
#include "controls/viewer/viewer_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule
    gModule({platform::DeclareClass<CViewerCtrl>(CLSID_ViewerCtrl, kViewerProgId, kViewerName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
