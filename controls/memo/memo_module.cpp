// memo_module.cpp: the MEMO module and its one class, the memo control. Loading the module makes its
// module object (the registered messages); unloading it destroys the wait box.
#include "controls/memo/memo_app.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/note_dlg.h"
#include "platform/com/com_module.h"

namespace {

void ModuleStart() {
    TheMemoApp();
}

platform::ComModule gModule({platform::DeclareClass<CMemoCtrl>(CLSID_MemoCtrl, kMemoProgId, kMemoName)},
                            &ModuleStart);

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
