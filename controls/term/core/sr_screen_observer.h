// sr_screen_observer.h: what the text screen asks of the window that shows it. The screen buffer
// and the emulator work without a window; the terminal's screen window implements this interface
// (repainting cells, the scroll bar, the caret, the hover box, the beep and the two screen notices),
// and tests record it. Repaints are gathered and reported when the buffer's window is updated, not
// per byte. Every operation does nothing by default.
#pragma once

#include "platform/core/wintypes.h"

namespace term {

// Sent to the screen window after the emulator erased a rectangle or the whole screen.
constexpr UINT WM_RECTCLEARED = 4024;
constexpr UINT WM_SCREENCLEARED = 4025;

class SRScreenObserver {
public:
    virtual ~SRScreenObserver() = default;

    // Cells changed: columns col1..col2 of screen rows row1..row2, inclusive.
    virtual void InvalidateCells(int /*col1*/, int /*row1*/, int /*col2*/, int /*row2*/) {}
    // Everything may have moved: repaint the whole window.
    virtual void InvalidateAll() {}
    // The view line changed: the scroll bar follows it.
    virtual void ScrollBarMoved(int /*viewLine*/) {}
    virtual void CaretShown(bool /*shown*/) {}
    // The smart mouse's hover box is gone; nothing is repainted for it.
    virtual void HoverBoxDropped() {}
    virtual void Beep() {}
    // WM_RECTCLEARED or WM_SCREENCLEARED, sent synchronously.
    virtual void ScreenNotice(UINT /*message*/) {}
};

} // namespace term
