// wnd_inf.cpp: the members of CWndInf, CButtonInf, CBitmapButtonInf and CScrollBaseInf.
#include "zvscore/wnd_inf.h"

#include "zvscore/button_obj.h"
#include "zvscore/scroll_base_obj.h"

using inf::Prop;
using inf::Reader;
using P = InfPaint;

// Ties script names to CWndObj accessors, with the font class as parent. IsTransparent and
// IsEnable stand for attribute bits 0x40 and 0x80. GetFocus has a getter only, so a script moves
// the focus through the SetFocus method.
const InfClass CWndInf::kClass{
    "CWndInf",
    &CFontInf::kClass,
    {
        Prop<CWndObj, bool, &CWndObj::IsWndTransparent, &CWndObj::SetWndTransparent, P::Area>(
            "IsTransparent"),
        Prop<CWndObj, bool, &CWndObj::IsWndEnable, &CWndObj::SetWndEnable, P::Area>("IsEnable"),
        inf::Method<&CWndInf::SetFocus>("SetFocus"),
        Reader<CWndObj, bool, &CWndObj::IsWndFocus>("GetFocus"),
    }};

void CWndInf::SetFocus() {
    // Without a CWndObj owner the call does nothing; otherwise the request goes through the object
    // to its frame.
    if (auto* wnd = Owner<CWndObj>()) {
        wnd->SetWndFocus();
    }
}

// The last template argument picks the paint mode: RecalcArea for caption, arrangement, position,
// fit and alignment, plain Area for the 3D effect and status. IsFocusFit names none and takes the
// default; despite its name it is bound to the OnlyMouseRgn accessors.
const InfClass CButtonInf::kClass{
    "CButtonInf",
    &CWndInf::kClass,
    {
        Prop<CButtonObj, short, &CButtonObj::GetCaptionArrange, &CButtonObj::SetCaptionArrange,
             P::RecalcArea>("CaptionArrangeType"),
        Prop<CButtonObj, short, &CButtonObj::GetCaptionPosition, &CButtonObj::SetCaptionPosition,
             P::RecalcArea>("CaptionPosition"),
        Prop<CButtonObj, std::string, &CButtonObj::GetCaption, &CButtonObj::SetCaption, P::RecalcArea>(
            "Caption"),
        Prop<CButtonObj, bool, &CButtonObj::IsOnlyMouseRgn, &CButtonObj::SetOnlyMouseRgn>("IsFocusFit"),
        Prop<CButtonObj, bool, &CButtonObj::IsEffect3D, &CButtonObj::SetEffect3D, P::Area>("Is3DEffect"),
        Prop<CButtonObj, bool, &CButtonObj::IsFitSize, &CButtonObj::SetFitSize, P::RecalcArea>("IsInFitSize"),
        Prop<CButtonObj, short, &CButtonObj::GetBtnStatus, &CButtonObj::SetBtnStatus, P::Area>("BtnStatus"),
        Prop<CButtonObj, short, &CButtonObj::GetBtnAlign, &CButtonObj::SetBtnAlign, P::RecalcArea>(
            "BtnAlignment"),
    }};

// Adds a colour held as an int, separate from the on/off IsTransparent flag that comes down from
// CWndInf through CButtonInf.
const InfClass CBitmapButtonInf::kClass{
    "CBitmapButtonInf",
    &CButtonInf::kClass,
    {
        Prop<CBitmapButtonObj, int, &CBitmapButtonObj::GetTransparentColor,
             &CBitmapButtonObj::SetTransparentColor, P::Area>("TransparentColor"),
    }};

// Its parent is CWndInf, not CButtonInf, and its three properties use RecalcArea.
const InfClass CScrollBaseInf::kClass{
    "CScrollBaseInf",
    &CWndInf::kClass,
    {
        Prop<CScrollBaseObj, short, &CScrollBaseObj::GetBorderType, &CScrollBaseObj::SetBorderType,
             P::RecalcArea>("BorderType"),
        Prop<CScrollBaseObj, bool, &CScrollBaseObj::IsVert, &CScrollBaseObj::SetVert, P::RecalcArea>(
            "IsVertScroll"),
        Prop<CScrollBaseObj, bool, &CScrollBaseObj::IsHorz, &CScrollBaseObj::SetHorz, P::RecalcArea>(
            "IsHorzScroll"),
    }};
