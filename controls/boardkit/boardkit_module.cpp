// boardkit_module.cpp: the BOARDKIT module. Each list control joins the class list with its entry of
// boardkit_classes.h as its folder lands; the list base itself is created only through them.
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/boardkit/boardkit_classes.h"
#include "platform/com/com_module.h"

namespace {

const boardkit::ClassEntry& kBoard = boardkit::ClassOf(boardkit::ListClass::Bbs);

platform::ComModule gModule({platform::DeclareClass<CBbsCtrl>(kBoard.clsid, kBoard.progId, "Board Control")});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
