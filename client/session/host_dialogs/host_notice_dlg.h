// host_notice_dlg.h: CHostNoticeDlg (dialog 158, "안내"), the notice box of the session: an icon, the
// text, and OK or Yes/No; it closes itself after a time-out (6 seconds unless told otherwise). An
// empty title keeps "안내". DoModal gives 1 (OK, or the time-out), 6 (Yes), 7 (No, or the time-out
// with Yes and No), 2 (Escape). Texts are CP949.
#pragma once

#include "client/session/host_dialogs/host_box_dlg.h"

class QPushButton;

class CHostNoticeDlg : public CHostBoxDlg {
public:
    static constexpr UINT IDD = 158;
    static constexpr UINT_PTR kTimerId = 2002;
    // The mode with Yes and No.
    static constexpr int kYesNo = 4;

    explicit CHostNoticeDlg(QWidget* parent = nullptr);

    // Set before DoModal: kYesNo shows "예" and "아니오", any other value "확 인".
    int m_nMode = 0;

protected:
    void ShowButtons() override;
    // No with Yes and No, else OK.
    int TimeoutResult() const override;

private:
    QPushButton* m_pYes;
    QPushButton* m_pOk;
    QPushButton* m_pNo;
};
