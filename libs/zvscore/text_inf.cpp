// text_inf.cpp: the members of CTextInf, CAnimatedTextInf and CFxTextInf.
#include "zvscore/text_inf.h"

#include "zvscore/animated_text_obj.h"
#include "zvscore/fx_text_obj.h"
#include "zvscore/text_obj.h"

namespace {

// Exposes text objects to scripts through one table per class, naming the properties and methods a
// script can use and the object members behind them. A property entry pairs a getter with a setter
// and can name the repaint or layout its change asks for. Calls that set several values at once or
// take a point index go through member functions, which fetch the object with Owner and edit it
// inside Change. The values live in the owner object; a call that finds no owner of the needed
// type does nothing or returns -1.
bool HasShadow(const CTextObj& text) {
    return text.IsShadow();
}

} // namespace

using inf::Method;
using inf::Prop;
using inf::Reader;
using P = InfPaint;

// Margins, arrangement and text ask for RecalcArea because CTextObj::RecalcArea builds the text
// rectangle from them; transparency and the shadow entries do not enter that layout and ask for
// Area. The two shadow distances and the colour carry HasShadow as their condition, in line with
// the CTextObj setters, which refuse them while the shadow is off: a script sets IsShadow first.
const InfClass CTextInf::kClass{
    "CTextInf",
    &CFontInf::kClass,
    {
        Prop<CTextObj, short, &CTextObj::GetLMargin, &CTextObj::SetLMargin, P::RecalcArea>("MarginLeft"),
        Prop<CTextObj, short, &CTextObj::GetTMargin, &CTextObj::SetTMargin, P::RecalcArea>("MarginTop"),
        Prop<CTextObj, short, &CTextObj::GetRMargin, &CTextObj::SetRMargin, P::RecalcArea>("MarginRight"),
        Prop<CTextObj, short, &CTextObj::GetBMargin, &CTextObj::SetBMargin, P::RecalcArea>("MarginBottom"),
        Prop<CTextObj, bool, &CTextObj::IsOnlyContext, &CTextObj::SetOnlyContext>("IsFocusFit"),
        Prop<CTextObj, bool, &CTextObj::IsTransparent, &CTextObj::SetTransparent, P::Area>("IsTransparent"),
        Prop<CTextObj, bool, &CTextObj::IsShadow, &CTextObj::SetShadow, P::Area>("IsShadow"),
        Prop<CTextObj, short, &CTextObj::GetXShadowDistance, &CTextObj::SetXShadowDistance, P::Area,
             &HasShadow>("ShadowDistX"),
        Prop<CTextObj, short, &CTextObj::GetYShadowDistance, &CTextObj::SetYShadowDistance, P::Area,
             &HasShadow>("ShadowDistY"),
        Prop<CTextObj, int, &CTextObj::GetShadowColor, &CTextObj::SetShadowColor, P::Area, &HasShadow>(
            "ShadowColor"),
        Prop<CTextObj, short, &CTextObj::GetArrangeType, &CTextObj::SetArrangeType, P::RecalcArea>(
            "ArrangeType"),
        Prop<CTextObj, bool, &CTextObj::IsPushable, &CTextObj::SetPushable>("IsPush"),
        Prop<CTextObj, std::string, &CTextObj::GetTextData, &CTextObj::SetTextData, P::RecalcArea>("Data"),
        Prop<CTextObj, bool, &CTextObj::IsEllipsis, &CTextObj::SetEllipsis, P::Area>("IsEllipsis"),
        Method<&CTextInf::SetMargin>("SetMargin"),
        Method<&CTextInf::SetShadowDist>("SetShadowDist"),
    }};

void CTextInf::SetMargin(short left, short top, short right, short bottom) {
    if (auto* text = Owner<CTextObj>()) {
        // One Change around the four setters asks for the layout once instead of once per side.
        // The object keeps a margin in a byte, so 0 to 255 arrive unaltered while 256 becomes 0.
        Change(text, P::RecalcArea, [&] {
            text->SetLMargin(left);
            text->SetTMargin(top);
            text->SetRMargin(right);
            text->SetBMargin(bottom);
        });
    }
}

