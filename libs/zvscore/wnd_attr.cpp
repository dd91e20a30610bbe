// wnd_attr.cpp: attributes of the window objects by id.
#include "zvscore/wnd_attr.h"

#include "zvscore/button_obj.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/value_list.h"

// Maps numeric attribute ids to the setters and getters of the window object classes. Both
// functions run down a chain of steps that pair a class test by dynamic_cast with an id or id
// range; when no step fits, the end returns -1 or false. A null object fails the casts and ends
// there too. The setter takes the value from iValue, strValue or crValue as the attribute needs,
// without looking at the type field, so the caller must have filled the right member. The index
// counts only for attribute 171.
int SetWndAttribute(CZVMLObj* obj, WORD attr, WORD index, const tagVALUE& v) {
    const int i = v.iValue;
    const char* s = v.strValue.c_str();
    if (auto* wnd = dynamic_cast<CWndObj*>(obj); wnd != nullptr && (attr == 130 || attr == 131)) {
        return attr == 130 ? wnd->SetWndTransparent(i) : wnd->SetWndEnable(i);
    }
    if (auto* button = dynamic_cast<CButtonObj*>(obj); button != nullptr && attr >= 140 && attr <= 147) {
        switch (attr) {
        case 140:
            return button->SetCaptionArrange(i);
        case 141:
            return button->SetCaptionPosition(i);
        case 142:
            return button->SetOnlyMouseRgn(i);
        case 143:
            return button->SetEffect3D(i);
        case 144:
            return button->SetBtnStatus(i);
        case 145:
            return button->SetBtnAlign(i);
        case 146:
            return button->SetCaption(s);
        // Only 147 gets here: the range test admits 140 to 147 and the cases above take the
        // others.
        default:
            return button->SetFitSize(i);
        }
    }
    // This attribute reads crValue, so a colour passed in iValue would have no effect.
    if (auto* bitmap = dynamic_cast<CBitmapButtonObj*>(obj); bitmap != nullptr && attr == 150) {
        return bitmap->SetTransparentColor(v.crValue);
    }
    if (auto* scroll = dynamic_cast<CScrollBaseObj*>(obj); scroll != nullptr && attr >= 160 && attr <= 162) {
        return attr == 160 ? scroll->SetBorderType(i) : attr == 161 ? scroll->SetVert(i) : scroll->SetHorz(i);
    }
    // 170 is left out on purpose of the range: the number of tabs can be read through
    // GetWndAttribute, but setting it ends in -1.
    if (auto* pane = dynamic_cast<CTextPaneObj*>(obj); pane != nullptr && (attr == 171 || attr == 172)) {
        return attr == 171 ? pane->SetTabs(index, i) : pane->SetTPaneArrange(i);
    }
    if (auto* field = dynamic_cast<CFieldObj*>(obj); field != nullptr && attr == 180) {
        return field->SetWrap(i);
    }
    if (auto* edit = dynamic_cast<CEditBoxObj*>(obj); edit != nullptr && attr >= 190 && attr <= 194) {
        switch (attr) {
        case 190:
            return edit->SetAutoHScroll(i);
        case 191:
            return edit->SetPassword(i);
        case 192:
            return edit->SetMultiline(i);
        case 193:
            return edit->SetTextData(s);
        // Only 194 is left for this branch.
        default:
            return edit->SetEnableTab(i);
        }
    }
    if (auto* list = dynamic_cast<CListBoxObj*>(obj); list != nullptr && attr == 200) {
        return list->SetMultiSel(i);
    }
    return -1;
}

// Writes just the member that fits the attribute and leaves v.type alone, so the caller must know
// which one to read: 146 and 193 fill strValue, while 145, for example, fills iValue. When the
// result is false, v is unchanged.
bool GetWndAttribute(CZVMLObj* obj, WORD attr, WORD index, tagVALUE& v) {
    if (const auto* wnd = dynamic_cast<const CWndObj*>(obj); wnd != nullptr && (attr == 130 || attr == 131)) {
        v.iValue = attr == 130 ? wnd->IsWndTransparent() : wnd->IsWndEnable();
        return true;
    }
    if (const auto* button = dynamic_cast<const CButtonObj*>(obj);
        button != nullptr && attr >= 140 && attr <= 147) {
        switch (attr) {
        case 140:
            v.iValue = button->GetCaptionArrange();
            break;
        case 141:
            v.iValue = button->GetCaptionPosition();
            break;
        case 142:
            v.iValue = button->IsOnlyMouseRgn();
            break;
        case 143:
            v.iValue = button->IsEffect3D();
            break;
        case 144:
            v.iValue = button->GetBtnStatus();
            break;
        case 145:
            v.iValue = button->GetBtnAlign();
            break;
        case 146:
            v.strValue = button->GetCaption();
            break;
        // Reached by 147 alone, as in the setter.
        default:
            v.iValue = button->IsFitSize();
            break;
        }
        return true;
    }
    // The id is tested without the class here, so 150 is always answered at this point. True says
    // only that the object is a bitmap button, not that v now holds a colour.
    if (attr == 150) {
        return dynamic_cast<const CBitmapButtonObj*>(obj) != nullptr; // the value is left as it was
    }
    if (const auto* scroll = dynamic_cast<const CScrollBaseObj*>(obj);
        scroll != nullptr && attr >= 160 && attr <= 162) {
        v.iValue = attr == 160 ? scroll->GetBorderType() : attr == 161 ? scroll->IsVert() : scroll->IsHorz();
        return true;
    }
    if (const auto* pane = dynamic_cast<const CTextPaneObj*>(obj);
        pane != nullptr && attr >= 170 && attr <= 172) {
        // 170 gives the count and 171 the entry at index; 172 ignores the index.
        v.iValue = attr == 170   ? pane->GetTabsNum()
                   : attr == 171 ? pane->GetTabs(index)
                                 : pane->GetTPaneArrange();
        return true;
    }
    if (const auto* field = dynamic_cast<const CFieldObj*>(obj); field != nullptr && attr == 180) {
        v.iValue = field->IsWrap();
        return true;
    }
    if (const auto* edit = dynamic_cast<const CEditBoxObj*>(obj);
        edit != nullptr && attr >= 190 && attr <= 194) {
        // Indexed by attr - 190, so the order must follow the ids. The 0 at position 3 keeps the
        // place of 193, which is a text and handled apart; without it 194 would read past the end.
        // All four flags are fetched whichever id was asked for.
        const int values[] = {edit->IsAutoHScroll(), edit->IsPassword(), edit->IsMultiline(), 0,
                              edit->IsEnableTab()};
        if (attr == 193) {
            v.strValue = edit->GetTextData();
        } else {
            v.iValue = values[attr - 190];
        }
        return true;
    }
    if (const auto* list = dynamic_cast<const CListBoxObj*>(obj); list != nullptr && attr == 200) {
        v.iValue = list->IsMultiSel();
        return true;
    }
    return false;
}
