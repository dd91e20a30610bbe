// ellipse_obj.h: the ellipse and the three quarter-ellipse shapes (arc, chord, pie). A 4-bit ES
// position flag names which corners of the area start and end the quarter: S = (X0, Y0) and
// E = (X1, Y1); the whole ellipse is centred at (X0, Y1) with the area's width and height as
// half-axes, so the quarter always lies inside the area for the flags 3, 6, 9 and 12.
#pragma once

#include "zvscore/content_obj.h"

class CEllipseObj : public CContentObj {
public:
    CEllipseObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int SetESPosFlag(int flag);
    int GetESPosFlag() const { return (m_byCorner >> 4) & 15; }
    // X and Y of point i: 0 the start S, 1 the end E.
    LONG GetExtXPoint(int i) const;
    LONG GetExtYPoint(int i) const;
    // The bounding box of the whole ellipse the quarter belongs to.
    RECT GetEllipseBox() const;

protected:
    // The quarter's outline from the first radial point counter-clockwise to the second, on a box.
    enum class Outline { Arc, Chord, Pie };
    QPainterPath QuarterPath(const QRectF& box, Outline outline) const;

private:
    BYTE m_byCorner = 0x30;
};

class CArcObj : public CEllipseObj {
public:
    CArcObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
};

class CChordObj : public CEllipseObj {
public:
    CChordObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
};

class CPieObj : public CEllipseObj {
public:
    CPieObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
};