void CTextInf::SetShadowDist(short x, short y) {
    auto* text = Owner<CTextObj>();
    // Both setters refuse their value without a shadow, so the call ends here rather than ask for
    // a repaint that has nothing new to show.
    if (text != nullptr && text->IsShadow()) {
        Change(text, P::Area, [&] {
            text->SetXShadowDistance(x);
            text->SetYShadowDistance(y);
        });
    }
}

const InfClass CAnimatedTextInf::kClass{
    "CAnimatedTextInf",
    &CFontInf::kClass,
    {
        Prop<CAnimatedTextObj, short, &CAnimatedTextObj::GetAnimatedVertType,
             &CAnimatedTextObj::SetAnimatedVertType>("VertAniType"),
        Prop<CAnimatedTextObj, short, &CAnimatedTextObj::GetAnimatedHoriType,
             &CAnimatedTextObj::SetAnimatedHoriType>("HorzAniType"),
        Prop<CAnimatedTextObj, std::string, &CAnimatedTextObj::GetData, &CAnimatedTextObj::SetData,
             P::RecalcArea>("Data"),
    }};

// The coordinate properties need a point index besides the value, so they bind to wrappers of this
// class through inf::Property instead of to the object's own accessors through Prop. The point
// counts are readers and have no setter beside them.
const InfClass CFxTextInf::kClass{
    "CFxTextInf",
    &CFontInf::kClass,
    {
        Prop<CFxTextObj, bool, &CFxTextObj::IsOutline, &CFxTextObj::SetOutline, P::Area>("IsOutline"),
        Prop<CFxTextObj, std::string, &CFxTextObj::GetTextData, &CFxTextObj::SetTextData, P::RecalcArea>(
            "Data"),
        Reader<CFxTextObj, short, &CFxTextObj::GetBotControlPointsNum>("GetBotControlPointNum"),
        Reader<CFxTextObj, short, &CFxTextObj::GetTopControlPointsNum>("GetTopControlPointNum"),
        Method<&CFxTextInf::Rotate>("Rotate"),
        Method<&CFxTextInf::SetBotControlPoint>("SetBotControlPoint"),
        Method<&CFxTextInf::SetTopControlPoint>("SetTopControlPoint"),
        inf::Property<&CFxTextInf::GetBotControlPointX, &CFxTextInf::SetBotControlPointX>("BotControlPointX"),
        inf::Property<&CFxTextInf::GetBotControlPointY, &CFxTextInf::SetBotControlPointY>("BotControlPointY"),
        inf::Property<&CFxTextInf::GetTopControlPointX, &CFxTextInf::SetTopControlPointX>("TopControlPointX"),
        inf::Property<&CFxTextInf::GetTopControlPointY, &CFxTextInf::SetTopControlPointY>("TopControlPointY"),
    }};

void CFxTextInf::Rotate(short angle) {
    if (auto* text = Owner<CFxTextObj>()) {
        Change(text, P::RecalcArea, [&] { text->Rotate(angle); });
    }
}

short CFxTextInf::Coordinate(bool top, short index, bool x) {
    const auto* text = Owner<CFxTextObj>();
    const POINT* point =
        text == nullptr ? nullptr : (top ? text->GetTopControlPoint(index) : text->GetBotControlPoint(index));
    // No owner of this type, or no point from the object for this index, reads as -1; a script
    // cannot tell that from a point lying at -1.
    if (point == nullptr) {
        return -1;
    }
    return static_cast<short>(x ? point->x : point->y);
}

// A null x or y means "keep this coordinate", which lets one function serve both the whole-point
// and the single-axis setters.
void CFxTextInf::MovePoint(bool top, short index, const short* x, const short* y) {
    auto* text = Owner<CFxTextObj>();
    const POINT* current =
        text == nullptr ? nullptr : (top ? text->GetTopControlPoint(index) : text->GetBotControlPoint(index));
    if (current == nullptr) {
        return;
    }
    // The new point is built in full before the change, since the object takes x and y together.
    // With a point at (10, 20), setting only x to 35 passes (35, 20).
    POINT point{x != nullptr ? *x : current->x, y != nullptr ? *y : current->y};
    Change(text, P::RecalcBoth, [&] {
        if (top) {
            text->SetTopControlPoint(index, &point);
        } else {
            text->SetBotControlPoint(index, &point);
        }
    });
}
