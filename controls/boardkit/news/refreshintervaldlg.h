// refreshintervaldlg.h: CRefreshIntervalDlg (dialog 229, "자동 갱신 설정"), the prompt for an
// automatic refresh period in minutes: a number edit with a spin button bounded 0 to the maximum.
// A typed value is returned as typed; bounding it is the caller's task. Texts are CP949.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QLineEdit;
class QSpinBox;

class CRefreshIntervalDlg : public CDialog {
public:
    static constexpr UINT IDD = 229;
    static constexpr UINT IDC_MINUTES = 212;
    static constexpr UINT IDC_SPIN = 217;
    static constexpr UINT IDC_RANGE = 220;

    explicit CRefreshIntervalDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // Reads the minutes back; a text that is no unsigned number keeps the dialog open.
    void OnOK() override;

    unsigned m_nMinutes = 0;
    std::string m_strRange;
    int m_nMax = 0;

private:
    QLineEdit* m_pMinutes;
    QSpinBox* m_pSpin;
};
