// spawn_zvs_mgr.cpp: the engine windows, frame requests by id or name across them, and the reset of
// the whole engine.
#include "zvscore/spawn_zvs_mgr.h"

#include "zvscore/frame_obj.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/tooltip_wnd.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_wnd.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Owns the engine windows through the linked list and turns requests to open or close a frame into
// window messages. An opening travels as a heap block that is recorded in m_PendingBlocks until
// the receiving window claims it with TakeOpenBlock, so a block is freed either by its taker or by
// FreePendingBlocks. Lookups by name or id walk the windows in list order and return the first
// match. Removing a node destroys its window through DeleteContent, except while Detach has marked
// that window.
void FreeBlock(tagOPENFRAME* block) {
    if (block != nullptr) {
        delete[] block->name;
        delete[] block->title;
        delete block;
    }
}

// Null and empty text both become null, so the receiver can't tell them apart. A copy is needed
// because a posted request is handled after the caller has returned, when its text may be gone.
char* HeapCopy(const char* text) {
    if (text == nullptr || *text == '\0') {
        return nullptr;
    }
    const std::size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

} // namespace

CSpawnZVSMgr::~CSpawnZVSMgr() {
    // Windows still open when the library goes can only be let go while Qt is still there.
    if (QCoreApplication::instance() != nullptr) {
        // Called here and not left to the base destructor, because virtual calls made from this
        // body still reach this class's DeleteContent.
        Reset();
    }
    FreePendingBlocks();
}

void CSpawnZVSMgr::FreePendingBlocks() {
    for (tagOPENFRAME* block : m_PendingBlocks) {
        FreeBlock(block);
    }
    m_PendingBlocks.clear();
}

std::unique_ptr<tagOPENFRAME, void (*)(tagOPENFRAME*)> CSpawnZVSMgr::TakeOpenBlock(LPARAM lParam) {
    auto* block = reinterpret_cast<tagOPENFRAME*>(lParam);
    // The address is only compared with the recorded ones and not dereferenced, so an unknown or
    // already claimed lParam yields null.
    const auto it = std::find(m_PendingBlocks.begin(), m_PendingBlocks.end(), block);
    if (block == nullptr || it == m_PendingBlocks.end()) {
        return {nullptr, FreeBlock};
    }
    // Leaving the list hands ownership to the returned pointer, whose deleter is FreeBlock; a
    // block left in both places would be freed twice.
    m_PendingBlocks.erase(it);
    return {block, FreeBlock};
}

void CSpawnZVSMgr::DeleteContent(void* data) {
    // Detach sets m_pDetaching around its DelNode call, so that one window leaves the list alive.
    if (data != m_pDetaching) {
        delete static_cast<CZVSWnd*>(data);
    }
}

void CSpawnZVSMgr::Detach(CZVSWnd* wnd) {
    if (tagLINKNODE* node = wnd != nullptr ? SearchNode(static_cast<void*>(wnd)) : nullptr) {
        m_pDetaching = wnd;
        DelNode(node);
        m_pDetaching = nullptr;
    }
}

CZVSWnd* CSpawnZVSMgr::GetFirstZVSWnd() const {
    // The head node carries no window, so an empty list has to be caught before asking for the
    // node after it.
    return GetNodeNum() == 0 ? nullptr : static_cast<CZVSWnd*>(GetNext(GetHeadNode()));
}

CZVSWnd* CSpawnZVSMgr::CreateSpawnZVS(QWidget* parent, int spawn, const char* title) {
    if (spawn != 0) {
        int spawned = 0;
        // Only popup windows count towards the limit: with 16 of them open a further spawn returns
        // null, while a request with spawn 0 skips the check.
        for (void* p : *this) {
            spawned += static_cast<CZVSWnd*>(p)->IsPopupWindow() != 0 ? 1 : 0;
        }
        if (spawned >= kMaxSpawned) {
            return nullptr;
        }
    }
    auto* wnd = new CZVSWnd;
    // The window joins the list before it is created, so lookups can already find it during
    // CreateZVSWnd. If adding fails, no list owns it and it is deleted here.
    if (AddSpawnZVS(wnd) < 0) {
        delete wnd;
        return nullptr;
    }
    wnd->CreateZVSWnd(parent, CZVSWnd::kControlID, spawn, title);
    return wnd;
}

