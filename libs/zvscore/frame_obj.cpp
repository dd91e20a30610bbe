// frame_obj.cpp: a frame's set-up, pages and backs, windows, lookups, painting and messages. Its
// default actions are in frame_actions.cpp.
#include "zvscore/frame_obj.h"

#include "zvscore/browser_interface.h"
#include "zvscore/content_obj.h"
#include "zvscore/content_resource.h"
#include "zvscore/dc.h"
#include "zvscore/frame_mgr.h"
#include "zvscore/obj_attr.h"
#include "zvscore/page_obj.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/script_object_model.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/tooltip_wnd.h"
#include "zvscore/value_list.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_wnd.h"

#include <QPainter>

namespace {

// Holds one frame's backs, pages, resource ids and window, and routes painting, lookups and
// messages to the current back and page. The definition text fills in the attributes and lists
// first; InitFrame then creates the window and goes to the start page. ChangePage swaps the two
// current pointers that nearly everything else here reads, and rebuilds the focus list from them.
// Lookups ask the page before the back, while Draw paints the back first, so the object on top is
// the one found. Reset takes everything down in dependency order and may run more than once.
CContainerObj* AsContainer(CZVMLObj* obj) {
    return dynamic_cast<CContainerObj*>(obj);
}

// The object must implement IWndObjFocus and be enabled. Visibility is tested just for content
// objects; a null object fails the first cast and gives false.
bool IsFocusable(CZVMLObj* obj) {
    const auto* wnd = dynamic_cast<const IWndObjFocus*>(obj);
    const auto* content = dynamic_cast<const CContentObj*>(obj);
    return wnd != nullptr && wnd->IsEnableWnd() && (content == nullptr || content->IsVisible());
}

} // namespace

CFrameObj::CFrameObj() {
    SetObjType(ZVML_FRAME);
}

// Reset has usually run already through CFrameMgr::DeleteContent; repeating it covers a frame
// deleted directly, as when CreateFrame cannot add its node.
CFrameObj::~CFrameObj() {
    Reset();
    ZVSMgr::GetBrwIntface()->ForgetFrame(this);
    ZVSMgr::GetSystemInfo()->SetInputWait(0);
}

// Bit 0 of the argument decides, so 1 sets the flag and 2 clears it. The other bits stay: 0x80
// with the flag set becomes 0xC0.
int CFrameObj::SetResizable(int on) {
    m_FrameAttr.bits =
        static_cast<unsigned char>((on & 1) ? (m_FrameAttr.bits | 0x40) : (m_FrameAttr.bits & ~0x40));
    return 0;
}

int CFrameObj::SetBorder(int on) {
    m_FrameAttr.bits =
        static_cast<unsigned char>((on & 1) ? (m_FrameAttr.bits | 0x80) : (m_FrameAttr.bits & ~0x80));
    return 0;
}

// Null keeps the present area. An existing window is not moved here; OnMove applies the new
// position later.
int CFrameObj::SetFrameArea(const RECT* area) {
    if (area != nullptr) {
        m_rcArea = *area;
    }
    return 1;
}

void CFrameObj::SetVersion(char major, char minor) {
    m_cVersion[0] = major;
    m_cVersion[1] = minor;
}

void CFrameObj::GetVersion(char& major, char& minor) const {
    major = m_cVersion[0];
    minor = m_cVersion[1];
}

// Null means no title, which is kept apart from an empty one, although Save writes both as empty
// quotes.
int CFrameObj::SetWindowTitle(const char* title) {
    if (title == nullptr) {
        m_strTitle.reset();
    } else {
        m_strTitle = title;
    }
    return 0;
}

// Replaces the whole word, including the ZVS_WS_POPUP bit that SetPopupFrame changes on its own.
int CFrameObj::SetWindowStyle(WORD style) {
    m_wStyle = style;
    return 0;
}

int CFrameObj::SetPopupFrame(int on) {
    m_wStyle = static_cast<WORD>(on ? (m_wStyle | ZVS_WS_POPUP) : (m_wStyle & ~ZVS_WS_POPUP));
    return 0;
}

int CFrameObj::SetRemark(const char* remark) {
    m_strRemark = remark != nullptr ? remark : "";
    return 0;
}

