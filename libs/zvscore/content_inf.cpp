// content_inf.cpp: the members of CContentInf, CFontInf, CImageInf, CPolyInf, CRoundRectInf and
// CGroupInf.
#include "zvscore/content_inf.h"

#include "zvscore/font_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/poly_obj.h"
#include "zvscore/rect_obj.h"

namespace {

using Edge = decltype(RECT::left) RECT::*;

// Edge is a pointer to a RECT member, so one template serves all four edges. The coordinate is
// narrowed to short, the width scripts exchange, so an area edge must lie in -32768 to 32767 to
// read back unchanged.
template <Edge E> short GetEdge(const CContentObj& obj) {
    return static_cast<short>(obj.GetArea().*E);
}
// Changes one edge in a copy and hands the whole rectangle to SetArea, so that RecalcControlPoints
// runs with the old and new areas. The opposite edge stays put: left = 20 on {10, 10, 50, 30}
// gives {20, 10, 50, 30}, which narrows the object from 40 to 30 instead of moving it.
template <Edge E> void SetEdge(CContentObj& obj, short value) {
    RECT area = obj.GetArea();
    area.*E = value;
    obj.SetArea(&area);
}

// Which is 0 to 3 for left, top, right and bottom. The stored mode is returned as it is, so a 3
// reads back as 3 although the layout treats it as 0.
template <int Which> short GetResize(const CContentObj& obj) {
    return static_cast<short>(obj.GetResizeFlag(Which));
}
// Only the two low bits of the value are kept, so 5 is stored as 1. The area itself does not move
// now; the mode counts from the next RecalcControlPoints on.
template <int Which> void SetResize(CContentObj& obj, short value) {
    obj.SetResizeFlag(Which, value);
}

// Condition attached to the arrow, type and content entries of the table below, but not to
// IsToolTip itself, which has to stay settable while the tooltip is off.
bool HasToolTip(const CContentObj& obj) {
    return obj.IsToolTip();
}
// Condition of FillType. BackColor carries none in the table, because SetBackColor makes the same
// test itself and returns 0.
bool HasFill(const CContentObj& obj) {
    return obj.IsFill();
}
// Condition of FlickSpeed. Set the flicker flag first: SetFlick overwrites the speed bits with 2
// when switching on and 0 when switching off.
bool HasFlick(const CContentObj& obj) {
    return obj.IsFlick();
}
// The property reads through IsVisible, which also asks the enclosing groups. A child of a hidden
// group that is set visible therefore still reads false until its group is shown.
int SetVisible(CContentObj& obj, int visible) {
    return obj.SetVisible(visible);
}

// SetRoundless takes both values at once, so the other one is read back and passed along. With 8
// by 6 stored, setting X to 10 gives 10 by 6.
int SetRoundX(CRoundRectObj& obj, short width) {
    return obj.SetRoundless(width, obj.GetRoundlessY());
}
int SetRoundY(CRoundRectObj& obj, short height) {
    return obj.SetRoundless(obj.GetRoundlessX(), height);
}

} // namespace

using inf::Method;
using inf::Prop;
using inf::Reader;
using P = InfPaint;

