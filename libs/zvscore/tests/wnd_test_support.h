// wnd_test_support.h: what the window-object tests share: a page under a frame that records its
// actions and redraws, window objects made by the factory with an area and started as a page starts
// them, the held keys fixed for the test, and mouse positions.
#pragma once

#include "engine_test_support.h"

#include "zvscore/page_obj.h"
#include "zvscore/wnd_obj.h"

#include <memory>

struct HeldKeys {
    HeldKeys() { zvscore::SetHeldModifiersForTests({}, true); }
    ~HeldKeys() { zvscore::SetHeldModifiersForTests({}, false); }
    static void Hold(Qt::KeyboardModifiers keys) { zvscore::SetHeldModifiersForTests(keys, true); }
};

struct WndPage {
    WndPage() { frame.Show(page.get()); }
    // A started object of the type: area set, font taken, laid out.
    template <typename T> T* Add(WORD type, RECT area) {
        T* obj = Make<T>(type);
        obj->SetArea(&area);
        page->AddObj(obj);
        obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
        obj->RecalcArea();
        return obj;
    }
    HeldKeys keys;
    RecordingFrame frame;
    std::unique_ptr<CPageObj> page{Make<CPageObj>(ZVML_PAGE)};
};

inline LRESULT Send(CZVMLObj* obj, UINT msg, int x, int y, WPARAM flags = 0) {
    return obj->WindowProcA(msg, flags, PointParam(x, y));
}

inline void Key(CZVMLObj* obj, UINT vk) {
    obj->WindowProcA(WM_KEYDOWN, vk, 0);
    obj->WindowProcA(WM_KEYUP, vk, 0);
}
