// board_pattern_dlg.h: CBoardPatternDlg, the choice of one of the ten board patterns, each shown by
// its preview picture on a radio button.
#pragma once

#include "platform/dialog/dialog.h"

class QRadioButton;

namespace tesuji {

class CBoardPatternDlg : public CDialog {
public:
    CBoardPatternDlg(int pattern, QWidget* parent);
    BOOL OnInitDialog() override;
    int Pattern() const;
    QRadioButton* Button(int pattern) const { return m_buttons[pattern]; }

private:
    int m_nPattern;
    QRadioButton* m_buttons[10] = {};
};

} // namespace tesuji
