// frame_obj.cpp: the frame's services to its objects, and the attribute dispatch it fronts.
#include "zvscore/frame_obj.h"

#include "zvscore/content_obj.h"
#include "zvscore/obj_attr.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/value_list.h"
#include "zvscore/zvs_mgr.h"

CFrameObj::CFrameObj() {
    SetObjType(ZVML_FRAME);
}

int CFrameObj::DoDefAction(CZVMLObj*, int, const char*) {
    return 0;
}

void CFrameObj::PostMouseMessage(UINT, WPARAM, LPARAM) {}

void CFrameObj::UpdateRect(const RECT*) {}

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

int CFrameObj::CreateResource(short rid, int kind, const char* name, const char* stamp) {
    const short gurid = ZVSMgr::GetResourceMgr()->CreateResource(rid, kind, name, stamp, 0);
    if (gurid == -1) {
        return -1;
    }
    m_ResourceList.RegistResource(rid == -1 ? gurid : rid, gurid);
    return gurid;
}

int CFrameObj::LoadFrame(const char*) {
    return -3;
}

int CFrameObj::SendVBOperandData(const char*, int, int) {
    return 1;
}

void CFrameObj::ToolTip(CZVMLObj*, const RECT&, const std::string&, int, int) {}

void CFrameObj::DisableToolTip() {}

void CFrameObj::SetMouseType(int) {}

bool CFrameObj::IsInCurBackPage(CZVMLObj*) const {
    return false;
}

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

void CFrameObj::OnGetObjHandleProc(WORD oid, WORD attr, WORD index, tagVALUE* v) {
    CZVMLObj* obj = SearchObjectByOID(oid);
    if (obj == nullptr || v == nullptr) {
        return;
    }
    GetObjAttribute(obj, attr, index, *v);
}
