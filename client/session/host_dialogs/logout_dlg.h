// logout_dlg.h: CLogoutDlg (dialog 151), which asks the member how to leave: DoModal gives
// disconnect (IDOK), disconnect and then end the program (1037), end the program at once (1036), or
// nothing (IDCANCEL, also Escape). The frame's exit command acts on the answer.
#pragma once

#include "platform/dialog/dialog.h"

class CLogoutDlg : public CDialog {
public:
    static constexpr UINT IDD = 151;
    static constexpr UINT IDC_DISCONNECT_EXIT = 1037;
    static constexpr UINT IDC_EXIT_NOW = 1036;

    explicit CLogoutDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
};
