// term_module.cpp: the TERM module and its one class, the terminal control.
#include "controls/term/ctrl/term_ctrl.h"
#include "controls/term/ctrl/term_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule gModule({platform::DeclareClass<CTermCtrl>(CLSID_TermCtrl, kTermProgId, kTermName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
