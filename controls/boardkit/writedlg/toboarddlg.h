// toboarddlg.h: CToBoardDlg (dialog 254, "게시판 쓰기"), the write form with a receiver: addressed
// boards, forum writes and the reply by mail ("송 신"). Mode 1 shows the attachment controls. It
// shares its panic save with CGenBoardDlg.
#pragma once

#include "controls/boardkit/writedlg/writedlgbase.h"

class CToBoardDlg : public CWriteDlgBase {
public:
    static constexpr UINT IDD = 254;
    static constexpr UINT IDC_RECEIVER = 282;

    explicit CToBoardDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void ExchangeFields(BOOL save) override;

    std::string m_strReceiver = "ALL";
    std::string m_strCaption;
    int m_nMailMode = 0;
};
