// frame_text_fuzz.cpp: libFuzzer target for the presentation engine's frame-definition texts
// (libs/zvscore), which the host sends for every frame. Any text runs against a frame without a window:
// lines may fail, but every resource the frame's list names must exist with the resource manager, each
// page must hang under a back of the frame, and resetting the frame and the engine leaves nothing.
#include "zvscore/frame_interpreter.h"
#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/zvs_mgr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CResourceMgr* resources = ZVSMgr::GetResourceMgr();
    {
        CFrameMgr mgr;
        CFrameObj frame;
        frame.SetFrameMgr(&mgr);
        CFrameInterpreter interpreter;
        interpreter.SetTarget(&frame);
        interpreter.SetReadPos(text.c_str());
        const int result = interpreter.Interpret();
        Check(result == 1 || result == 2 || result == -1, "result");
        const char* stop = interpreter.GetReadPos();
        Check(stop >= text.c_str() && stop <= text.c_str() + text.size(), "read position");

        for (void* p : *frame.GetResourceList()) {
            const auto* entry = static_cast<const tagRESOURCEINFO*>(p);
            Check(resources->SearchResource(entry->gurid) != nullptr, "declared resource exists");
        }
        for (void* p : *frame.GetPageList()) {
            const CZVMLObj* back = static_cast<CZVMLObj*>(p)->GetParentObj();
            Check(back != nullptr && frame.GetBackList()->SearchNode(const_cast<CZVMLObj*>(back)) != nullptr,
                  "page under a back of the frame");
        }
        Check(mgr.GetTFrameWidth() >= 0 && mgr.GetTFrameWidth() <= CFrameMgr::kMaxExtent, "total width");
        const RECT* area = frame.GetFrameArea();
        for (LONG v : {area->left, area->top, area->right, area->bottom}) {
            Check(v >= -CFrameMgr::kMaxExtent && v <= CFrameMgr::kMaxExtent, "area");
        }
        frame.Reset();
    }
    // Kept resources ("CL") stay with the manager until the engine is reset.
    resources->Reset();
    Check(resources->GetNodeNum() == 0, "engine reset");
    return 0;
}
