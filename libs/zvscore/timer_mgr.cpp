// timer_mgr.cpp: the engine timer's registrations and its tick.
#include "zvscore/timer_mgr.h"

#include "zvscore/content_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/record_mgr.h"
#include "zvscore/resource.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include <new>

namespace {

// Runs periodic work from a single window timer: the constructor starts it in a hidden message
// window, a WM_TIMER with the stored id reaches OnTick, and the destructor stops it before
// emptying the lists. The base list holds tagTIMERINFO records that pair a frame with its objects;
// two more lists hold resources and script-timer objects. A tick messages the objects and collects
// frames, calls UpdateValidate on those frames, and then runs the record manager and the script
// timers. AddObject accepts an object only after AddFrame has registered its frame.
constexpr UINT_PTR kTimerId = 1;

} // namespace

LRESULT CTimerMgr::TimerWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == m_pOwner->m_nTimerID) {
        m_pOwner->OnTick();
    }
    return 0;
}

CTimerMgr::CTimerMgr() : m_pWindow(std::make_unique<TimerWindow>(this)) {
    m_nTimerID = m_pWindow->SetTimer(kTimerId, kPeriodMs);
}

CTimerMgr::~CTimerMgr() {
    // The timer and its window go first, so no tick can reach lists that are being emptied.
    m_pWindow->KillTimer(m_nTimerID);
    m_pWindow.reset();
    // Emptied here because a virtual call made from the base class destructor would no longer
    // reach this class's DeleteContent.
    Reset();
    m_Resources.Reset();
    m_TimScrObjs.Reset();
}

void CTimerMgr::DeleteContent(void* data) {
    auto* info = static_cast<tagTIMERINFO*>(data);
    delete info->objects;
    delete info;
}

tagTIMERINFO* CTimerMgr::SearchFrame(CFrameObj* frame) const {
    for (void* p : *this) {
        auto* info = static_cast<tagTIMERINFO*>(p);
        if (info->frame == frame) {
            return info;
        }
    }
    return nullptr;
}

// Both allocations are tried before either is checked; deleting a null pointer does nothing, so
// one failure path serves both. The frame is not looked up first.
int CTimerMgr::AddFrame(CFrameObj* frame) {
    auto* info = new (std::nothrow) tagTIMERINFO;
    auto* objects = new (std::nothrow) CObjPtrList;
    if (info == nullptr || objects == nullptr) {
        delete info;
        delete objects;
        return -4;
    }
    info->frame = frame;
    info->objects = objects;
    return AddNode(static_cast<void*>(info));
}

int CTimerMgr::DelFrame(CFrameObj* frame) {
    tagTIMERINFO* info = SearchFrame(frame);
    return info == nullptr ? -3 : DelNode(static_cast<void*>(info));
}

// Only an unregistered frame gives -3. A null object and an id already in the list also return 1,
// and duplicates are matched by GetID, not by pointer.
int CTimerMgr::AddObject(CFrameObj* frame, CZVMLObj* obj) {
    tagTIMERINFO* info = SearchFrame(frame);
    if (info == nullptr) {
        return -3;
    }
    if (obj != nullptr && info->objects->SearchObj(obj->GetID()) == nullptr) {
        info->objects->AddNode(static_cast<void*>(obj));
    }
    return 1;
}

int CTimerMgr::DelObject(CFrameObj* frame, CZVMLObj* obj) {
    tagTIMERINFO* info = SearchFrame(frame);
    return info == nullptr ? -3 : info->objects->DelNode(static_cast<void*>(obj));
}

void CTimerMgr::ForgetObject(CZVMLObj* obj) {
    for (void* p : *this) {
        static_cast<tagTIMERINFO*>(p)->objects->DelNode(static_cast<void*>(obj));
    }
    m_TimScrObjs.DelNode(static_cast<void*>(obj));
}

int CTimerMgr::AddTimScrObj(CZVMLObj* obj) {
    if (m_TimScrObjs.SearchNode(static_cast<void*>(obj)) == nullptr) {
        m_TimScrObjs.AddNode(static_cast<void*>(obj));
    }
    return 1;
}

int CTimerMgr::DelTimScrObj(CZVMLObj* obj) {
    m_TimScrObjs.DelNode(static_cast<void*>(obj));
    return 1;
}

int CTimerMgr::AddResource(CResource* resource) {
    if (m_Resources.SearchNode(static_cast<void*>(resource)) != nullptr) {
        return 1;
    }
    return m_Resources.AddNode(static_cast<void*>(resource));
}

int CTimerMgr::DelResource(CResource* resource) {
    return m_Resources.DelNode(static_cast<void*>(resource));
}

void CTimerMgr::OnTick() {
    // The timer itself keeps running, so work resumes with the first tick after the mode changes.
    if (ZVSMgr::GetSystemInfo()->GetZMLMode() == 1) {
        return;
    }
    CFrameList frames;
    for (void* p : *this) {
        auto* info = static_cast<tagTIMERINFO*>(p);
        if (info->frame == nullptr) {
            continue;
        }
        for (void* o : *info->objects) {
            auto* obj = static_cast<CZVMLObj*>(o);
            // An object that fails this test stays registered but gets no WM_TIMER in this tick.
            if (!info->frame->IsInCurBackPage(obj)) {
                continue;
            }
            obj->WindowProc(WM_TIMER, 0, 0);
            if (auto* content = dynamic_cast<CContentObj*>(obj)) {
                // The area is read after the WM_TIMER call, so it includes any change the object
                // has just made to it.
                info->frame->UpdateValidateRect(&content->GetArea());
            }
        }
        frames.AddFrame(info->frame);
    }
    for (void* p : m_Resources) {
        frames += static_cast<CResource*>(p)->OnTimer();
    }
    for (void* p : frames) {
        static_cast<CFrameObj*>(p)->UpdateValidate();
    }
    ZVSMgr::GetRecordMgr()->OnTimer();
    // The next entry is taken first: an object may leave the list during its own call.
    const tagLINKNODE* head = m_TimScrObjs.GetHeadNode();
    // The head node is only a sentinel: the walk starts behind it and ends on reaching it again.
    for (tagLINKNODE* node = head->next; node != head;) {
        tagLINKNODE* next = node->next;
        static_cast<CZVMLObj*>(node->data)->WindowProc(WM_OBJ_SCRIPTTIMER, 0, 0);
        node = next;
    }
}
