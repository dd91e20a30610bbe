// dc.h: CDC, the small drawing context objects draw through: a QPainter, the current clip box (the
// rectangle drawing is limited to) and the background colour that hatched fills and broken lines
// show between their strokes.
#pragma once

#include "zvscore/zvs_types.h"

class QPainter;

class CDC {
public:
    // The clip box starts as the given rectangle.
    CDC(QPainter* painter, const RECT& clipBox);

    QPainter* GetPainter() const { return m_pPainter; }
    const RECT& GetClipBox() const { return m_ClipBox; }
    // Limits drawing to a rectangle (empty: nothing is drawn).
    void SelectClipRect(const RECT& box);
    COLORREF GetBkColor() const { return m_BkColor; }
    COLORREF SetBkColor(COLORREF color);

private:
    QPainter* m_pPainter;
    RECT m_ClipBox;
    COLORREF m_BkColor = RGB(255, 255, 255);
};
