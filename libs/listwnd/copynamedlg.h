// copynamedlg.h: CCopyNameDlg (dialog 230, "복사"), the file room's prompt for the name of a copy
// and whether to overwrite; an empty name counts as cancel.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CCopyNameDlg : public CDialog {
public:
    static constexpr UINT IDD = 230;
    static constexpr UINT IDC_NAME = 243;
    static constexpr UINT IDC_OVERWRITE = 283;

    explicit CCopyNameDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strFileName;
    BOOL m_bOverwrite = FALSE;
    BOOL m_bHideOverwrite = FALSE;
    std::string m_strCaption;
};
