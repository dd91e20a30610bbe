// timer_mgr.h: CTimerMgr, the engine's one periodic timer: a 50 ms tick on the process clock, raised
// in a hidden message window, that drives the frames' animated and blinking objects, resources that
// decode step by step, the record manager and the script timers, and flushes the repaints they cause
// once per tick. Engine mode 1 stops the work of every tick.
#pragma once

#include "zvscore/engine_lists.h"

#include "platform/core/messages.h"

#include <memory>

class CResource;

struct tagTIMERINFO {
    CFrameObj* frame = nullptr;
    CObjPtrList* objects = nullptr; // owned; the objects are not
};

class CTimerMgr : public CLinkedList {
public:
    static constexpr UINT kPeriodMs = 50;

    CTimerMgr();
    ~CTimerMgr() override;
    void DeleteContent(void* data) override;

    int AddFrame(CFrameObj* frame);
    int DelFrame(CFrameObj* frame);
    int AddObject(CFrameObj* frame, CZVMLObj* obj);
    int DelObject(CFrameObj* frame, CZVMLObj* obj);
    // A destroyed object leaves every frame's list and the script timers.
    void ForgetObject(CZVMLObj* obj);
    int AddTimScrObj(CZVMLObj* obj);
    int DelTimScrObj(CZVMLObj* obj);
    int AddResource(CResource* resource);
    int DelResource(CResource* resource);

    // One tick's work; the timer window calls it.
    void OnTick();

private:
    class TimerWindow : public MessageWindow {
    public:
        explicit TimerWindow(CTimerMgr* owner) : m_pOwner(owner) {}
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    private:
        CTimerMgr* m_pOwner;
    };

    tagTIMERINFO* SearchFrame(CFrameObj* frame) const;

    CLinkedList m_Resources;
    CObjPtrList m_TimScrObjs;
    std::unique_ptr<TimerWindow> m_pWindow;
    UINT_PTR m_nTimerID = 0;
};
