// text_motion.h: where the animated text window's text stands and how it moves: centred in the
// client area, stepping half of its step per tick to the left, right, up or down, wrapping round
// or bouncing between the edges, and the strip each step uncovers. Widget-free; the window
// (animated_text.h) measures the text and draws.
#pragma once

namespace notice {

struct MotionRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const MotionRect&) const = default;
};

class TextMotion {
public:
    static constexpr int kStep = 8;

    void SetClientSize(int width, int height);
    void SetTextSize(int width, int height);
    // The text back to the centre of the client area.
    void Centre();
    // 1 left, 2 right, 3 up, 4 down; 5 and 6 switch bouncing on (left or up) from the next tick.
    // Other values are ignored; FALSE for them.
    bool SetDirection(int direction);
    // One tick: the text moves, and the strip it uncovered is returned.
    MotionRect Step();

    const MotionRect& TextRect() const { return m_text; }
    int Direction() const { return m_direction; }
    bool Bouncing() const { return m_bouncing; }

private:
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_textWidth = 0;
    int m_textHeight = 0;
    int m_direction = 1;
    bool m_bouncing = false;
    MotionRect m_text;
};

} // namespace notice
