// boardkit_module.cpp: the BOARDKIT module. Each list control joins the class list with its entry of
// boardkit_classes.h as its folder lands; the list base itself is created only through them.
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/forum/forumwaitctrl.h"
#include "controls/boardkit/multibbs/multibbsctrl.h"
#include "platform/com/com_module.h"

namespace {

const boardkit::ClassEntry& kBoard = boardkit::ClassOf(boardkit::ListClass::Bbs);
const boardkit::ClassEntry& kForumOpen = boardkit::ClassOf(boardkit::ListClass::ForumOpen);
const boardkit::ClassEntry& kForumLog = boardkit::ClassOf(boardkit::ListClass::ForumLog);
const boardkit::ClassEntry& kForumWait = boardkit::ClassOf(boardkit::ListClass::ForumWait);
const boardkit::ClassEntry& kMultiBoard = boardkit::ClassOf(boardkit::ListClass::MultiBbs);

platform::ComModule gModule({
    platform::DeclareClass<CBbsCtrl>(kBoard.clsid, kBoard.progId, "Board Control"),
    platform::DeclareClass<CForumOpenCtrl>(kForumOpen.clsid, kForumOpen.progId, "Open Forum Control"),
    platform::DeclareClass<CForumLogCtrl>(kForumLog.clsid, kForumLog.progId, "Forum Log Control"),
    platform::DeclareClass<CForumWaitCtrl>(kForumWait.clsid, kForumWait.progId, "Waiting Forum Control"),
    platform::DeclareClass<CMultiBbsCtrl>(kMultiBoard.clsid, kMultiBoard.progId, "Multi-board Control"),
});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
