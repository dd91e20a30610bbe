// again_dlg.h: CAgainDlg, the question after a song is scored: "한번더 도전할까요?" with "그만~~"
// (OK, the default: end with the score) and "다시한번" (Cancel: sing it again).
#pragma once

#include "platform/dialog/dialog.h"

class QPushButton;

namespace singbox2 {

class CAgainDlg : public CDialog {
public:
    explicit CAgainDlg(QWidget* parent);
    BOOL OnInitDialog() override { return TRUE; }

    QPushButton* OkButton() const { return ok_; }
    QPushButton* AgainButton() const { return again_; }

private:
    QPushButton* ok_;
    QPushButton* again_;
};

} // namespace singbox2
