// poly_obj.h: shapes defined by a list of points: the polyline, the Bezier curve, the polygon and the
// closed B-spline curve. CPolyObj keeps the points, a rotated copy while the shape is turned (by a
// fixed-point sine table), the area as the points' bounding box, and moves and rescales the points
// with the area. CControlPoint, the point list, serves the effect text too.
#pragma once

#include "zvscore/content_obj.h"

#include <vector>

class CControlPoint {
public:
    WORD GetCount() const { return static_cast<WORD>(m_Points.size()); }
    int AllocPoints(int n);
    POINT* GetPointAt(int i);
    const std::vector<POINT>& Points() const { return m_Points; }
    std::vector<POINT>& Points() { return m_Points; }
    // Rescales every point from rectangle `from` to rectangle `to`, each axis only when its size
    // changed.
    void RecalcPoints(const RECT& from, const RECT& to);
    void RotatePoints(int cx, int cy, int degree);
    void Move(int dx, int dy);
    // u16 count, then i16 x and i16 y per point.
    void Serialization(CZVMLArchive& ar);

private:
    std::vector<POINT> m_Points;
};

// The fixed-point sine table: floor(16384 x sin k degrees) for k = 0..90.
int SineTable(int k);
// Turns (x, y) by degree about (cx, cy) in the engine's fixed-point arithmetic.
POINT RotatePoint(POINT p, int cx, int cy, int degree);
// The centre shapes turn about: half the width and half the height of the area, as page coordinates.
POINT RotationCentre(const RECT& area);

class CPolyObj : public CContentObj {
public:
    int RecalcArea() override;
    int Move(int dx, int dy) override;
    int Rotate(int degree) override;
    int RecalcControlPoints(const RECT* oldArea, const RECT* newArea) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    int GetPointsNum() const { return m_Points.GetCount(); }
    POINT* GetPoint(int i) { return m_Points.GetPointAt(i); }
    CControlPoint* GetControlPoint() { return &m_Points; }
    int GetDegree() const { return m_nDegree; }
    int SetPoint(int i, POINT* p);
    int SetPoint(int i, int which, int value);
    // The points drawn and hit-tested: the rotated ones while the shape is turned.
    const std::vector<POINT>& Current() const { return Turned() ? m_Rotated.Points() : m_Points.Points(); }

protected:
    CPolyObj() = default;
    bool Turned() const { return m_nDegree % 360 != 0; }

private:
    CControlPoint m_Rotated;
    int m_nDegree = 0;
    CControlPoint m_Points;
};

class CPolyLineObj : public CPolyObj {
public:
    CPolyLineObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
};

class CCurveObj : public CPolyObj {
public:
    CCurveObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    // The path drawn: Bezier segments through the first 3k + 1 points, straight lines after them.
    QPainterPath CurvePath() const;
};

class CPolygonObj : public CPolyObj {
public:
    CPolygonObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
};

class CClosedCurveObj : public CPolyObj {
public:
    CClosedCurveObj();
    int RecalcArea() override;
    int Move(int dx, int dy) override;
    int Rotate(int degree) override;
    int RecalcControlPoints(const RECT* oldArea, const RECT* newArea) override;
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    const std::vector<POINT>& GetPolygon() const { return m_Polygon; }

private:
    int MakePolygonPoint();
    void BSpline(const long x[4], const long y[4], int depth);

    std::vector<POINT> m_Polygon;
};
