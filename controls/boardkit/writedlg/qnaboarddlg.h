// qnaboarddlg.h: CQnABoardDlg (dialog 717, "묻고 답하기"), the write form of question-and-answer
// boards: a category from the caller's list besides the title and the body. The category "답변"
// keeps the caller's title, greyed; any other empties the title for the member.
#pragma once

#include "controls/boardkit/writedlg/writedlgbase.h"

#include <vector>

class CQnABoardDlg : public CWriteDlgBase {
public:
    static constexpr UINT IDD = 717;
    static constexpr UINT IDC_CATEGORY = 1013;

    explicit CQnABoardDlg(CProfileEvents& owner, QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    // CBN_SELENDOK of 1013.
    void OnCategoryChosen();

    std::vector<std::string> m_arrCategories;
    int m_nSelected = -1;

private:
    std::string m_strPresetTitle;
};
