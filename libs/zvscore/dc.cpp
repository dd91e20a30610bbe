// dc.cpp: the drawing context over a QPainter.
#include "zvscore/dc.h"

#include <QPainter>

CDC::CDC(QPainter* painter, const RECT& clipBox) : m_pPainter(painter) {
    SelectClipRect(clipBox);
    // Hatches and broken lines fill their gaps with the background colour, as on the system's
    // device contexts.
    m_pPainter->setBackgroundMode(Qt::OpaqueMode);
    m_pPainter->setBackground(ToQColor(m_BkColor));
}

void CDC::SelectClipRect(const RECT& box) {
    m_ClipBox = IsRectEmpty(box) ? RECT{} : box;
    m_pPainter->setClipRect(ToQRect(m_ClipBox));
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF old = m_BkColor;
    m_BkColor = color;
    m_pPainter->setBackground(ToQColor(color));
    return old;
}
