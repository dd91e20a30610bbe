// host_wait_cursor.cpp: the host dialogs' wait cursor as the application's override cursor.
#include "client/session/host_dialogs/host_wait_cursor.h"

#include <QApplication>

CHostWaitCursor::~CHostWaitCursor() {
    End();
}

void CHostWaitCursor::Begin() {
    if (!m_bOn) {
        m_bOn = true;
        QApplication::setOverrideCursor(m_shape);
    }
}

void CHostWaitCursor::End() {
    if (m_bOn) {
        m_bOn = false;
        QApplication::restoreOverrideCursor();
    }
}
