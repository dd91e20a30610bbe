// text_inf.h: the script classes of texts (CTextInf), animated texts (CAnimatedTextInf) and effect
// texts running between two control curves (CFxTextInf).
#pragma once

#include "zvscore/content_inf.h"

// Declares the script side of three kinds of text, each class handing its own static table to
// CFontInf together with the object it speaks for. CTextInf and CFxTextInf add member functions
// where a table entry cannot bind straight to one object accessor. In CFxTextInf the public point
// functions only fix which curve and which axis is meant, then pass on to Coordinate for reading
// or MovePoint for writing.
class CTextInf : public CFontInf {
public:
    static const InfClass kClass;
    explicit CTextInf(CZVMLObj* owner) : CFontInf(owner, kClass) {}

    void SetMargin(short left, short top, short right, short bottom);
    void SetShadowDist(short x, short y);
};

class CAnimatedTextInf : public CFontInf {
public:
    static const InfClass kClass;
    explicit CAnimatedTextInf(CZVMLObj* owner) : CFontInf(owner, kClass) {}
};

class CFxTextInf : public CFontInf {
public:
    static const InfClass kClass;
    explicit CFxTextInf(CZVMLObj* owner) : CFontInf(owner, kClass) {}

    void Rotate(short angle);
    // The addresses are those of the parameters, so MovePoint may use them only during the call.
    void SetBotControlPoint(short index, short x, short y) { MovePoint(false, index, &x, &y); }
    void SetTopControlPoint(short index, short x, short y) { MovePoint(true, index, &x, &y); }
    short GetBotControlPointX(short index) { return Coordinate(false, index, true); }
    // The null pointer leaves y as it is; the other single-axis setters work the same way.
    void SetBotControlPointX(short index, short x) { MovePoint(false, index, &x, nullptr); }
    short GetBotControlPointY(short index) { return Coordinate(false, index, false); }
    void SetBotControlPointY(short index, short y) { MovePoint(false, index, nullptr, &y); }
    short GetTopControlPointX(short index) { return Coordinate(true, index, true); }
    void SetTopControlPointX(short index, short x) { MovePoint(true, index, &x, nullptr); }
    short GetTopControlPointY(short index) { return Coordinate(true, index, false); }
    void SetTopControlPointY(short index, short y) { MovePoint(true, index, nullptr, &y); }

private:
    // A true x reads the horizontal coordinate, a false one the vertical.
    short Coordinate(bool top, short index, bool x);
    void MovePoint(bool top, short index, const short* x, const short* y);
};