void CFrameObj::SetStartPage(int n) {
    m_nStartPage = n;
    m_nCurPageNum = n;
}

// Asks the script object model on first use and keeps the answer. While there is no model the
// result is null, and the next call tries again.
std::shared_ptr<IDispatch> CFrameObj::GetISysInf() {
    IScriptObjectModel* model = GetScriptObjectModel();
    if (!m_pISysInf && model != nullptr) {
        m_pISysInf = model->GetISysInf(this);
    }
    return m_pISysInf;
}

std::shared_ptr<IDispatch> CFrameObj::GetIFrmInf() {
    IScriptObjectModel* model = GetScriptObjectModel();
    if (!m_pIFrmInf && model != nullptr) {
        m_pIFrmInf = model->GetIFrmInf(this);
    }
    return m_pIFrmInf;
}

// An object that is not a container is refused with -1 and stays out of the list.
int CFrameObj::AddBack(CZVMLObj* back, short rid, short gurid) {
    CContainerObj* container = AsContainer(back);
    if (container == nullptr) {
        return -1;
    }
    container->SetParent(this);
    container->SetRID(rid, gurid);
    return m_Backs.AddNode(static_cast<void*>(back));
}

// The page is hung under the back added last, found as the node before the list head. With back A,
// page 1, back B, page 2, page 1 belongs to A and page 2 to B. A page that comes before any back
// is refused with -1.
int CFrameObj::AddPage(CZVMLObj* page, short rid, short gurid) {
    CContainerObj* container = AsContainer(page);
    auto* back = m_Backs.GetNodeNum() != 0
                     ? dynamic_cast<CBackObj*>(static_cast<CZVMLObj*>(m_Backs.GetPrev(m_Backs.GetHeadNode())))
                     : nullptr;
    if (container == nullptr || back == nullptr) {
        return -1;
    }
    container->SetParent(back);
    back->AddPage();
    container->SetRID(rid, gurid);
    return m_Pages.AddNode(static_cast<void*>(page));
}

// The resource manager's id is recorded under the id used in the text. With a returned id of 12,
// rid 5 maps to 12, while rid -1 is recorded under 12 itself.
int CFrameObj::CreateResource(short rid, int kind, const char* name, const char* stamp) {
    const short gurid = ZVSMgr::GetResourceMgr()->CreateResource(rid, kind, name, stamp, 0);
    if (gurid == -1) {
        return -1;
    }
    m_ResourceList.RegistResource(rid == -1 ? gurid : rid, gurid);
    return gurid;
}

void CFrameObj::CopyResourceList(const CResourceList* list) {
    if (list != nullptr) {
        m_ResourceList += *list;
    }
}

// The window comes first because the tooltip is created on it and ChangePage does nothing without
// it. The timer registration is undone by DelFrame in Reset.
int CFrameObj::InitFrame() {
    ZVSMgr::GetTimerMgr()->AddFrame(this);
    m_pWnd = std::make_unique<CWndFrame>();
    m_pWnd->SetFrameObj(this);
    m_pWnd->Create(&m_rcArea, m_nFID, IsPopupFrame() ? 1 : 0);
    m_pToolTip = std::make_unique<CToolTipWnd>();
    m_pToolTip->Create(m_pWnd.get());
    ZMLOP_GotoPage(m_nStartPage);
    return 1;
}

// The leave messages go out first, page before back before frame, while the window and the objects
// still exist. On a second run the null pointers skip these steps.
void CFrameObj::Reset() {
    if (m_pCurPage != nullptr) {
        m_pCurPage->WindowProc(WM_OBJ_LEAVE, 0, 0);
    }
    if (m_pCurBack != nullptr) {
        m_pCurBack->WindowProc(WM_OBJ_LEAVE, 0, 0);
    }
    if (m_pWnd != nullptr) {
        WindowProc(WM_OBJ_LEAVE, 0, 0);
    }
    if (m_pToolTip != nullptr) {
        // The spawn manager holds a plain pointer to the active tooltip, which would otherwise
        // outlive the widget.
        if (ZVSMgr::GetSpawnZVSMgr()->GetActiveToolTip() == m_pToolTip.get()) {
            ZVSMgr::GetSpawnZVSMgr()->SetActiveToolTip(nullptr);
        }
        m_pToolTip->Hide();
        // Releasing makes the member null at once, while Qt deletes the widget later from its
        // event loop.
        m_pToolTip.release()->deleteLater();
    }
    if (m_pWnd != nullptr) {
        // The window may be the one whose message handling closes the frame: it goes once that is over.
        m_pWnd->Delete();
        m_pWnd.release()->deleteLater();
    }
    // The focus list and the current pointers refer to objects inside the pages and backs, so they
    // are cleared before those lists are emptied.
    m_WndObjs.Reset();
    m_pCurPage = nullptr;
    m_pCurBack = nullptr;
    // Pages hang under their backs: they go first.
    m_Pages.Reset();
    m_Backs.Reset();
    m_ResourceList.Reset();
    ZVSMgr::GetTimerMgr()->DelFrame(this);
}

