// rboarddlg.h: CRBoardDlg (dialog 714, "게시판 쓰기"), the write form of application boards: the
// writer's name, telephone and address besides the title and the body.
#pragma once

#include "controls/boardkit/writedlg/writedlgbase.h"

class CRBoardDlg : public CWriteDlgBase {
public:
    static constexpr UINT IDD = 714;
    static constexpr UINT IDC_NAME = 1066;
    static constexpr UINT IDC_TELEPHONE = 1067;
    static constexpr UINT IDC_ADDRESS = 1069;

    explicit CRBoardDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void ExchangeFields(BOOL save) override;

    std::string m_strAddress;
    std::string m_strName;
    std::string m_strTelephone;
};
