// videotex_view.h: what the videotex object asks of the view that owns it: the caret of field
// entry, the repaint of what was drawn, and the waits of the WAIT command, during which the view
// keeps its messages flowing.
#pragma once

#include "platform/core/wintypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace videotex {

class CVideotexView {
public:
    virtual ~CVideotexView() = default;

    // Caret positions are drawing-area pixels; the view adds the drawing area's offset.
    virtual void CreateCaret(QSize size) = 0;
    virtual void ShowCaretAt(QPoint topLeft) = 0;
    virtual void HideCaret() = 0;
    virtual void DestroyCaret() = 0;
    // This rectangle of the retained picture changed.
    virtual void InvalidateDrawing(const QRect& rect) = 0;
    // Lets up to `ms` milliseconds of the process clock pass.
    virtual void Wait(DWORD ms) = 0;
};

} // namespace videotex
