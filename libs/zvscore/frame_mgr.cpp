// frame_mgr.cpp: opening, loading and removing the frames of an engine window, and their layout.
#include "zvscore/frame_mgr.h"

#include "zvscore/browser_interface.h"
#include "zvscore/frame_interpreter.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_util.h"
#include "zvscore/zvs_wnd.h"

#include <algorithm>
#include <new>

// Keeps the frames of one engine window as list nodes that own their frame objects, and lays their
// windows out. CreateFrame adds a node and registers the definition text as a resource; LoadFrame
// later runs that text against the frame and makes its window. Layout then runs in a fixed order:
// RecalcTFrame joins the frame areas, RecalcHVPos turns the client size into offsets, and
// FrameMove applies them to the windows. Pop-up frames live in the same list but take no part in
// the layout.
CFrameMgr::~CFrameMgr() {
    // The list is emptied here because virtual calls from the base destructor would no longer
    // reach DeleteContent.
    Reset();
}

// The node owns its frame, so both go. The frame's destructor calls Reset again, which then finds
// its window pointers already null.
void CFrameMgr::DeleteContent(void* data) {
    auto* node = static_cast<tagFRAMENODE*>(data);
    if (node->frame != nullptr) {
        node->frame->Reset();
        delete node->frame;
    }
    delete node;
}

// Relies on listed nodes having a frame; CreateFrame fills it in right after AddNode, before
// anything can search.
tagFRAMENODE* CFrameMgr::SearchFrameNode(int fid) const {
    for (void* p : *this) {
        auto* node = static_cast<tagFRAMENODE*>(p);
        if (node->frame->GetFID() == fid) {
            return node;
        }
    }
    return nullptr;
}

// Compares the text of the names. Several ids may carry one name, and then the first in list order
// wins.
tagFRAMENODE* CFrameMgr::SearchFrameNode(const char* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    for (void* p : *this) {
        auto* node = static_cast<tagFRAMENODE*>(p);
        if (node->name == name) {
            return node;
        }
    }
    return nullptr;
}

// Returns the frame's id, or -1 for a null name, a full list or failed allocation. An id already
// open under the same name just gets the focus; under another name, the old frame is removed and
// replaced.
int CFrameMgr::CreateFrame(const char* name, int popup, int fid, int startPage, const char* title) {
    if (name == nullptr) {
        return -1;
    }
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    if (tagFRAMENODE* same = fid != -1 ? SearchFrameNode(fid) : nullptr) {
        if (same->name == name) {
            if (CWndFrame* wnd = same->frame->GetFrameWnd()) {
                wnd->setFocus(Qt::OtherFocusReason);
            }
            return fid;
        }
        DeleteFrame(fid);
    }
    // Counted after the removal above, so replacing one of 64 frames still succeeds.
    if (GetNodeNum() >= kMaxFrames) {
        return -1;
    }
    // With a highest id of 5, a request for -1 gets 6. A larger explicit id raises the mark, so
    // that later automatic ids do not collide with it.
    if (fid == -1) {
        fid = spawn->GetMaxFID() + 1;
        spawn->SetMaxFID(fid);
    } else if (fid > spawn->GetMaxFID()) {
        spawn->SetMaxFID(fid);
    }
    auto* frame = new (std::nothrow) CFrameObj;
    auto* node = new (std::nothrow) tagFRAMENODE;
    if (frame == nullptr || node == nullptr || AddNode(static_cast<void*>(node)) < 0) {
        delete frame;
        delete node;
        return -1;
    }
    node->frame = frame;
    node->name = name;
    frame->SetFID(fid);
    frame->SetFrameMgr(this);
    frame->SetPopupFrame(popup != 0);
    frame->SetStartPage(startPage);
    frame->SetWindowTitle(title != nullptr ? title : ZVSUtil::GetTitleName(name).c_str());

    // Text ids run from 0x7000 to 0x7FFF and then start over, which keeps them positive in a
    // short. The initial 0x7000 makes the first frame's id 0x7001.
    m_nFrameTextID = m_nFrameTextID >= 0x7FFF ? 0x7000 : m_nFrameTextID + 1;
    const int gurid = frame->CreateResource(static_cast<short>(m_nFrameTextID), RES_FRAME, name, nullptr);
    // The ids are stored before the message goes out; CFrameObj::WindowProc compares them with
    // later notifications to recognise its own text. The frame stays open even if this
    // registration fails.
    if (gurid >= 0) {
        COnLineAttr* online = frame->GetOnLineAttr();
        online->SetOnLineResourceID(0, static_cast<short>(gurid));
        online->SetOnLineResourceGUID(0, static_cast<short>(gurid));
        frame->WindowProc(WM_OBJ_REGISTRESOURCE, reinterpret_cast<WPARAM>(frame->GetResourceList()), 0);
    }
    return fid;
}

