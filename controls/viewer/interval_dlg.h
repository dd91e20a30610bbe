// interval_dlg.h: CIntervalDlg, the slide-show interval dialog (template 206, "설정", 124 x 48
// dialog units): the seconds in a number edit (209) with a wrapping up-down control (210) from 1 to
// 30. OK closes it only for a value in that range.
#pragma once

#include "platform/dialog/dialog.h"

class QLineEdit;
class QToolButton;

class CIntervalDlg : public CDialog {
public:
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 30;

    // seconds: the current interval in seconds; outside the range the dialog starts at 3.
    CIntervalDlg(QWidget* parent, int seconds);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The seconds accepted with OK.
    int m_nSeconds;

    QLineEdit* Edit() const { return m_pEdit; }
    // One step of the up-down control (+1 or -1), wrapping at the range's ends.
    void Spin(int step);

private:
    QLineEdit* m_pEdit;
};