// Goes through the manager, which also lays the frame out again. Without a manager the result is
// -3.
int CFrameObj::LoadFrame(const char* text) {
    if (m_pFrameMgr == nullptr) {
        return -3;
    }
    return m_pFrameMgr->LoadFrame(m_nFID, text);
}

// A nonzero state in slot 0 lets the container be entered at once; otherwise its resource is
// registered. A container without on-line attributes gets neither message.
void CFrameObj::EnterOrLoad(CZVMLObj* container) {
    const COnLineAttr* online = container->GetOnLineAttr();
    if (online != nullptr && online->GetOnLineState(0) != 0) {
        container->WindowProc(WM_OBJ_ENTER, 0, 0);
    } else {
        RegistContainerResource(container);
    }
}

// The container's own id is translated through the frame's list to find the resource. The frame is
// attached to that resource before the registration message, so it is known by the time the
// message is handled.
void CFrameObj::RegistContainerResource(CZVMLObj* container) {
    const COnLineAttr* online = container->GetOnLineAttr();
    if (online == nullptr) {
        return;
    }
    const int gurid = m_ResourceList.ConvertRIDtoGURID(static_cast<short>(online->GetOnLineResourceID(0)));
    auto* resource = dynamic_cast<CContainerResource*>(
        ZVSMgr::GetResourceMgr()->SearchResource(static_cast<short>(gurid)));
    if (resource == nullptr) {
        return;
    }
    resource->SetFrame(this);
    container->WindowProc(WM_OBJ_REGISTRESOURCE, reinterpret_cast<WPARAM>(&m_ResourceList), 0);
}

// Between two pages of one back, the back gets no leave or enter message. Going from page 2 under
// back A to page 3 under back B, A leaves, B is entered, page 2 leaves and page 3 is entered, in
// that order. Choosing the current page again makes it leave and enter once more.
void CFrameObj::ChangePage(CZVMLObj* page) {
    if (page == nullptr || m_pWnd == nullptr) {
        return;
    }
    m_pWnd->DCT_DestroyCaret();
    CZVMLObj* back = page->GetParentObj();
    if (back != m_pCurBack) {
        if (m_pCurBack != nullptr) {
            m_pCurBack->WindowProc(WM_OBJ_LEAVE, 0, 0);
        }
        // Set before entering, so that code run by the enter message already sees the new back as
        // current.
        m_pCurBack = back;
        if (back != nullptr) {
            EnterOrLoad(back);
        }
    }
    if (m_pCurPage != nullptr) {
        m_pWnd->ChangePageProc();
        m_pCurPage->WindowProc(WM_OBJ_LEAVE, 0, 0);
    }
    m_pCurPage = page;
    EnterOrLoad(page);
    // The messages above may have led to Reset, which gives up the window, so it is tested again
    // before use.
    if (m_pWnd == nullptr) {
        return;
    }
    m_pWnd->InitWndFrameConfig();
    // Needs both current pointers in their final state, since it gathers from the back and the
    // page.
    RegistWndObj();
    UpdateRect(nullptr);
}

