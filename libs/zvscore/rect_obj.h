// rect_obj.h: the rectangle and the rounded rectangle, content objects whose geometry is their area.
#pragma once

#include "zvscore/content_obj.h"

class CRectObj : public CContentObj {
public:
    CRectObj();
    int Draw(CDC* dc) override;
};

class CRoundRectObj : public CRectObj {
public:
    CRoundRectObj();
    int Draw(CDC* dc) override;
    int GetRegion(CDC* dc, QPainterPath& region) override;
    int Serialization(CZVMLArchive& ar) override;
    CZVMLObj& operator=(CZVMLObj& other) override;

    // A negative value keeps that radius. Returns 0 when nothing changes.
    int SetRoundless(int x, int y);
    int GetRoundlessX() const { return m_wRoundX; }
    int GetRoundlessY() const { return m_wRoundY; }

private:
    WORD m_wRoundX = 5;
    WORD m_wRoundY = 5;
};