// The table ties script names to accessors and points to the parent class, through which the
// derived tables below build on these entries. The strings are the interface scripts use, so
// renaming one breaks scripts even though the C++ still compiles.
const InfClass CContentInf::kClass{
    "CContentInf",
    &CZVMLInf::kClass,
    {
        Prop<CContentObj, short, &GetEdge<&RECT::left>, &SetEdge<&RECT::left>, P::RecalcBoth>("AreaLeft"),
        Prop<CContentObj, short, &GetEdge<&RECT::top>, &SetEdge<&RECT::top>, P::RecalcBoth>("AreaTop"),
        Prop<CContentObj, short, &GetEdge<&RECT::right>, &SetEdge<&RECT::right>, P::RecalcBoth>("AreaRight"),
        Prop<CContentObj, short, &GetEdge<&RECT::bottom>, &SetEdge<&RECT::bottom>, P::RecalcBoth>(
            "AreaBottom"),
        Prop<CContentObj, short, &GetResize<0>, &SetResize<0>>("ResizeLeft"),
        Prop<CContentObj, short, &GetResize<1>, &SetResize<1>>("ResizeTop"),
        Prop<CContentObj, short, &GetResize<2>, &SetResize<2>>("ResizeRight"),
        Prop<CContentObj, short, &GetResize<3>, &SetResize<3>>("ResizeBottom"),
        Prop<CContentObj, short, &CContentObj::GetMouseType, &CContentObj::SetMouseType>("MouseType"),
        Prop<CContentObj, bool, &CContentObj::IsToolTip, &CContentObj::SetEnableToolTip>("IsToolTip"),
        Prop<CContentObj, short, &CContentObj::GetToolTipArrow, &CContentObj::SetToolTipArrow, P::None,
             &HasToolTip>("ToolTipArrow"),
        Prop<CContentObj, short, &CContentObj::GetToolTipType, &CContentObj::SetToolTipType, P::None,
             &HasToolTip>("ToolTipType"),
        Prop<CContentObj, std::string, &CContentObj::GetToolTipContent, &CContentObj::SetToolTipContent,
             P::None, &HasToolTip>("ToolTipContent"),
        Prop<CContentObj, short, &CContentObj::GetLineType, &CContentObj::SetLineType, P::Area>("LineType"),
        Prop<CContentObj, short, &CContentObj::GetFillType, &CContentObj::SetFillType, P::Area, &HasFill>(
            "FillType"),
        Prop<CContentObj, bool, &CContentObj::IsVisible, &SetVisible, P::Area>("IsVisible"),
        Prop<CContentObj, bool, &CContentObj::IsFlick, &CContentObj::SetFlick>("IsFlick"),
        Prop<CContentObj, short, &CContentObj::GetSpeedType, &CContentObj::SetSpeedType, P::None, &HasFlick>(
            "FlickSpeed"),
        Prop<CContentObj, int, &CContentObj::GetForeColor, &CContentObj::SetForeColor, P::Area>("ForeColor"),
        Prop<CContentObj, int, &CContentObj::GetBackColor, &CContentObj::SetBackColor, P::Area>("BackColor"),
        Method<&CContentInf::Move>("Move"),
        Method<&CContentInf::SetArea>("SetArea"),
    }};

// The offsets are relative to the present position. Without an owner of the expected type the call
// does nothing, as in the other methods here.
void CContentInf::Move(short dx, short dy) {
    if (auto* obj = Owner<CContentObj>()) {
        Change(obj, P::RecalcBoth, [&] { obj->Move(dx, dy); });
    }
}

// Passes all four edges in one step, so the object is recalculated once and never takes an
// intermediate shape, as it would with four separate edge properties. The edges are neither
// swapped nor checked.
void CContentInf::SetArea(short left, short top, short right, short bottom) {
    if (auto* obj = Owner<CContentObj>()) {
        const RECT area{left, top, right, bottom};
        Change(obj, P::Both, [&] { obj->SetArea(&area); });
    }
}

// Face, size and style can each change the extent of the text, so all three entries ask for the
// area to be recalculated and not just repainted.
const InfClass CFontInf::kClass{
    "CFontInf",
    &CContentInf::kClass,
    {
        Prop<CFontObj, std::string, &CFontObj::GetFontFaceName, &CFontObj::SetFontFaceName, P::RecalcArea>(
            "FontName"),
        Prop<CFontObj, short, &CFontObj::GetFontSize, &CFontObj::SetFontSize, P::RecalcArea>("FontSize"),
        Prop<CFontObj, short, &CFontObj::GetFontType, &CFontObj::SetFontType, P::RecalcArea>("FontType"),
    }};

// The image width and height are readers without a setter. Of the flags only IsResize asks for a
// recalculation; border and transparency just repaint the area, and the two effect types carry no
// paint mode.
const InfClass CImageInf::kClass{
    "CImageInf",
    &CContentInf::kClass,
    {
        Prop<CImageObj, bool, &CImageObj::IsResizable, &CImageObj::SetResizable, P::RecalcArea>("IsResize"),
        Prop<CImageObj, bool, &CImageObj::IsBorder, &CImageObj::SetBorder, P::Area>("IsBorder"),
        Prop<CImageObj, bool, &CImageObj::IsTransparent, &CImageObj::SetTransparent, P::Area>(
            "IsTransparent"),
        Prop<CImageObj, short, &CImageObj::GetShowFxImgType, &CImageObj::SetShowFxImgType>("ShowFxType"),
        Prop<CImageObj, short, &CImageObj::GetHideFxImgType, &CImageObj::SetHideFxImgType>("HideFxType"),
        Reader<CImageObj, short, &CImageObj::GetImageWidth>("GetImageWidth"),
        Reader<CImageObj, short, &CImageObj::GetImageHeight>("GetImageHeight"),
    }};

