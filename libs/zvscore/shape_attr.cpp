// shape_attr.cpp: attributes of the point shapes, texts and images by id.
#include "zvscore/shape_attr.h"

#include "zvscore/animated_text_obj.h"
#include "zvscore/fx_text_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/poly_obj.h"
#include "zvscore/text_obj.h"
#include "zvscore/value_list.h"

// Routes an attribute number to one typed setter or getter of a shape, text or image object. Each
// block needs both a successful dynamic_cast and a number in its own range; when either fails,
// control falls on to the next block, and past the last one the setter returns -1 and the getter
// false. A null object fails each cast and ends the same way. The setter hands on one field of the
// value (iValue, strValue or crValue), and the getter fills the matching field and leaves the
// others as they were, so a caller must read the field that fits the attribute.
int SetShapeAttribute(CZVMLObj* obj, WORD attr, WORD index, const tagVALUE& v) {
    const int i = v.iValue;
    const char* s = v.strValue.c_str();
    if (auto* poly = dynamic_cast<CPolyObj*>(obj); poly != nullptr && (attr == 41 || attr == 42)) {
        // The subtraction turns the attribute into a coordinate selector: 41 gives 0 and 42 gives
        // 1, which the getter reads back as x and y. The point count, 40, can be read but has no
        // setter, so setting it ends in -1.
        return poly->SetPoint(index, attr - 41, i);
    }
    if (auto* font = dynamic_cast<CFontObj*>(obj); font != nullptr && attr >= 60 && attr <= 62) {
        return attr == 60   ? font->SetFontFaceName(s)
               : attr == 61 ? font->SetFontSize(i)
                            : font->SetFontType(i);
    }
    if (auto* text = dynamic_cast<CTextObj*>(obj); text != nullptr && attr >= 70 && attr <= 83) {
        switch (attr) {
        case 70:
            return text->SetLMargin(i);
        case 71:
            return text->SetTMargin(i);
        case 72:
            return text->SetRMargin(i);
        case 73:
            return text->SetBMargin(i);
        case 74:
            return text->SetOnlyContext(i);
        case 75:
            return text->SetTransparent(i);
        case 76:
            return text->SetShadow(i);
        case 77:
            return text->SetArrangeType(i);
        case 78:
            return text->SetTextData(s);
        case 79:
            return text->SetXShadowDistance(i);
        case 80:
            return text->SetYShadowDistance(i);
        case 81:
            return text->SetShadowColor(v.crValue);
        case 82:
            return text->SetEllipsis(i);
        // The range test above leaves just 83 for this case. Widening the range without adding a
        // case would send the new number to SetPushable.
        default:
            return text->SetPushable(i);
        }
    }
    if (auto* anim = dynamic_cast<CAnimatedTextObj*>(obj); anim != nullptr && attr >= 100 && attr <= 102) {
        return attr == 100   ? anim->SetAnimatedVertType(i)
               : attr == 101 ? anim->SetAnimatedHoriType(i)
                             : anim->SetData(s);
    }
    if (auto* fx = dynamic_cast<CFxTextObj*>(obj); fx != nullptr && attr >= 110 && attr <= 117) {
        switch (attr) {
        case 110:
            return fx->SetOutline(i);
        case 111:
            return fx->SetTextData(s);
        case 113:
        case 114:
            // As with the polygon points, the subtraction selects the coordinate: 113 gives 0 for
            // x and 114 gives 1 for y, while index picks the control point.
            return fx->SetTopControlPoint(index, attr - 113, i);
        case 116:
        case 117:
            return fx->SetBotControlPoint(index, attr - 116, i);
        // Reached by 112 and 115. The 0 differs from the final -1: the object does have the
        // attribute, but nothing was set.
        default:
            return 0; // the counts are read only
        }
    }
    if (auto* image = dynamic_cast<CImageObj*>(obj); image != nullptr && attr >= 400 && attr <= 404) {
        switch (attr) {
        case 400:
            return image->SetResizable(i);
        case 401:
            return image->SetBorder(i);
        case 402:
            return image->SetTransparent(i);
        case 403:
            return image->SetShowFxImgType(i);
        // Only 404 is left here, by the range test above.
        default:
            return image->SetHideFxImgType(i);
        }
    }
    return -1;
}

