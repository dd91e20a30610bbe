// auto_mouse.h: CAutoMouse, the smart mouse of the terminal view. On a pointer move over the text it
// reads the screen line under the pointer once (mouse_item.h), frames the menu item it finds with the
// screen window's hover box and asks its host for the hand cursor while the pointer is inside the
// box; a click inside draws the box pressed, and the view then sends the item's choice and CR.
#pragma once

#include "controls/term/core/mouse_item.h"
#include "controls/term/screen/sr_screen_window.h"

#include <QPoint>
#include <string>

namespace term {

class AutoMouseHost {
public:
    // The hand cursor on, or the cursor it replaced back.
    virtual void ShowHandCursor(bool hand) = 0;

protected:
    ~AutoMouseHost() = default;
};

class CAutoMouse {
public:
    explicit CAutoMouse(AutoMouseHost& host) : host_(host) {}
    ~CAutoMouse();
    CAutoMouse(const CAutoMouse&) = delete;
    CAutoMouse& operator=(const CAutoMouse&) = delete;

    void Create(SRScreenWindow* window, const SRScreenBuffer* buffer);
    // A move with no button down: true when an item lies on the pointer's line (the pointer may
    // still be outside its box).
    bool MouseMove(QPoint point);
    // A release at the cell of the press, after a move that found an item: true when the point is
    // inside the item's box, which is then drawn pressed; Choice() is what to send.
    bool Click(QPoint point);
    void RemoveBox();

    const std::string& Choice() const { return choice_; }
    bool Enabled() const { return enabled_; }
    bool HandShown() const { return handShown_; }

private:
    // The cell under a point; false at or below the screen's last row.
    bool CellOf(QPoint point, int& col, int& row) const;
    void Hand(bool on);

    AutoMouseHost& host_;
    SRScreenWindow* window_ = nullptr;
    const SRScreenBuffer* buffer_ = nullptr;
    bool enabled_ = false;
    bool itemShown_ = false;
    int itemRow_ = 0;
    int itemStart_ = 0;
    int itemEnd_ = 0;
    std::string choice_;
    int widestEnd_ = 0;
    bool handShown_ = false;
};

} // namespace term
