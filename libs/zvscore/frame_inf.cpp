// frame_inf.cpp: the members of CFrameInf.
#include "zvscore/frame_inf.h"

#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_wnd.h"

#include <cstdio>

namespace {

// The handle of the window or of the nearest window holding it (a frame sits in its engine window's
// client area); 0 for none.
int HandleOf(const QWidget* widget) {
    // The search starts at the widget itself and climbs until a MessageWindow is found; plain
    // widgets in between have no handle and are skipped. A null widget skips the loop and gives 0.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto* window = dynamic_cast<const MessageWindow*>(widget)) {
            return static_cast<int>(window->GetSafeHwnd().Id());
        }
    }
    return 0;
}

// Where a frame window goes under the engine window or frame window with that handle, or null.
QWidget* EngineWindow(int handle) {
    // HandleOf returns 0 when it finds no window, so 0 must not be allowed to match one.
    if (handle == 0) {
        return nullptr;
    }
    for (void* p : *ZVSMgr::GetSpawnZVSMgr()) {
        auto* wnd = static_cast<CZVSWnd*>(p);
        if (HandleOf(wnd) == handle) {
            // An engine window is answered with its client widget, where frames sit, and with the
            // window itself only if it has none. A frame window further down is returned directly.
            return wnd->GetClientWidget() != nullptr ? wnd->GetClientWidget() : wnd;
        }
        CFrameMgr* frames = wnd->GetFrameMgr();
        // Frame ids are zero or more; a negative id ends the walk.
        for (int fid = frames->FindFirstFrameID(); fid >= 0; fid = frames->FindNextFrameID(fid)) {
            const CFrameObj* frame = frames->GetFrameObj(fid);
            CWndFrame* frameWnd = frame != nullptr ? frame->GetFrameWnd() : nullptr;
            if (frameWnd != nullptr && HandleOf(frameWnd) == handle) {
                return frameWnd;
            }
        }
    }
    return nullptr;
}

// The edge is a template argument, so each instance is a plain function that a Reader entry can
// point to. The LONG is narrowed to short for scripts.
template <LONG RECT::*Edge> short AreaEdge(const CFrameObj& frame) {
    return static_cast<short>(frame.GetFrameArea()->*Edge);
}

} // namespace

using inf::Method;
using inf::Reader;

// Ties the names scripts use to the functions behind them, with CZVMLInf's class as the base.
// IsBorder is the only entry with both a getter and a setter; the area edges and the frame id can
// only be read.
const InfClass CFrameInf::kClass{
    "CFrameInf",
    &CZVMLInf::kClass,
    {
        inf::Prop<CFrameObj, bool, &CFrameObj::IsBorder, &CFrameObj::SetBorder, InfPaint::Frame>("IsBorder"),
        Reader<CFrameObj, bool, &CFrameObj::IsResizable>("GetIsResizable"),
        Method<&CFrameInf::GetVersion>("GetVersion"),
        Reader<CFrameObj, short, &AreaEdge<&RECT::left>>("GetAreaLeft"),
        Reader<CFrameObj, short, &AreaEdge<&RECT::top>>("GetAreaTop"),
        Reader<CFrameObj, short, &AreaEdge<&RECT::right>>("GetAreaRight"),
        Reader<CFrameObj, short, &AreaEdge<&RECT::bottom>>("GetAreaBottom"),
        Reader<CFrameObj, short, &CFrameObj::GetFID>("GetFID"),
        Method<&CFrameInf::GetObject>("GetObject"),
        Method<&CFrameInf::GetCurrentPage>("GetCurrentPage"),
        Method<&CFrameInf::GetCurrentBack>("GetCurrentBack"),
        Method<&CFrameInf::SetFocus>("SetFocus"),
        Method<&CFrameInf::GetCurrentPageNum>("GetCurrentPageNum"),
        Method<&CFrameInf::SetCapture>("SetCapture"),
        Method<&CFrameInf::ReleaseCapture>("ReleaseCapture"),
        Method<&CFrameInf::GetFocus>("GetFocus"),
        Method<&CFrameInf::DisableToolTip>("DisableToolTip"),
        Method<&CFrameInf::SetParentWindow>("SetParentWindow"),
        Method<&CFrameInf::GetParentWindow>("GetParentWindow"),
        Method<&CFrameInf::GetWindow>("GetWindow"),
    }};

