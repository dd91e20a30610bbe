// modal_dialog.cpp: the connection dialogs' modal run and their one-time initialisation.
#include "client/connect/modal_dialog.h"

#include "platform/prompt/prompt.h"

int CModalDialog::DoModal() {
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CModalDialog::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
