// webleaf_module.cpp: the WEBLEAF40 and WEBLEAF30 modules, each with its one class, the browser host
// control of its browser generation.
#include "controls/webleaf/html_ctrl.h"
#include "controls/webleaf/webleaf_interface.h"
#include "platform/com/com_module.h"

namespace {

platform::ComModule gModule({platform::DeclareClass<CHtmlCtrl>(CLSID_HtmlCtrl, kHtmlProgId, kHtmlName)});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
