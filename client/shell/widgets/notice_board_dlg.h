// notice_board_dlg.h: CNoticeBoardDlg, the notice board (dialog 227, "알림판"): a modal box with the
// host's notice in a read-only text (edit 1276) that opens scrolled to its end, and OK.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QPlainTextEdit;

class CNoticeBoardDlg : public CDialog {
public:
    static constexpr UINT IDD = 227;
    static constexpr UINT IDC_NOTICE = 1276;

    explicit CNoticeBoardDlg(QWidget* parent = nullptr);

    // The notice (CP949); set before DoModal.
    void SetText(const std::string& text) { m_strText = text; }
    // Runs when the box is first shown: the text is put in with its end in view, and the box is
    // centred on its parent.
    BOOL OnInitDialog() override;

private:
    std::string m_strText;
    QPlainTextEdit* m_pEdit;
};
