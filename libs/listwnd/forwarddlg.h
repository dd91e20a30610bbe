// forwarddlg.h: CForwardDlg (dialog 264), the two-field form the list controls use to forward an
// item, back it up or move it: the caller sets the caption, both labels, the hint and preset
// values; OK needs both fields. A first label holding "방번호" (room number) hides the hint and
// refuses an empty first field without a message.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class CForwardDlg : public CDialog {
public:
    static constexpr UINT IDD = 264;
    static constexpr UINT IDC_FIRST = 1004;
    static constexpr UINT IDC_SECOND = 1023;
    static constexpr UINT IDC_SECOND_LABEL = 201;
    static constexpr UINT IDC_FIRST_LABEL = 239;
    static constexpr UINT IDC_HINT = 1014;

    explicit CForwardDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strFirst;
    std::string m_strSecond;
    std::string m_strSecondLabel;
    std::string m_strFirstLabel;
    std::string m_strHint;
    std::string m_strCaption;

private:
    bool IsRoomNumber() const;
};
