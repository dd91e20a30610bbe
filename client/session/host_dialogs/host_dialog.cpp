// host_dialog.cpp: the closing timer of the timed host dialogs.
#include "client/session/host_dialogs/host_dialog.h"

// Keeps one timer id for the dialog's whole life. StartTimer arms it, WindowProc hands WM_TIMER to
// OnTimer, and a matching id ends the dialog with the derived class's TimeoutResult. DoModal and
// the destructor both kill the timer, whichever way the dialog ended.
CHostTimedDialog::CHostTimedDialog(QWidget* parent, Qt::WindowFlags flags, UINT_PTR timerId)
    : CDialog(parent, flags), m_nTimerId(timerId) {}

CHostTimedDialog::~CHostTimedDialog() {
    KillTimer(m_nTimerId);
}

int CHostTimedDialog::DoModal() {
    const int result = CDialog::DoModal();
    KillTimer(m_nTimerId);
    return result;
}

void CHostTimedDialog::StartTimer(UINT elapseMs) {
    SetTimer(m_nTimerId, elapseMs);
}

void CHostTimedDialog::OnTimer(UINT_PTR id) {
    if (id != m_nTimerId) {
        return;
    }
    KillTimer(m_nTimerId);
    EndDialog(TimeoutResult());
}

LRESULT CHostTimedDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER) {
        OnTimer(static_cast<UINT_PTR>(wParam));
    }
    return 0;
}