// The text must run before InitFrame, which uses the area and start page it finds in the frame. An
// unknown id also returns 1.
int CFrameMgr::LoadFrame(int fid, const char* text) {
    tagFRAMENODE* node = SearchFrameNode(fid);
    if (node == nullptr) {
        return 1;
    }
    CFrameObj* frame = node->frame;
    CFrameInterpreter interpreter;
    interpreter.SetTarget(frame);
    interpreter.SetReadPos(text);
    interpreter.Interpret();
    frame->InitFrame();
    if (!frame->IsPopupFrame()) {
        RecalcTFrame();
        FrameSize();
    }
    return 1;
}

int CFrameMgr::DeleteFrame(int fid) {
    if (tagFRAMENODE* node = SearchFrameNode(fid)) {
        DelNode(static_cast<void*>(node));
    }
    RecalcTFrame();
    FrameSize();
    return 1;
}

// RecalcTFrame can enlarge the totals but not shrink them, so they are zeroed after it.
int CFrameMgr::ResetFrame() {
    CLinkedList::Reset();
    RecalcTFrame();
    m_nTotalWidth = 0;
    m_nTotalHeight = 0;
    return 1;
}

CFrameObj* CFrameMgr::GetFrameObj(int fid) const {
    const tagFRAMENODE* node = SearchFrameNode(fid);
    return node ? node->frame : nullptr;
}

CFrameObj* CFrameMgr::GetFrameObj(const char* name) const {
    const tagFRAMENODE* node = SearchFrameNode(name);
    return node ? node->frame : nullptr;
}

int CFrameMgr::GetFIDByName(const char* name) const {
    const tagFRAMENODE* node = SearchFrameNode(name);
    return node ? node->frame->GetFID() : -1;
}

// The pointer refers to the node's own string and is valid while that frame stays in the list.
const char* CFrameMgr::GetNameByFID(int fid) const {
    const tagFRAMENODE* node = SearchFrameNode(fid);
    return node ? node->name.c_str() : nullptr;
}

int CFrameMgr::SetMaxObjID(int fid, int value) {
    tagFRAMENODE* node = SearchFrameNode(fid);
    if (node == nullptr) {
        return -1;
    }
    node->maxObjID = value;
    return 1;
}

// The result -1 means either an unknown frame or a value not yet set.
int CFrameMgr::GetMaxObjID(int fid) const {
    const tagFRAMENODE* node = SearchFrameNode(fid);
    return node ? node->maxObjID : -1;
}

int CFrameMgr::UpdateFrame(int fid, const RECT* rect) {
    CFrameObj* frame = GetFrameObj(fid);
    if (frame == nullptr) {
        return -1;
    }
    frame->UpdateRect(rect);
    return 1;
}

int CFrameMgr::FindFirstFrameID() const {
    return GetNodeNum() == 0 ? -1 : static_cast<tagFRAMENODE*>(GetNext(GetHeadNode()))->frame->GetFID();
}

// The list is a ring closed by its head node. For ids 3, 7, 9, asking after 7 gives 9; asking
// after 9 or an unknown id gives -1.
int CFrameMgr::FindNextFrameID(int fid) const {
    for (const tagLINKNODE* n = GetHeadNode()->next; n != GetHeadNode(); n = n->next) {
        if (static_cast<tagFRAMENODE*>(n->data)->frame->GetFID() == fid) {
            return n->next == GetHeadNode() ? -1 : static_cast<tagFRAMENODE*>(n->next->data)->frame->GetFID();
        }
    }
    return -1;
}

void CFrameMgr::SetTFrameSize(int width, int height) {
    m_nTotalWidth = std::clamp(width, 0, kMaxExtent);
    m_nTotalHeight = std::clamp(height, 0, kMaxExtent);
}

