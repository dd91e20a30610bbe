// tipdlg.h: CTipDlg (dialog 267), the modeless tip window of the start page. The owner sends a tip
// in pieces (m_strText, then WM_POPUPNOTIFY (1, last)); "이전 팁" and "다음 팁" ask the owner for
// another tip with WM_POPUPNOTIFY (1, number); closing posts WM_POPUPNOTIFY (2, 0) and leaves
// m_nTipNumber at the tip to show next time. Tips are plain text.
#pragma once

#include "platform/core/messages.h"
#include "platform/dialog/dialog.h"

#include <string>

class QPlainTextEdit;

class CTipDlg : public CDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 267;
    static constexpr UINT IDC_TEXT = 1006;
    static constexpr UINT IDC_LABEL = 201;
    static constexpr UINT IDC_SAVE = 288;
    static constexpr UINT IDC_PREVIOUS = 289;
    static constexpr UINT IDC_NEXT = 290;

    explicit CTipDlg(QWidget* owner);

    BOOL Create();
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void EnableButtons(BOOL on);
    void OnNext();
    void OnPrevious();

    int m_nTipNumber = 0;
    std::string m_strText;
    BOOL m_bNewTip = TRUE;
    BOOL m_bHasNext = FALSE;
    BOOL m_bSimple = FALSE;
    std::string m_strTitle;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void AskOwner();
    void NoMoreTips();

    HWND m_hOwner;
    QPlainTextEdit* m_pEdit;
};
