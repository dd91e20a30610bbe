// content_inf.h: the script classes of drawable content objects: CContentInf for every one, CFontInf
// for those with a font, and those of images, control-point shapes, round rectangles and groups.
#pragma once

#include "zvscore/zvml_inf.h"

class CContentInf : public CZVMLInf {
public:
    static const InfClass kClass;
    explicit CContentInf(CZVMLObj* owner, const InfClass& cls = kClass) : CZVMLInf(owner, cls) {}

    void Move(short dx, short dy);
    void SetArea(short left, short top, short right, short bottom);
};

class CFontInf : public CContentInf {
public:
    static const InfClass kClass;
    explicit CFontInf(CZVMLObj* owner, const InfClass& cls = kClass) : CContentInf(owner, cls) {}
};

class CImageInf : public CContentInf {
public:
    static const InfClass kClass;
    explicit CImageInf(CZVMLObj* owner) : CContentInf(owner, kClass) {}
};

class CPolyInf : public CContentInf {
public:
    static const InfClass kClass;
    explicit CPolyInf(CZVMLObj* owner) : CContentInf(owner, kClass) {}

    void Rotate(short angle);
    void SetControlPoint(short index, short x, short y);
    short GetControlPointX(short index) { return Coordinate(index, true); }
    void SetControlPointX(short index, short x);
    short GetControlPointY(short index) { return Coordinate(index, false); }
    void SetControlPointY(short index, short y);

private:
    short Coordinate(short index, bool x);
    // Point index with the given coordinates replaced (null keeps one), repainting the union.
    void MovePoint(short index, const short* x, const short* y);
};

class CRoundRectInf : public CContentInf {
public:
    static const InfClass kClass;
    explicit CRoundRectInf(CZVMLObj* owner) : CContentInf(owner, kClass) {}

    void Roundless(short width, short height);
};

class CGroupInf : public CContentInf {
public:
    static const InfClass kClass;
    explicit CGroupInf(CZVMLObj* owner) : CContentInf(owner, kClass) {}

    short GetSelRadioBtnObjectByID() { return SelRadioBtnID(*this); }
    std::string GetSelRadioBtnObjectByName() { return SelRadioBtnName(*this); }
    void SetSelRadioBtnObject(Variant child) { SelectRadioBtn(*this, child); }
};
