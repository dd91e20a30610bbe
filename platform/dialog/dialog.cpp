// dialog.cpp: the modal dialog base's first showing, its ending and its modal run.
#include "platform/dialog/dialog.h"

#include "platform/prompt/prompt.h"

CDialog::CDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

int CDialog::DoModal() {
    const int result = exec();
    return result == QDialog::Rejected ? platform::IDCANCEL : result;
}

void CDialog::OnOK() {
    EndDialog(platform::IDOK);
}

void CDialog::OnCancel() {
    QDialog::reject();
}

void CDialog::EndDialog(int nResult) {
    done(nResult);
}

void CDialog::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
