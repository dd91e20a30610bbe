// genboarddlg.h: CGenBoardDlg (dialog 235, "게시판 쓰기"), the write form of general and opinion
// boards and of forum writes: a title, the body and, when the host allows such kinds, an attached
// picture, video or sound file (chosen or dropped). The mode makes it a form without attachment
// (1) or with a fixed title (2 or more).
#pragma once

#include "controls/boardkit/writedlg/writedlgbase.h"

class CGenBoardDlg : public CWriteDlgBase {
public:
    static constexpr UINT IDD = 235;
    static constexpr UINT IDC_TITLE_LABEL = 201;

    explicit CGenBoardDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDropFile(const std::string& path) override;

    std::string m_strCaption;

private:
    bool m_bAttachable = false;
};