// The point packs x in the low word and y in the high word: 0x00140032 is x 50, y 20. Both are
// read unsigned. Without a current page nothing is found, even if a back is present.
CZVMLObj* CFrameObj::SearchObjectByPos(long point) const {
    if (m_pCurPage == nullptr) {
        return nullptr;
    }
    const POINT pt{LOWORD(static_cast<DWORD>(point)), HIWORD(static_cast<DWORD>(point))};
    if (CContainerObj* page = AsContainer(m_pCurPage)) {
        if (CZVMLObj* hit = page->SearchObj(&pt)) {
            return hit;
        }
    }
    CContainerObj* back = AsContainer(m_pCurBack);
    return back != nullptr ? back->SearchObj(&pt) : nullptr;
}

// If page and back both hold the id, the page's object is returned.
CZVMLObj* CFrameObj::SearchObjectByOID(WORD id) const {
    if (m_pCurPage == nullptr) {
        return nullptr;
    }
    if (CContainerObj* page = AsContainer(m_pCurPage)) {
        if (CZVMLObj* found = page->SearchObj(id)) {
            return found;
        }
    }
    CContainerObj* back = AsContainer(m_pCurBack);
    return back != nullptr ? back->SearchObj(id) : nullptr;
}

CZVMLObj* CFrameObj::SearchObjectByName(const std::string& name) const {
    if (m_pCurPage == nullptr) {
        return nullptr;
    }
    if (CContainerObj* page = AsContainer(m_pCurPage)) {
        if (CZVMLObj* found = page->SearchObj(name)) {
            return found;
        }
    }
    CContainerObj* back = AsContainer(m_pCurBack);
    return back != nullptr ? back->SearchObj(name) : nullptr;
}

// An object belongs to the current back or page when that container is its outermost one. (Comparing
// the containers themselves, not their ids: the pages of one frame usually share an id.)
bool CFrameObj::IsInCurBack(CZVMLObj* obj) const {
    return obj != nullptr && m_pCurBack != nullptr && (obj == m_pCurBack || obj->GetTopObj() == m_pCurBack);
}

bool CFrameObj::IsInCurPage(CZVMLObj* obj) const {
    return obj != nullptr && m_pCurPage != nullptr && (obj == m_pCurPage || obj->GetTopObj() == m_pCurPage);
}

// Refilled from nothing, so no object of the previous page remains. The back's objects come before
// the page's, which sets the order SearchNextWndObj walks.
void CFrameObj::RegistWndObj() {
    m_WndObjs.Reset();
    for (CZVMLObj* container : {m_pCurBack, m_pCurPage}) {
        if (CContainerObj* c = AsContainer(container)) {
            c->RegistWndObj(&m_WndObjs);
        }
    }
}

// Null starts at the first object; one not in the list gives null. The walk does not wrap. For A,
// disabled B and C, starting from A gives C, and C is returned even if it is disabled too, since
// the last object visited is the fallback. Starting from C gives null.
CZVMLObj* CFrameObj::SearchNextWndObj(CZVMLObj* from) {
    const tagLINKNODE* head = m_WndObjs.GetHeadNode();
    const tagLINKNODE* node = from == nullptr ? head : m_WndObjs.SearchNode(from);
    if (m_WndObjs.GetNodeNum() == 0 || node == nullptr) {
        return nullptr;
    }
    CZVMLObj* last = nullptr;
    for (const tagLINKNODE* n = node->next; n != head; n = n->next) {
        last = static_cast<CZVMLObj*>(n->data);
        if (IsFocusable(last)) {
            return last;
        }
    }
    return last;
}

// Mirror of SearchNextWndObj: null starts from the last object, and the fallback is the first one
// in the list.
CZVMLObj* CFrameObj::SearchPrevWndObj(CZVMLObj* from) {
    const tagLINKNODE* head = m_WndObjs.GetHeadNode();
    const tagLINKNODE* node = from == nullptr ? head : m_WndObjs.SearchNode(from);
    if (m_WndObjs.GetNodeNum() == 0 || node == nullptr) {
        return nullptr;
    }
    CZVMLObj* last = nullptr;
    for (const tagLINKNODE* n = node->prev; n != head; n = n->prev) {
        last = static_cast<CZVMLObj*>(n->data);
        if (IsFocusable(last)) {
            return last;
        }
    }
    return last;
}

// The change is posted as a message, so GetFocus may still return the old object right afterwards,
// and the object has to exist until the message is handled.
void CFrameObj::SetFocus(CZVMLObj* obj) {
    if (m_pWnd != nullptr) {
        m_pWnd->PostMessage(WM_FRAME_SETFOCUS, reinterpret_cast<WPARAM>(obj), 0);
    }
}

