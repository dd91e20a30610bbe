// host_message_dlg.h: CHostMessageDlg (dialog 236), the host's message box: an icon, the text and up
// to eight buttons named by the host, the first at the right end. A time-out, when there is one,
// chooses the default button. Texts are CP949.
#pragma once

#include "platform/core/messages.h"

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CHostMessageDlg : public QDialog, public MessageWindow {
public:
    static constexpr UINT IDD = 236;
    static constexpr UINT IDC_TEXT = 1052;
    static constexpr UINT IDC_ICON = 1053;
    // Button k (1 to 8) is control kFirstButton - 1 + k.
    static constexpr UINT kFirstButton = 1297;
    static constexpr int kMaxButtons = 8;
    static constexpr UINT_PTR kTimerId = 2008;

    // timeout: milliseconds, -1 for none.
    CHostMessageDlg(QWidget* parent, int timeout);
    ~CHostMessageDlg() override;

    // The id of the button pressed (1297 to 1304), the default button's when the time-out runs out,
    // 2 for Escape.
    int DoModal();
    BOOL OnInitDialog();
    void OnTimer(UINT_PTR id);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void reject() override;

    // Set before DoModal: the captions of the first m_nCount buttons, the default (1-based).
    std::string m_strCaptions[kMaxButtons];
    int m_nDefault = 1;
    int m_nCount = 0;
    // An empty title leaves the box without one.
    std::string m_strTitle;
    std::string m_strText;
    int m_nIconKind = 64;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_pIcon;
    QPlainTextEdit* m_pText;
    QPushButton* m_pButtons[kMaxButtons];
    int m_nTimeout;
    BOOL m_bTimeoutOn;
    bool m_bInitDone = false;
};
