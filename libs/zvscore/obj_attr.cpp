// obj_attr.cpp: the set and get dispatch of object attributes by id, for the classes of the object
// model (content objects, rounded rectangles, containers, pages and backs; the point shapes, texts
// and images through shape_attr.h; the window objects through wnd_attr.h).
#include "zvscore/obj_attr.h"

#include "zvscore/container_obj.h"
#include "zvscore/content_obj.h"
#include "zvscore/page_obj.h"
#include "zvscore/record_mgr.h"
#include "zvscore/rect_obj.h"
#include "zvscore/shape_attr.h"
#include "zvscore/value_list.h"
#include "zvscore/wnd_attr.h"

namespace {

// Maps numeric attribute ids to setters and getters of the object classes. SetObjAttribute first
// checks that the value carries the type registered for the id, then picks a class by id range,
// and a dynamic_cast decides whether the object has that attribute. GetObjAttribute follows the
// same ranges the other way and fills in the type itself. Ids 10 to 29 go through the two content
// helpers, 130 to 200 to the window functions, and ids that no range claims end at the shape
// functions.
int SetContent(CContentObj* c, WORD attr, const tagVALUE& v) {
    const int i = v.iValue;
    switch (attr) {
    case 10:
    case 11:
    case 12:
    case 13:
        // The id doubles as an index: 10 to 13 become 0 to 3, which the getter reads back as left,
        // top, right and bottom. Id 12 therefore sets index 2, the right side. Renumbering these
        // cases would break the subtraction.
        c->SetArea(attr - 10, i);
        return 1;
    case 14:
    case 15:
    case 16:
    case 17:
        c->SetResizeFlag(attr - 14, i);
        return 1;
    case 18:
        c->SetMouseType(i);
        return 1;
    case 19:
        c->SetToolTipArrow(i);
        return 1;
    case 20:
        c->SetToolTipType(i);
        return 1;
    case 21:
        c->SetToolTipContent(v.strValue);
        return 1;
    case 22:
        c->SetLineType(i);
        return 1;
    case 23:
        c->SetFillType(i);
        return 1;
    case 24:
        c->SetVisible(i);
        return 1;
    case 25:
        c->SetFlick(i);
        return 1;
    case 26:
        c->SetSpeedType(i);
        return 1;
    case 27:
        // Colours travel in crValue and the tooltip text in strValue, while the other cases use
        // iValue. The type check in SetObjAttribute is what makes the member read here the one the
        // caller filled.
        c->SetForeColor(v.crValue);
        return 1;
    case 28:
        c->SetBackColor(v.crValue);
        return 1;
    case 29:
        c->SetEnableToolTip(i);
        return 1;
    default:
        return 0;
    }
}

// Stores into the one member of v that fits the id and leaves the others as they were. The type is
// not set here; GetObjAttribute has done that before the call.
bool GetContent(const CContentObj* c, WORD attr, tagVALUE& v) {
    const RECT& a = c->GetArea();
    switch (attr) {
    case 10:
        v.iValue = a.left;
        return true;
    case 11:
        v.iValue = a.top;
        return true;
    case 12:
        v.iValue = a.right;
        return true;
    case 13:
        v.iValue = a.bottom;
        return true;
    case 14:
    case 15:
    case 16:
    case 17:
        v.iValue = c->GetResizeFlag(attr - 14);
        return true;
    case 18:
        v.iValue = c->GetMouseType();
        return true;
    case 19:
        v.iValue = c->GetToolTipArrow();
        return true;
    case 20:
        v.iValue = c->GetToolTipType();
        return true;
    case 21:
        v.strValue = c->GetToolTipContent();
        return true;
    case 22:
        v.iValue = c->GetLineType();
        return true;
    case 23:
        v.iValue = c->GetFillType();
        return true;
    case 24:
        // Flags are stored as exactly 1 or 0, so callers can compare the number.
        v.iValue = c->IsVisible() ? 1 : 0;
        return true;
    case 25:
        v.iValue = c->IsFlick() ? 1 : 0;
        return true;
    case 26:
        v.iValue = c->GetSpeedType();
        return true;
    case 27:
        v.crValue = c->GetForeColor();
        return true;
    case 28:
        v.crValue = c->GetBackColor();
        return true;
    case 29:
        return true;
    default:
        return false;
    }
}

} // namespace