int CSpawnZVSMgr::CreateFrame(CZVSWnd* wnd, const char* name, int popup, int fid, int startPage,
                              const char* title, int sync) {
    if (wnd == nullptr) {
        wnd = GetFirstZVSWnd();
    }
    // A window that is not in the list is refused before any block is made.
    if (wnd == nullptr || SearchNode(static_cast<void*>(wnd)) == nullptr) {
        return -1;
    }
    // The id the frame will get, unless another automatically numbered frame comes first.
    const int predicted = fid == -1 ? m_nMaxFID + 1 : fid;
    // The block keeps the caller's fid, so -1 still reaches the receiver as a request for
    // automatic numbering; the predicted id goes only to the caller. With a highest id of 7 the
    // caller gets 8.
    auto* block = new tagOPENFRAME{HeapCopy(name), popup, fid, startPage, HeapCopy(title)};
    // Must come before the message goes out, since TakeOpenBlock accepts recorded blocks only and
    // a sent message is handled before SendMessage returns.
    m_PendingBlocks.push_back(block);
    const auto lParam = reinterpret_cast<LPARAM>(block);
    if (sync != 0) {
        wnd->SendMessage(WM_ZVS_OPENFRAME, 0, lParam);
    } else if (!wnd->PostMessage(WM_ZVS_OPENFRAME, 0, lParam)) {
        // The returned owner is discarded at once, which frees the block that could not be posted.
        TakeOpenBlock(lParam);
    }
    return predicted;
}

int CSpawnZVSMgr::DeleteFrame(const char* name, int sync) {
    const CFrameObj* frame = SearchFrame(name);
    return frame != nullptr ? DeleteFrame(frame->GetFID(), sync) : -1;
}

int CSpawnZVSMgr::DeleteFrame(int fid, int sync) {
    CZVSWnd* wnd = SearchZVSWnd(fid);
    if (wnd == nullptr) {
        return -2;
    }
    if (sync != 0) {
        wnd->SendMessage(WM_ZVS_CLOSEFRAME, static_cast<WPARAM>(fid), 0);
    } else {
        wnd->PostMessage(WM_ZVS_CLOSEFRAME, static_cast<WPARAM>(fid), 0);
    }
    // Tells that the request was passed on; with sync 0 the frame may still exist at this point.
    return 1;
}

CFrameObj* CSpawnZVSMgr::SearchFrame(const char* name) const {
    for (void* p : *this) {
        if (CFrameObj* frame = static_cast<CZVSWnd*>(p)->GetFrameObj(name)) {
            return frame;
        }
    }
    return nullptr;
}

CFrameObj* CSpawnZVSMgr::SearchFrame(int fid) const {
    for (void* p : *this) {
        if (CFrameObj* frame = static_cast<CZVSWnd*>(p)->GetFrameObj(fid)) {
            return frame;
        }
    }
    return nullptr;
}

CZVSWnd* CSpawnZVSMgr::SearchZVSWnd(const char* name) const {
    const CFrameObj* frame = SearchFrame(name);
    return frame != nullptr ? frame->GetFrameMgr()->GetParentWnd() : nullptr;
}

CZVSWnd* CSpawnZVSMgr::SearchZVSWnd(int fid) const {
    const CFrameObj* frame = SearchFrame(fid);
    return frame != nullptr ? frame->GetFrameMgr()->GetParentWnd() : nullptr;
}

void CSpawnZVSMgr::UpdateFrame(int fid) {
    if (fid == -1) {
        for (void* p : *this) {
            static_cast<CZVSWnd*>(p)->RepaintClient(nullptr);
        }
        return;
    }
    if (CFrameObj* frame = SearchFrame(fid)) {
        frame->UpdateRect(nullptr);
    }
}

void CSpawnZVSMgr::DeactiveToolTip() {
    if (m_pActiveToolTip != nullptr) {
        m_pActiveToolTip->Hide();
    }
    m_pActiveToolTip = nullptr;
}

int CSpawnZVSMgr::AddSpawnZVS(CZVSWnd* wnd) {
    if (wnd == nullptr) {
        return -1;
    }
    return AddNode(static_cast<void*>(wnd));
}

int CSpawnZVSMgr::DelSpawnZVS(CZVSWnd* wnd) {
    if (wnd == nullptr) {
        return -1;
    }
    tagLINKNODE* node = SearchNode(static_cast<void*>(wnd));
    if (node == nullptr) {
        return -3;
    }
    // Deletes the window as well as the node, so the caller's pointer is dead afterwards.
    DelNode(node);
    return 1;
}

void CSpawnZVSMgr::ResetAllSpawnZVS() {
    while (GetNodeNum() != 0) {
        // The last window is fetched afresh on each turn, because the deletion has just removed
        // the previous one from the list.
        DelSpawnZVS(static_cast<CZVSWnd*>(GetPrev(GetHeadNode())));
    }
    m_pActiveToolTip = nullptr;
    // Openings posted to the windows just destroyed are never delivered.
    FreePendingBlocks();
    // The shared managers are emptied after the last window has been destroyed, so no listed
    // window is left to use what they held.
    ZVSMgr::GetStreamMgr()->Cancel(-1);
    ZVSMgr::GetTimerMgr()->Reset();
    ZVSMgr::GetResourceMgr()->Reset();
}
