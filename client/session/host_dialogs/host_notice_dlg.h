// host_notice_dlg.h: CHostNoticeDlg (dialog 158, "안내"), the notice box of the session: an icon, the
// text, and OK or Yes/No; it closes itself after a time-out (6 seconds unless told otherwise).
// Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CHostNoticeDlg : public QDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 158;
    static constexpr UINT IDC_TEXT = 1052;
    static constexpr UINT IDC_ICON = 1053;
    static constexpr UINT_PTR kTimerId = 2002;
    // The mode with Yes and No.
    static constexpr int kYesNo = 4;

    explicit CHostNoticeDlg(QWidget* parent = nullptr);
    ~CHostNoticeDlg() override;

    // 1 (OK, or the time-out), 6 (Yes), 7 (No, or the time-out with Yes and No), 2 (Escape).
    int DoModal();
    BOOL OnInitDialog();
    // The time-out: No with Yes and No, else OK.
    void OnTimer(UINT_PTR id);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void accept() override;
    void reject() override;

    // Set before DoModal. An empty title keeps "안내".
    std::string m_strTitle;
    std::string m_strText;
    // 16 stop, 32 question, 48 exclamation, anything else information.
    int m_nIconKind = 64;
    // kYesNo shows "예" and "아니오", any other value "확 인".
    int m_nMode = 0;
    int m_nTimeout = 6000;
    BOOL m_bTimeoutOn = TRUE;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_pText;
    QLabel* m_pIcon;
    QPushButton* m_pYes;
    QPushButton* m_pOk;
    QPushButton* m_pNo;
    bool m_bInitDone = false;
};
