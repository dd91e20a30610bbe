// engine_test_support.h: what the engine's tests share: a frame that records what its objects ask of
// it, making objects through the factory, and loading and storing object records as bytes.
#pragma once

#include "zvscore/content_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <sstream>
#include <string>
#include <vector>

struct RecordedAction {
    CZVMLObj* obj;
    int code;
    std::string arg;
};

class RecordingFrame : public CFrameObj {
public:
    int DoDefAction(CZVMLObj* obj, int code, const char* arg) override {
        actions.push_back({obj, code, arg ? arg : ""});
        return 1;
    }
    void PostMouseMessage(UINT msg, WPARAM, LPARAM) override { mouse.push_back(msg); }
    void UpdateRect(const RECT* rect) override { updates.push_back(rect ? *rect : RECT{-1, -1, -1, -1}); }
    void SetMouseType(int type) override { mouseType = type; }
    bool IsInCurBackPage(CZVMLObj* obj) const override { return obj == current; }
    CZVMLObj* SearchObjectByOID(WORD id) const override { return page ? page->SearchObj(id) : nullptr; }

    // Hangs a page or back under the frame (the frame is their parent without holding them as
    // children) and searches it for ids.
    void Show(CContainerObj* container) {
        container->SetParent(this);
        page = container;
    }

    std::vector<RecordedAction> actions;
    std::vector<UINT> mouse;
    std::vector<RECT> updates;
    int mouseType = -1;
    CZVMLObj* current = nullptr;
    CContainerObj* page = nullptr;
};

// A new object of the type, as the factory makes it; T names the class to hand it out as.
template <typename T> T* Make(WORD type) {
    return dynamic_cast<T*>(ZVSMgr::GetObjectMgr()->CreateObject(type));
}

inline std::string StoreRecord(CZVMLObj* obj) {
    std::stringstream s;
    CZVMLArchive ar(&s, 0);
    ar.Serialize(obj);
    return s.str();
}

// Loads a record into obj; false when the stream failed (what was read stays in obj).
inline bool LoadRecord(CZVMLObj* obj, const std::string& bytes) {
    std::stringstream s(bytes);
    CZVMLArchive ar(&s, CZVMLArchive::kLoading);
    try {
        ar.Serialize(obj);
    } catch (const CZVMLArchiveException&) {
        return false;
    }
    return true;
}

inline LPARAM PointParam(int x, int y) {
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}