// Totals are measured from the origin, so a frame from 100 to 500 needs a width of 500. A size
// from SetTFrameSize acts as a minimum: 800x600 with frames reaching 1000 and 500 becomes
// 1000x600.
void CFrameMgr::RecalcTFrame() {
    m_rcTotal = RECT{};
    for (void* p : *this) {
        const CFrameObj* frame = static_cast<tagFRAMENODE*>(p)->frame;
        if (!frame->IsPopupFrame()) {
            m_rcTotal = UnionRect(m_rcTotal, *frame->GetFrameArea());
        }
    }
    m_nTotalWidth = std::clamp(std::max(m_nTotalWidth, static_cast<int>(m_rcTotal.right)), 0, kMaxExtent);
    m_nTotalHeight = std::clamp(std::max(m_nTotalHeight, static_cast<int>(m_rcTotal.bottom)), 0, kMaxExtent);
    if (m_pParent != nullptr && m_pParent->IsPopupWindow()) {
        m_pParent->ResizeClient(m_rcTotal.right - m_rcTotal.left, m_rcTotal.bottom - m_rcTotal.top);
    }
}

// A pop-up engine window is fitted to its frames by RecalcTFrame instead of having them centred or
// scrolled.
void CFrameMgr::FrameSize() {
    if (m_pParent == nullptr || m_pParent->IsPopupWindow()) {
        return;
    }
    const QSize client = m_pParent->GetClientSize();
    OnSize(SIZE_RESTORED, client.width(), client.height());
}

void CFrameMgr::OnSize(UINT, int cx, int cy) {
    RecalcTFrame();
    RecalcHVPos(cx, cy);
    if (m_pParent != nullptr) {
        if (cx < m_nTotalWidth || cy < m_nTotalHeight) {
            m_pParent->SetScrollBars(tagSCROLLSTATE{0, m_nTotalWidth, cx, -m_nXOffset},
                                     tagSCROLLSTATE{0, m_nTotalHeight, cy, -m_nYOffset});
        } else {
            m_pParent->HideScrollBars();
        }
    }
    FrameMove();
}

// A client of 1000 centres a total of 600 at offset 200. When a total of 1000 exceeds a client of
// 800, offset 50 becomes 0, -300 becomes -200 so no gap shows at the end, and -100 stays.
void CFrameMgr::RecalcHVPos(int cx, int cy) {
    const auto place = [](int client, int total, int& offset) {
        if (client >= total) {
            offset = (client - total) / 2;
        } else if (offset > 0) {
            offset = 0;
        } else if (total + offset < client) {
            offset = client - total;
        }
    };
    place(cx, m_nTotalWidth, m_nXOffset);
    place(cy, m_nTotalHeight, m_nYOffset);
}

// The windows are all moved first and repainted in a second pass, when they are in their final
// places.
void CFrameMgr::FrameMove() {
    for (void* p : *this) {
        CFrameObj* frame = static_cast<tagFRAMENODE*>(p)->frame;
        if (!frame->IsPopupFrame()) {
            frame->OnMove(m_nXOffset, m_nYOffset);
        }
    }
    for (void* p : *this) {
        CFrameObj* frame = static_cast<tagFRAMENODE*>(p)->frame;
        if (!frame->IsPopupFrame()) {
            frame->UpdateRect(nullptr);
        }
    }
    if (m_pParent != nullptr) {
        const RECT used{0, 0, m_rcTotal.right + m_nXOffset, m_rcTotal.bottom + m_nYOffset};
        const QSize client = m_pParent->GetClientSize();
        const RECT cut = IntersectRect(RECT{0, 0, client.width(), client.height()}, used);
        m_pParent->RepaintClient(&cut);
    }
}

// Scroll positions are negated offsets: position 200 gives offset -200. An unchanged position
// causes no move or repaint.
void CFrameMgr::OnHScroll(int position) {
    if (position != -m_nXOffset) {
        m_nXOffset = -position;
        FrameMove();
    }
}

void CFrameMgr::OnVScroll(int position) {
    if (position != -m_nYOffset) {
        m_nYOffset = -position;
        FrameMove();
    }
}

void CFrameMgr::OnSystemExit() {
    ZVSMgr::GetBrwIntface()->OnSystemExit();
}
