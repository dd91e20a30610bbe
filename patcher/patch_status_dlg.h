// patch_status_dlg.h: CPatchStatusDlg, the modeless progress dialog of a patch run (template 130): a
// caption-less frame with the text "패치를 진행중입니다....", the progress bar (control 1000) and
// the status text (control 1001) in a group box. The run drives it directly.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QProgressBar;

class CPatchStatusDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 130;
    static constexpr int IDC_PROGRESS = 1000;
    static constexpr int IDC_STATUS = 1001;

    CPatchStatusDlg();

    // The bar's range and step; StepIt starts again from the low end when a step passes the high end.
    void SetRange(int low, int high);
    void SetStep(int step);
    void StepIt();
    void SetPos(int pos);
    int GetPos() const;
    // The status text (CP949).
    void SetStatusText(const std::string& text);
    std::string StatusText() const;

private:
    QProgressBar* m_pProgress;
    QLabel* m_pStatus;
    int m_nStep = 10;
};