int SetObjAttribute(CZVMLObj* obj, WORD attr, WORD index, const tagVALUE& v) {
    // A value of the wrong type is refused before any setter runs, so the branches below can read
    // their member of v without checking again.
    if (obj == nullptr || v.type != CRecordMgr::GetObjAtrValueType(attr)) {
        return 0;
    }
    if (attr == 0) {
        // For attribute 0 the index selects which resource of the object is named. Results other
        // than 1 are reported as 0.
        return obj->SetResource(static_cast<short>(index), v.strValue.c_str(), nullptr) == 1 ? 1 : 0;
    }
    if (attr >= 10 && attr <= 29) {
        auto* content = dynamic_cast<CContentObj*>(obj);
        // An object of another class ends here with 0; it is not passed on to the shape functions.
        return content ? SetContent(content, attr, v) : 0;
    }
    if (attr == 50 || attr == 51) {
        auto* round = dynamic_cast<CRoundRectObj*>(obj);
        if (round == nullptr) {
            return 0;
        }
        // One call takes both radii, so -1 is passed for the one that is not being set. Setting
        // attribute 51 to 8 calls SetRoundless(-1, 8).
        attr == 50 ? round->SetRoundless(v.iValue, -1) : round->SetRoundless(-1, v.iValue);
        return 1;
    }
    if (attr == 1000 || attr == 1001) {
        auto* container = dynamic_cast<CContainerObj*>(obj);
        if (container == nullptr) {
            return 0;
        }
        // The radio button is chosen by number with 1000 and by name with 1001, through overloads
        // of the same setter.
        attr == 1000 ? container->SetRadioBtnObj(v.iValue) : container->SetRadioBtnObj(v.strValue);
        return 1;
    }
    if (attr == 1010) {
        auto* page = dynamic_cast<CPageObj*>(obj);
        return page ? (page->SetDispType(v.iValue), 1) : 0;
    }
    if (attr == 1020 || attr == 1021) {
        auto* back = dynamic_cast<CBackObj*>(obj);
        if (back == nullptr) {
            return 0;
        }
        attr == 1020 ? back->SetBackImgTile(v.iValue) : back->SetBackColor(v.crValue);
        return 1;
    }
    if (attr >= 130 && attr <= 200) {
        const int result = SetWndAttribute(obj, attr, index, v);
        // Here a result of 0 still counts as done and gives 1, unlike the shape path below, which
        // hands 0 back as it is.
        return result < 0 ? 0 : 1;
    }
    const int result = SetShapeAttribute(obj, attr, index, v);
    return result < 0 ? 0 : result;
}

void GetObjAttribute(CZVMLObj* obj, WORD attr, WORD index, tagVALUE& v) {
    const int type = CRecordMgr::GetObjAtrValueType(attr);
    if (obj == nullptr || type < 0) {
        return;
    }
    // The type is set before the class is known, so an object without the attribute still leaves v
    // with the new type and its old value.
    v.type = type;
    if (attr == 0) {
        const char* name = obj->GetResource(index);
        // A std::string must not be assigned a null pointer, so a missing name becomes an empty
        // string.
        v.strValue = name != nullptr ? name : "";
    } else if (attr >= 10 && attr <= 29) {
        if (const auto* content = dynamic_cast<const CContentObj*>(obj)) {
            GetContent(content, attr, v);
        }
    } else if (attr == 50 || attr == 51) {
        if (const auto* round = dynamic_cast<const CRoundRectObj*>(obj)) {
            v.iValue = attr == 50 ? round->GetRoundlessX() : round->GetRoundlessY();
        }
    } else if (attr == 1000 || attr == 1001) {
        if (const auto* container = dynamic_cast<const CContainerObj*>(obj)) {
            if (attr == 1000) {
                v.iValue = container->GetRadioBtnObjID();
            } else {
                const char* name = container->GetRadioBtnObjName();
                v.strValue = name ? name : "";
            }
        }
    } else if (attr == 1010) {
        if (const auto* page = dynamic_cast<const CPageObj*>(obj)) {
            v.iValue = page->GetDispType();
        }
    } else if (attr >= 130 && attr <= 200) {
        GetWndAttribute(obj, attr, index, v);
    } else if (GetShapeAttribute(obj, attr, index, v)) {
        return;
    } else if (attr == 1020 || attr == 1021) {
        // Reached when the shape getter has declined the id. The setter tests the back ids before
        // the shapes, so a new id has to be placed with both orders in mind.
        if (const auto* back = dynamic_cast<const CBackObj*>(obj)) {
            if (attr == 1020) {
                v.iValue = back->IsBackImgTile() ? 1 : 0;
            } else {
                v.crValue = back->GetBackColor();
            }
        }
    }
}