CZVMLObj* CFrameObj::GetFocus() const {
    return m_pWnd != nullptr ? m_pWnd->GetFocusObj() : nullptr;
}

void CFrameObj::SetCapture(CZVMLObj* obj) {
    if (m_pWnd != nullptr) {
        m_pWnd->SetZMLCapture(obj);
    }
}

void CFrameObj::ReleaseCapture() {
    SetCapture(nullptr);
}

// The rectangle is in the frame's own coordinates; null repaints everything. It is grown by one
// pixel per side and cut to the frame. In a 200x100 frame, 190,90,220,120 becomes 189,89,221,121
// and is cut to 189,89,200,100. One lying wholly outside causes no repaint.
void CFrameObj::UpdateRect(const RECT* rect) {
    if (m_pWnd == nullptr) {
        return;
    }
    if (rect == nullptr) {
        m_pWnd->UpdateRect(nullptr);
        return;
    }
    const RECT own{0, 0, m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top};
    const RECT cut = IntersectRect(InflateRect(*rect, 1, 1), own);
    if (!IsRectEmpty(cut)) {
        m_pWnd->UpdateRect(&cut);
    }
}

void CFrameObj::UpdateRect(int left, int top, int right, int bottom) {
    const RECT r{left, top, right, bottom};
    UpdateRect(&r);
}

// Gathers areas until UpdateValidate repaints them in one go. Two small rectangles far apart
// become one that covers both, and a null request overrides them all.
void CFrameObj::UpdateValidateRect(const RECT* rect) {
    if (rect == nullptr) {
        m_bPendingAll = true;
    } else {
        m_rcPending = UnionRect(m_rcPending, *rect);
    }
}

void CFrameObj::UpdateValidate() {
    if (m_bPendingAll) {
        UpdateRect(nullptr);
    } else if (!IsRectEmpty(m_rcPending)) {
        UpdateRect(&m_rcPending);
    }
    m_bPendingAll = false;
    m_rcPending = RECT{};
}

// Adds the layout offset to the frame's own position. The size is left alone, and the window is
// also made visible here.
void CFrameObj::OnMove(int dx, int dy) {
    if (m_pWnd == nullptr) {
        return;
    }
    m_pWnd->move(m_rcArea.left + dx, m_rcArea.top + dy);
    m_pWnd->show();
}

// The page is painted over its back, and a page without a back is not painted: the frame is then
// filled white. The border comes last so that neither covers it.
int CFrameObj::Draw(CDC* dc) {
    if (dc == nullptr) {
        return -3;
    }
    const QRect own(0, 0, m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top);
    if (m_pCurBack != nullptr) {
        m_pCurBack->Draw(dc);
        if (m_pCurPage != nullptr) {
            m_pCurPage->Draw(dc);
        }
    } else {
        dc->GetPainter()->fillRect(own, Qt::white);
    }
    if (IsBorder()) {
        QPainter* p = dc->GetPainter();
        p->save();
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::NoBrush);
        // Qt draws a one-pixel outline one past the right and bottom of the given rectangle. For a
        // 200x100 frame the reduced 199x99 puts the outline on pixels 0 to 199 and 0 to 99.
        p->drawRect(own.adjusted(0, 0, -1, -1));
        p->restore();
    }
    return 1;
}

int CFrameObj::Serialization(CZVMLArchive&) {
    return 1;
}

// The base class handles the message first. A resource notification with lParam 7 closes the frame
// if it concerns the resource in slot 0 or the one whose id is in slot 1. The id check leaves out
// a frame that has no number yet.
LRESULT CFrameObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CContainerObj::WindowProc(msg, wParam, lParam);
    if (msg == WM_NOTIFY && HIWORD(wParam) == ZVS_NOTIFY_RESOURCE && lParam == 7 && m_nFID != -1) {
        const auto gurid = static_cast<short>(LOWORD(wParam));
        const COnLineAttr* online = GetOnLineAttr();
        if (online != nullptr &&
            (gurid == online->GetOnLineResourceGUID(0) ||
             gurid == ConvertRIDtoGURID(static_cast<short>(online->GetOnLineResourceID(1))))) {
            // This may destroy the object, so no member may be touched afterwards.
            ZVSMgr::GetSpawnZVSMgr()->DeleteFrame(m_nFID, 0);
        }
    }
    return 0;
}