// Mirrors the setter's blocks and ranges, adding the read-only counts. True means that the
// object's type and the number matched, not that index named an existing point.
bool GetShapeAttribute(CZVMLObj* obj, WORD attr, WORD index, tagVALUE& v) {
    if (auto* poly = dynamic_cast<CPolyObj*>(obj); poly != nullptr && attr >= 40 && attr <= 42) {
        const POINT* p = poly->GetPoint(index);
        // A null point reads as 0 and the call still returns true, so a caller who must tell a
        // missing point from a coordinate of 0 has to compare index with the count from attribute
        // 40.
        v.iValue = attr == 40 ? poly->GetPointsNum() : p == nullptr ? 0 : attr == 41 ? p->x : p->y;
        return true;
    }
    if (auto* font = dynamic_cast<CFontObj*>(obj); font != nullptr && attr >= 60 && attr <= 62) {
        if (attr == 60) {
            v.strValue = font->GetFontFaceName();
        } else {
            v.iValue = attr == 61 ? font->GetFontSize() : font->GetFontType();
        }
        return true;
    }
    if (auto* text = dynamic_cast<CTextObj*>(obj); text != nullptr && attr >= 70 && attr <= 83) {
        // The position in the table is the attribute minus 70, so 79 reads entry 9, the X shadow
        // distance. The zeros at entries 8 and 11 hold the places of 78 (text) and 81 (colour),
        // which are answered through other fields; removing them would shift the later entries.
        const int values[] = {text->GetLMargin(),         text->GetTMargin(),         text->GetRMargin(),
                              text->GetBMargin(),         text->IsOnlyContext(),      text->IsTransparent(),
                              text->IsShadow(),           text->GetArrangeType(),     0,
                              text->GetXShadowDistance(), text->GetYShadowDistance(), 0,
                              text->IsEllipsis(),         text->IsPushable()};
        if (attr == 78) {
            v.strValue = text->GetTextData();
        } else if (attr == 81) {
            v.crValue = text->GetShadowColor();
        } else {
            v.iValue = values[attr - 70];
        }
        return true;
    }
    if (auto* anim = dynamic_cast<CAnimatedTextObj*>(obj); anim != nullptr && attr >= 100 && attr <= 102) {
        if (attr == 102) {
            v.strValue = anim->GetData();
        } else {
            v.iValue = attr == 100 ? anim->GetAnimatedVertType() : anim->GetAnimatedHoriType();
        }
        return true;
    }
    if (auto* fx = dynamic_cast<CFxTextObj*>(obj); fx != nullptr && attr >= 110 && attr <= 117) {
        // Both points are looked up before the switch, whichever attribute is asked for, so either
        // may be null here and is tested where it is used.
        const POINT* top = fx->GetTopControlPoint(index);
        const POINT* bottom = fx->GetBotControlPoint(index);
        switch (attr) {
        case 110:
            v.iValue = fx->IsOutline();
            break;
        case 111:
            v.strValue = fx->GetTextData();
            break;
        case 112:
            v.iValue = fx->GetTopControlPointsNum();
            break;
        case 113:
        case 114:
            v.iValue = top == nullptr ? 0 : attr == 113 ? top->x : top->y;
            break;
        case 115:
            v.iValue = fx->GetBotControlPointsNum();
            break;
        // Takes 116 and 117, the bottom point's x and y.
        default:
            v.iValue = bottom == nullptr ? 0 : attr == 116 ? bottom->x : bottom->y;
            break;
        }
        return true;
    }
    if (auto* image = dynamic_cast<CImageObj*>(obj); image != nullptr && attr >= 400 && attr <= 404) {
        // Indexed by the attribute minus 400, so the order must follow the setter's cases: 403
        // reads entry 3, the show effect.
        const int values[] = {image->IsResizable(), image->IsBorder(), image->IsTransparent(),
                              image->GetShowFxImgType(), image->GetHideFxImgType()};
        v.iValue = values[attr - 400];
        return true;
    }
    return false;
}