// ControlPointX and ControlPointY take an index, so they are bound to methods of this class
// instead of going straight to the object's accessors as Prop entries do.
const InfClass CPolyInf::kClass{
    "CPolyInf",
    &CContentInf::kClass,
    {
        Reader<CPolyObj, short, &CPolyObj::GetPointsNum>("GetControlPointNum"),
        Method<&CPolyInf::Rotate>("Rotate"),
        Method<&CPolyInf::SetControlPoint>("SetControlPoint"),
        inf::Property<&CPolyInf::GetControlPointX, &CPolyInf::SetControlPointX>("ControlPointX"),
        inf::Property<&CPolyInf::GetControlPointY, &CPolyInf::SetControlPointY>("ControlPointY"),
    }};

void CPolyInf::Rotate(short angle) {
    if (auto* poly = Owner<CPolyObj>()) {
        Change(poly, P::RecalcBoth, [&] { poly->Rotate(angle); });
    }
}

// The point is looked up first, which both checks the index and supplies the coordinate to keep.
// For a point at (30, 40), an x of 50 with a null y gives (50, 40).
void CPolyInf::MovePoint(short index, const short* x, const short* y) {
    auto* poly = Owner<CPolyObj>();
    const POINT* current = poly != nullptr ? poly->GetPoint(index) : nullptr;
    if (current == nullptr) {
        return;
    }
    // A local copy is built before the change starts, so SetPoint is never handed a pointer into
    // the object's own points.
    POINT point{x != nullptr ? *x : current->x, y != nullptr ? *y : current->y};
    Change(poly, P::RecalcBoth, [&] { poly->SetPoint(index, &point); });
}

void CPolyInf::SetControlPoint(short index, short x, short y) {
    MovePoint(index, &x, &y);
}

// Returns -1 when there is no owner or no such point. A point that really lies at -1 gives the
// same answer, so the value alone does not prove a failure.
short CPolyInf::Coordinate(short index, bool x) {
    auto* poly = Owner<CPolyObj>();
    const POINT* point = poly != nullptr ? poly->GetPoint(index) : nullptr;
    if (point == nullptr) {
        return -1;
    }
    return static_cast<short>(x ? point->x : point->y);
}

void CPolyInf::SetControlPointX(short index, short x) {
    MovePoint(index, &x, nullptr);
}

void CPolyInf::SetControlPointY(short index, short y) {
    MovePoint(index, nullptr, &y);
}

const InfClass CRoundRectInf::kClass{
    "CRoundRectInf",
    &CContentInf::kClass,
    {
        Prop<CRoundRectObj, short, &CRoundRectObj::GetRoundlessX, &SetRoundX, P::Area>("RoundlessX"),
        Prop<CRoundRectObj, short, &CRoundRectObj::GetRoundlessY, &SetRoundY, P::Area>("RoundlessY"),
        Method<&CRoundRectInf::Roundless>("Roundless"),
    }};

// Changes both values under a single repaint. The rounding only alters the corners inside the
// rectangle, so the area is not recalculated.
void CRoundRectInf::Roundless(short width, short height) {
    if (auto* obj = Owner<CRoundRectObj>()) {
        Change(obj, P::Area, [&] { obj->SetRoundless(width, height); });
    }
}

// The two getters report the same selection, once as a number and once as a name.
const InfClass CGroupInf::kClass{
    "CGroupInf",
    &CContentInf::kClass,
    {
        Method<&CGroupInf::GetSelRadioBtnObjectByID>("GetSelRadioBtnObjectByID"),
        Method<&CGroupInf::GetSelRadioBtnObjectByName>("GetSelRadioBtnObjectByName"),
        Method<&CGroupInf::SetSelRadioBtnObject>("SetSelRadioBtnObject"),
    }};
