// host_message_dlg.h: CHostMessageDlg (dialog 236), the host's message box: an icon, the text and up
// to eight buttons named by the host, the first at the right end, and no title unless one is set.
// DoModal gives the id of the button pressed (1297 to 1304), the default button's when the time-out
// (if there is one) runs out, 2 for Escape. Texts are CP949.
#pragma once

#include "client/session/host_dialogs/host_box_dlg.h"

#include <string>

class QPushButton;

class CHostMessageDlg : public CHostBoxDlg {
public:
    static constexpr UINT IDD = 236;
    // Button k (1 to 8) is control kFirstButton - 1 + k.
    static constexpr UINT kFirstButton = 1297;
    static constexpr int kMaxButtons = 8;
    static constexpr UINT_PTR kTimerId = 2008;

    // timeout: milliseconds, -1 for none.
    CHostMessageDlg(QWidget* parent, int timeout);

    // Set before DoModal: the captions of the first m_nCount buttons, the default (1-based).
    std::string m_strCaptions[kMaxButtons];
    int m_nDefault = 1;
    int m_nCount = 0;

protected:
    void ShowButtons() override;
    int TimeoutResult() const override;

private:
    QPushButton* m_pButtons[kMaxButtons];
};
