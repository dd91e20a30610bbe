// text_motion.cpp: the animated text's movement (text_motion.h).
#include "controls/boardkit/notice/text_motion.h"

namespace notice {

// Holds one text rectangle and moves it by 4 pixels per Step(), which is half of kStep. Both size
// setters and each accepted SetDirection() call go through Centre(), so they discard the movement
// made so far. Step() may also change m_direction, and its return value is only the strip to
// repaint; the new position is read from TextRect() afterwards.
void TextMotion::SetClientSize(int width, int height) {
    m_clientWidth = width;
    m_clientHeight = height;
    Centre();
}

void TextMotion::SetTextSize(int width, int height) {
    m_textWidth = width;
    m_textHeight = height;
    Centre();
}

void TextMotion::Centre() {
    // Text larger than the client area overhangs both sides: client 100 and text 130 give left -15
    // and right 115.
    m_text.left = (m_clientWidth - m_textWidth) / 2;
    m_text.top = (m_clientHeight - m_textHeight) / 2;
    m_text.right = m_text.left + m_textWidth;
    m_text.bottom = m_text.top + m_textHeight;
}

bool TextMotion::SetDirection(int direction) {
    if (direction < 1 || direction > 6) {
        return false;
    }
    m_direction = direction;
    Centre();
    return true;
}

MotionRect TextMotion::Step() {
    const int h = kStep / 2;
    MotionRect erase = m_text;
    auto moveX = [this](int dx) {
        m_text.left += dx;
        m_text.right += dx;
    };
    auto moveY = [this](int dy) {
        m_text.top += dy;
        m_text.bottom += dy;
    };
    switch (m_direction) {
    case 1:
        moveX(-h);
        // Text at 100..140 moves to 96..136 and the strip becomes 136..144. It is worked out
        // before a bounce or wrap below shifts the text again.
        erase.left = m_text.right;
        erase.right += h;
        // Bouncing turns as soon as an edge is passed: left 2 becomes -2, then snaps to 0. Without
        // it the text leaves completely before it re-enters at the opposite edge.
        if (m_bouncing && m_text.left < 0) {
            m_direction = 2;
            moveX(-m_text.left);
        } else if (m_text.right < 0) {
            moveX(m_clientWidth - m_text.left);
        }
        break;
    case 2:
        moveX(h);
        erase.right = m_text.left;
        erase.left -= h;
        if (m_bouncing && m_text.right > m_clientWidth) {
            m_direction = 1;
            moveX(m_clientWidth - m_text.right);
        } else if (m_text.left > m_clientWidth) {
            moveX(-m_text.right);
        }
        break;
    case 3:
        moveY(-h);
        erase.top = m_text.bottom;
        erase.bottom += h;
        if (m_bouncing && m_text.top < 0) {
            m_direction = 4;
            moveY(-m_text.top);
        } else if (m_text.bottom < 0) {
            moveY(m_clientHeight - m_text.top);
        }
        break;
    case 4:
        moveY(h);
        erase.bottom = m_text.top;
        erase.top -= h;
        if (m_bouncing && m_text.bottom > m_clientHeight) {
            m_direction = 3;
            moveY(m_clientHeight - m_text.bottom);
        } else if (m_text.top > m_clientHeight) {
            moveY(-m_text.bottom);
        }
        break;
    case 5:
        // This tick only changes the mode: nothing moves and the strip is empty.
        erase = {};
        m_direction = 1;
        m_bouncing = true;
        break;
    case 6:
        erase = {};
        m_direction = 3;
        m_bouncing = true;
        break;
    default:
        break;
    }
    return erase;
}

} // namespace notice
