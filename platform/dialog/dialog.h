// dialog.h: CDialog, the base of the client's modal dialogs. OnInitDialog runs once, when the
// dialog is first shown; OK (and Enter, through the default button) reaches OnOK, Escape and the
// close box OnCancel; DoModal runs the dialog and gives the id it ended with.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>

class CDialog : public QDialog {
public:
    // IDOK, IDCANCEL or the id given to EndDialog; a dialog ended rejected gives IDCANCEL.
    virtual int DoModal();
    virtual BOOL OnInitDialog() = 0;
    // Ends the dialog with IDOK. A dialog that checks its fields first stays open by not calling it.
    virtual void OnOK();
    // Ends the dialog rejected (IDCANCEL from DoModal).
    virtual void OnCancel();
    void EndDialog(int nResult);

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    explicit CDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    void showEvent(QShowEvent* event) override;

private:
    bool m_bInitDone = false;
};
