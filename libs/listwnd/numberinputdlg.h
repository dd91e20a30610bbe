// numberinputdlg.h: CNumberInputDlg (dialog 718, "사용자 자료 요청"), the prompt for one positive
// number (how many rows to request, a read count, an item number); 0 or a text that is no
// unsigned number keeps it open.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CNumberInputDlg : public CDialog {
public:
    static constexpr UINT IDD = 718;
    static constexpr UINT IDC_NUMBER = 210;
    static constexpr UINT IDC_LABEL = 201;

    explicit CNumberInputDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    unsigned m_nNumber = 30;
    std::string m_strLabel;
    std::string m_strCaption;
};
