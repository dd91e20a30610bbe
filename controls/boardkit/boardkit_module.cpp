// boardkit_module.cpp: the BOARDKIT module. Each list control joins the class list with its entry of
// boardkit_classes.h as its folder lands; the list base itself is created only through them.
#include "controls/boardkit/bbs/bbsctrl.h"
#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/forum/forumwaitctrl.h"
#include "controls/boardkit/kwd/kwdctrl.h"
#include "controls/boardkit/multibbs/multibbsctrl.h"
#include "controls/boardkit/news/newsctrl.h"
#include "controls/boardkit/notice/noticectrl.h"
#include "controls/boardkit/pds/pdsctrl.h"
#include "controls/boardkit/reriv/rerivreviewctrl.h"
#include "controls/boardkit/singbox/singboxctrl.h"
#include "platform/com/com_module.h"

namespace {

// Ties the module's list control classes to their class ids and ProgIDs and exports them through
// one COM module object. The references below pick entries out of the shared constexpr table by
// their ListClass value, which is used as a plain index, so the order of that enumeration and the
// order of the table rows have to stay the same. gModule is then built from these entries, and the
// export macro at the end hands it to the module's entry points.
const boardkit::ClassEntry& kBoard = boardkit::ClassOf(boardkit::ListClass::Bbs);
const boardkit::ClassEntry& kForumOpen = boardkit::ClassOf(boardkit::ListClass::ForumOpen);
const boardkit::ClassEntry& kForumLog = boardkit::ClassOf(boardkit::ListClass::ForumLog);
const boardkit::ClassEntry& kForumWait = boardkit::ClassOf(boardkit::ListClass::ForumWait);
const boardkit::ClassEntry& kMultiBoard = boardkit::ClassOf(boardkit::ListClass::MultiBbs);
const boardkit::ClassEntry& kPds = boardkit::ClassOf(boardkit::ListClass::Pds);
const boardkit::ClassEntry& kNotice = boardkit::ClassOf(boardkit::ListClass::Notice);
const boardkit::ClassEntry& kKwd = boardkit::ClassOf(boardkit::ListClass::Kwd);
const boardkit::ClassEntry& kNews = boardkit::ClassOf(boardkit::ListClass::News);
const boardkit::ClassEntry& kReview = boardkit::ClassOf(boardkit::ListClass::RerivReview);
const boardkit::ClassEntry& kSingbox = boardkit::ClassOf(boardkit::ListClass::Singbox);

// The pairing of a C++ class with its entry is made by hand here: a line that takes another
// control's entry still compiles, but a client asking for that class id would get the wrong
// control. The text at the end of a line is a display name and plays no part in the pairing.
platform::ComModule gModule({
    platform::DeclareClass<CBbsCtrl>(kBoard.clsid, kBoard.progId, "Board Control"),
    platform::DeclareClass<CForumOpenCtrl>(kForumOpen.clsid, kForumOpen.progId, "Open Forum Control"),
    platform::DeclareClass<CForumLogCtrl>(kForumLog.clsid, kForumLog.progId, "Forum Log Control"),
    platform::DeclareClass<CForumWaitCtrl>(kForumWait.clsid, kForumWait.progId, "Waiting Forum Control"),
    platform::DeclareClass<CMultiBbsCtrl>(kMultiBoard.clsid, kMultiBoard.progId, "Multi-board Control"),
    platform::DeclareClass<CPdsCtrl>(kPds.clsid, kPds.progId, "File Room Control"),
    platform::DeclareClass<CNoticeCtrl>(kNotice.clsid, kNotice.progId, "Notice Control"),
    platform::DeclareClass<CKwdCtrl>(kKwd.clsid, kKwd.progId, "Keyword Search Control"),
    platform::DeclareClass<CNewsCtrl>(kNews.clsid, kNews.progId, "News Control"),
    platform::DeclareClass<CRerivReviewCtrl>(kReview.clsid, kReview.progId, "Go Record Review Control"),
    platform::DeclareClass<CSingboxCtrl>(kSingbox.clsid, kSingbox.progId, "Karaoke Song List Control"),
});

} // namespace

// The macro has to be expanded in this source file, because gModule lies in an unnamed namespace
// and cannot be named from another one.
LUMOWIN_COM_MODULE_EXPORTS(gModule)
