// boardregisterdlg.h: CBoardRegisterDlg (dialog 295, "게시판 등록하기"), the forum's registration
// of a new board: its title and its kind ("WORD", "NOTICE", "OPEN" or "MARKET").
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CBoardRegisterDlg : public CDialog {
public:
    static constexpr UINT IDD = 295;
    static constexpr UINT IDC_TITLE = 1023;
    static constexpr UINT IDC_KIND = 1013;

    explicit CBoardRegisterDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strTitle;
    std::string m_strKind;
};