// The text is two characters with a dot between them, such as "1.0", which fits the buffer with
// its terminator. Without a frame the result is empty.
std::string CFrameInf::GetVersion() {
    const auto* frame = Owner<CFrameObj>();
    if (frame == nullptr) {
        return {};
    }
    char major = 0;
    char minor = 0;
    frame->GetVersion(major, minor);
    char text[8];
    std::snprintf(text, sizeof text, "%c.%c", major, minor);
    return text;
}

// The script's value names an object either by id or by name, and ReadInfName decides which. Null
// comes back when the frame is gone, the value cannot be read or nothing is found, so a result
// that is not null also proves that the owner is a frame.
CZVMLObj* CFrameInf::Search(const Variant& name) {
    const auto* frame = Owner<CFrameObj>();
    InfName named;
    if (frame == nullptr || !ReadInfName(name, &named)) {
        return nullptr;
    }
    return named.byId ? frame->SearchObjectByOID(named.id) : frame->SearchObjectByName(named.name);
}

std::shared_ptr<IDispatch> CFrameInf::GetObject(Variant name) {
    return CreateObjectInf(Search(name));
}

std::shared_ptr<IDispatch> CFrameInf::GetCurrentPage() {
    const auto* frame = Owner<CFrameObj>();
    return frame != nullptr ? CreateObjectInf(frame->GetCurPage()) : nullptr;
}

std::shared_ptr<IDispatch> CFrameInf::GetCurrentBack() {
    const auto* frame = Owner<CFrameObj>();
    return frame != nullptr ? CreateObjectInf(frame->GetCurBack()) : nullptr;
}

short CFrameInf::SetFocus(Variant name) {
    CZVMLObj* obj = Search(name);
    // Only objects with the window type bit can take the focus; for others the script gets 0. The
    // owner needs no second test below, because Search has already found it.
    if (obj == nullptr || (obj->GetType() & ZVML_TYPE_WINDOW) == 0) {
        return 0;
    }
    Owner<CFrameObj>()->SetFocus(obj);
    return 1;
}

// Pages count from 1, so 0 tells a script that there is no frame.
short CFrameInf::GetCurrentPageNum() {
    const auto* frame = Owner<CFrameObj>();
    return frame != nullptr ? static_cast<short>(frame->GetCurPageNum()) : 0;
}

// Unlike SetFocus, this takes an object of any type; a name that finds nothing leaves the capture
// as it was.
void CFrameInf::SetCapture(Variant name) {
    if (CZVMLObj* obj = Search(name)) {
        Owner<CFrameObj>()->SetCapture(obj);
    }
}

void CFrameInf::ReleaseCapture() {
    if (auto* frame = Owner<CFrameObj>()) {
        frame->ReleaseCapture();
    }
}

std::shared_ptr<IDispatch> CFrameInf::GetFocus() {
    const auto* frame = Owner<CFrameObj>();
    return frame != nullptr ? CreateObjectInf(frame->GetFocus()) : nullptr;
}

void CFrameInf::DisableToolTip() {
    if (auto* frame = Owner<CFrameObj>()) {
        frame->DisableToolTip();
    }
}

// Moves the frame's window under another engine or frame window and returns the handle of the
// previous parent. The new parent may be neither the window itself nor one of its descendants,
// since that would close a loop in the widget tree; isAncestorOf does not count the widget itself,
// hence the separate test. A result of 0 means a refusal or a previous parent without a handle.
int CFrameInf::SetParentWindow(int handle) {
    const auto* frame = Owner<CFrameObj>();
    CWndFrame* wnd = frame != nullptr ? frame->GetFrameWnd() : nullptr;
    QWidget* parent = EngineWindow(handle);
    if (wnd == nullptr || parent == nullptr || parent == wnd || wnd->isAncestorOf(parent)) {
        return 0;
    }
    // Read before the move, because afterwards parentWidget is the new parent.
    const int previous = HandleOf(wnd->parentWidget());
    // Qt hides a widget when setParent is called, so the visibility is noted first and restored
    // afterwards.
    const bool shown = wnd->isVisible();
    wnd->setParent(parent);
    wnd->setVisible(shown);
    return previous;
}

int CFrameInf::GetParentWindow() {
    const auto* frame = Owner<CFrameObj>();
    const CWndFrame* wnd = frame != nullptr ? frame->GetFrameWnd() : nullptr;
    // The search begins at the parent, so the frame's own handle is never the answer; GetWindow
    // begins at the frame window itself.
    return wnd != nullptr ? HandleOf(wnd->parentWidget()) : 0;
}

int CFrameInf::GetWindow() {
    const auto* frame = Owner<CFrameObj>();
    return frame != nullptr ? HandleOf(frame->GetFrameWnd()) : 0;
}
