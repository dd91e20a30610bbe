// logout_dlg.h: CLogoutDlg (dialog 151), which asks the member how to leave: disconnect (IDOK),
// disconnect and then end the program (1037), end the program at once (1036), or nothing (IDCANCEL,
// also Escape). The frame's exit command acts on the answer.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>

class CLogoutDlg : public QDialog {
public:
    static constexpr UINT IDD = 151;
    static constexpr UINT IDC_DISCONNECT_EXIT = 1037;
    static constexpr UINT IDC_EXIT_NOW = 1036;

    explicit CLogoutDlg(QWidget* parent = nullptr);

    // The id of the button pressed.
    int DoModal();
    BOOL OnInitDialog();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_bInitDone = false;
};
