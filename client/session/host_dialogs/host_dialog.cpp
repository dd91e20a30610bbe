// host_dialog.cpp: the host dialogs' first showing, their modal result and their closing timer.
#include "client/session/host_dialogs/host_dialog.h"

#include "platform/prompt/prompt.h"

CHostDialog::CHostDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

int CHostDialog::DoModal() {
    const int result = exec();
    return result == QDialog::Rejected ? platform::IDCANCEL : result;
}

void CHostDialog::reject() {
    done(platform::IDCANCEL);
}

void CHostDialog::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

CHostTimedDialog::CHostTimedDialog(QWidget* parent, Qt::WindowFlags flags, UINT_PTR timerId)
    : CHostDialog(parent, flags), m_nTimerId(timerId) {}

CHostTimedDialog::~CHostTimedDialog() {
    KillTimer(m_nTimerId);
}

int CHostTimedDialog::DoModal() {
    const int result = CHostDialog::DoModal();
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
    done(TimeoutResult());
}

LRESULT CHostTimedDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER) {
        OnTimer(static_cast<UINT_PTR>(wParam));
    }
    return 0;
}
