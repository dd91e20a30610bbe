// frame_inf.h: CFrameInf, the script class of a frame (the object scripts reach as "frame"): its
// attributes, its objects by id or name, focus and capture, and its window. Window handles are the
// platform's, which name nothing outside the process; a frame's window can only be put under one of
// the engine's own windows.
#pragma once

#include "zvscore/zvml_inf.h"

class CFrameInf : public CZVMLInf {
public:
    static const InfClass kClass;
    explicit CFrameInf(CZVMLObj* owner) : CZVMLInf(owner, kClass) {}

    std::string GetVersion();
    std::shared_ptr<IDispatch> GetObject(Variant name);
    std::shared_ptr<IDispatch> GetCurrentPage();
    std::shared_ptr<IDispatch> GetCurrentBack();
    short SetFocus(Variant name);
    short GetCurrentPageNum();
    void SetCapture(Variant name);
    void ReleaseCapture();
    std::shared_ptr<IDispatch> GetFocus();
    void DisableToolTip();
    int SetParentWindow(int handle);
    int GetParentWindow();
    int GetWindow();

private:
    CZVMLObj* Search(const Variant& name);
};
