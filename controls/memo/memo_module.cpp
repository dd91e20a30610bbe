// memo_module.cpp: the MEMO module and its classes, the memo control and its property page.
// Loading the module makes its module object (the registered messages); unloading it destroys the
// wait box.
#include "controls/memo/memo_about.h"
#include "controls/memo/memo_app.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/note_dlg.h"
#include "platform/com/com_module.h"

namespace {

void ModuleStart() {
    TheMemoApp();
}

platform::ComModule gModule({platform::DeclareClass<CMemoCtrl>(CLSID_MemoCtrl, kMemoProgId, kMemoName),
                             platform::DeclareClass<CMemoPropPage>(CLSID_MemoPropPage, kMemoPropPageProgId,
                                                                   kMemoPropPageName)},
                            &ModuleStart);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