// Passes a mouse message on to the engine window, with the point converted from this window
// through screen to client coordinates. The high word of wParam is replaced by the frame id, so
// the receiver can tell which frame it came from. A negative x such as -5 travels as 65531.
void CFrameObj::PostMouseMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pFrameMgr == nullptr || m_pWnd == nullptr || m_pFrameMgr->GetParentWnd() == nullptr) {
        return;
    }
    CZVSWnd* engine = m_pFrameMgr->GetParentWnd();
    const QPoint local(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
    const QPoint pt = engine->GetClientWidget()->mapFromGlobal(m_pWnd->mapToGlobal(local));
    engine->PostMessage(msg, MAKELONG(LOWORD(wParam), static_cast<WORD>(m_nFID)),
                        MAKELONG(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())));
}

// The area arrives in frame coordinates, but the tooltip is placed on the screen: left 10 in a
// window at 400 becomes 410.
void CFrameObj::ToolTip(CZVMLObj* obj, const RECT& area, const std::string& text, int border, int position) {
    if (m_pWnd == nullptr || m_pToolTip == nullptr) {
        return;
    }
    const QPoint origin = m_pWnd->mapToGlobal(QPoint(0, 0));
    const RECT screen{area.left + origin.x(), area.top + origin.y(), area.right + origin.x(),
                      area.bottom + origin.y()};
    m_pToolTip->Show(obj, screen, text, border, position);
}

void CFrameObj::DisableToolTip() {
    if (m_pToolTip != nullptr) {
        m_pToolTip->Hide();
    }
}

// The type is stored first because SetZMLCursor takes no argument.
void CFrameObj::SetMouseType(int type) {
    m_nCID = type;
    if (m_pWnd != nullptr) {
        m_pWnd->SetZMLCursor();
    }
}

// Copies exactly the given number of bytes, so the text needs no terminator of its own. Null text
// or a length of zero or less gives an empty string.
int CFrameObj::SendVBOperandData(const char* text, int length, int last) {
    const std::string data(text != nullptr ? text : "", text != nullptr && length > 0 ? length : 0);
    ProcCallBackVBOPFunc(ZVS_CB_ONOPNOTIFY, data.c_str(), length, last);
    return 1;
}

// Writes the statements in the form the frame interpreter reads, followed by the resource list.
// The current page and the window style are not written.
int CFrameObj::Save(std::ostream& out) const {
    out << "FR = " << (IsResizable() ? 1 : 0) << ", " << (IsBorder() ? 1 : 0) << ", " << m_rcArea.left << ", "
        << m_rcArea.top << ", " << m_rcArea.right << ", " << m_rcArea.bottom << "\r\n";
    out << "VR = " << m_cVersion[0] << ", " << m_cVersion[1] << "\r\n";
    out << "WT = \"" << (m_strTitle ? *m_strTitle : std::string()) << "\"\r\n";
    return m_ResourceList.Save(out);
}

// Repaints after a successful change if asked to. A page or back repaints the whole frame, a
// content object just its area; attributes 1000, 1001 and 1010 return without a repaint from here.
void CFrameObj::OnSetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v, int redraw) {
    CZVMLObj* obj = SearchObjectByOID(oid);
    if (obj == nullptr || v == nullptr) {
        return;
    }
    if (SetObjAttribute(obj, attr, index, *v) != 1 || redraw == 0) {
        return;
    }
    if (attr == 1000 || attr == 1001 || attr == 1010) {
        return;
    }
    if (obj->GetType() == ZVML_PAGE || obj->GetType() == ZVML_BACK) {
        UpdateRect(nullptr);
    } else if (auto* content = dynamic_cast<CContentObj*>(obj)) {
        UpdateRect(&content->GetArea());
    }
}

// If no object in the current page or back has the id, the value is left as it was.
void CFrameObj::OnGetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v) {
    CZVMLObj* obj = SearchObjectByOID(oid);
    if (obj == nullptr || v == nullptr) {
        return;
    }
    GetObjAttribute(obj, attr, index, *v);
}
