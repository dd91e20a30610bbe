// object_mgr.cpp: the factory table of object classes by type code.
#include "zvscore/object_mgr.h"

#include "zvscore/animated_text_obj.h"
#include "zvscore/button_obj.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/ellipse_obj.h"
#include "zvscore/fx_text_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/page_obj.h"
#include "zvscore/poly_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/text_obj.h"
#include "zvscore/zvml_archive.h"

#include <memory>
#include <new>

namespace {

// Turns type codes into engine objects and copies existing ones. Construct maps a code to a class;
// CreateObject calls it and stamps the result with the next id, and CloneObj goes through
// CreateObject before assigning the source's contents. Allocation does not throw by itself, so a
// null result can mean an unknown code or no memory. The caller owns what it gets back.
CZVMLObj* Construct(WORD type) {
    switch (type) {
    case 0x0005:
        return new (std::nothrow) CPolyLineObj;
    case 0x0006:
        return new (std::nothrow) CCurveObj;
    case 0x0007:
        return new (std::nothrow) CArcObj;
    case 0x1008:
        return new (std::nothrow) CRectObj;
    case 0x1009:
        return new (std::nothrow) CRoundRectObj;
    case 0x100A:
        return new (std::nothrow) CEllipseObj;
    case 0x100B:
        return new (std::nothrow) CChordObj;
    case 0x100C:
        return new (std::nothrow) CPolygonObj;
    case 0x100D:
        return new (std::nothrow) CClosedCurveObj;
    case 0x100E:
        return new (std::nothrow) CPieObj;
    case 0x100F:
        return new (std::nothrow) CTextObj;
    case 0x1010:
        return new (std::nothrow) CFxTextObj;
    case ZVML_ANIMATEDTEXT:
        return new (std::nothrow) CAnimatedTextObj;
    case ZVML_IMAGE:
        return new (std::nothrow) CImageObj;
    case ZVML_PUSHBUTTON:
        return new (std::nothrow) CPushButtonObj;
    case ZVML_RADIOBUTTON:
        return new (std::nothrow) CRadioButtonObj;
    case ZVML_CHECKBUTTON:
        return new (std::nothrow) CCheckButtonObj;
    case ZVML_EDITBOX:
        return new (std::nothrow) CEditBoxObj;
    case ZVML_FIELD:
        return new (std::nothrow) CFieldObj;
    case ZVML_LISTBOX:
        return new (std::nothrow) CListBoxObj;
    case ZVML_BITMAPBUTTON:
        return new (std::nothrow) CBitmapButtonObj;
    case ZVML_GROUP:
        return new (std::nothrow) CGroupObj;
    case ZVML_PAGE:
        return new (std::nothrow) CPageObj;
    case ZVML_BACK:
        return new (std::nothrow) CBackObj;
    default:
        return nullptr;
    }
}

} // namespace

// The counter is raised after construction has succeeded, so a failed request leaves no gap in the
// ids. It is a WORD: after 65535 it wraps to 0 and numbering starts over.
CZVMLObj* CObjectMgr::CreateObject(WORD type) {
    CZVMLObj* obj = Construct(type);
    if (obj != nullptr) {
        obj->SetID(++m_wCounter);
    }
    return obj;
}

CZVMLObj* CObjectMgr::CloneObj(CZVMLObj* obj) {
    if (obj == nullptr) {
        return nullptr;
    }
    // The copy is held by a unique_ptr until it is complete, so a failed assignment destroys the
    // half-filled object. Its id stays used up, because CreateObject has already advanced the
    // counter.
    std::unique_ptr<CZVMLObj> copy(CreateObject(obj->GetType()));
    if (copy == nullptr) {
        return nullptr;
    }
    // The assignment operator is virtual, so the copy runs at the level of the object's real class
    // although both sides are seen here as CZVMLObj.
    try {
        *copy = *obj;
    } catch (const CZVMLException&) {
        return nullptr;
    }
    return copy.release();
}
