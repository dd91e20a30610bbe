// host_wait_cursor.h: CHostWaitCursor, the cursor a host dialog shows over the whole program while
// its request to the host is out: set once however often the wait begins, restored once, and at the
// latest when its dialog goes.
#pragma once

#include <Qt>

class CHostWaitCursor {
public:
    explicit CHostWaitCursor(Qt::CursorShape shape) : m_shape(shape) {}
    ~CHostWaitCursor();
    CHostWaitCursor(const CHostWaitCursor&) = delete;
    CHostWaitCursor& operator=(const CHostWaitCursor&) = delete;

    void Begin();
    void End();

private:
    Qt::CursorShape m_shape;
    bool m_bOn = false;
};
