// modal_dialog.h: CModalDialog, what the connection set-up dialogs share with the class library's
// dialogs: OnInitDialog runs once, when the dialog is first shown; OK and Enter run OnOK, which
// closes the dialog; DoModal answers IDOK or IDCANCEL.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>

class CModalDialog : public QDialog {
public:
    using QDialog::QDialog;

    // IDOK when OnOK accepted the dialog, IDCANCEL otherwise.
    int DoModal();
    virtual BOOL OnInitDialog() = 0;
    virtual void OnOK() = 0;

    void accept() override { OnOK(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_bInitDone = false;
};
