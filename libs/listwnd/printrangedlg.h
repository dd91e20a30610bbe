// printrangedlg.h: CPrintRangeDlg (dialog 5004, "리스트 프린트"), the list base's choice between
// printing the whole list and a range of item numbers. The caller sets the label, from = the
// highest number that may be chosen and to = the lowest; after OK it reads the choice, from and to.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QLineEdit;

class CPrintRangeDlg : public CDialog {
public:
    static constexpr UINT IDD = 5004;
    static constexpr UINT IDC_ALL = 1000;
    static constexpr UINT IDC_RANGE = 1002;
    static constexpr UINT IDC_FROM = 1005;
    static constexpr UINT IDC_TO = 1008;
    static constexpr UINT IDC_LABEL = 1014;

    explicit CPrintRangeDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAll();
    void OnRange();

    unsigned m_nUpper = 0;
    unsigned m_nLower = 0;
    int m_nChoice = 0;
    std::string m_strLabel;
    unsigned m_nFrom = 0;
    unsigned m_nTo = 0;

private:
    void ShowBounds();

    QLineEdit* m_pFrom;
    QLineEdit* m_pTo;
};
