// choicedlg.h: CChoiceDlg (dialog 101, "공감 표시"), the vote of the list base: up to five answers
// on radio buttons, the middle one proposed; after IDOK m_nSelected is the chosen position 0-4.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>
#include <vector>

class CChoiceDlg : public CDialog {
public:
    static constexpr UINT IDD = 101;
    static constexpr UINT kRadioIds[] = {1007, 1009, 1010, 1011, 1012};

    explicit CChoiceDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nSelected = -1;
    std::vector<std::string> m_arrChoices;
};
