// headtaildlg.h: CHeadTailDlg (dialog 219, "첫말 끝말 설정"), the head and tail words that the
// write dialogs put around a text, with the switches for adding them and for quoting on reply.
// The caller presets the four values and reads them back after IDOK; Cancel leaves them.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CHeadTailDlg : public CDialog {
public:
    static constexpr UINT IDD = 219;
    static constexpr UINT IDC_HEAD = 205;
    static constexpr UINT IDC_TAIL = 207;
    static constexpr UINT IDC_AUTO_HEAD_TAIL = 1001;
    static constexpr UINT IDC_AUTO_BODY = 1003;

    explicit CHeadTailDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strHead;
    std::string m_strTail;
    BOOL m_bAutoBody = FALSE;
    BOOL m_bAutoHeadTail = FALSE;
};
