// host_password_dlg.h: CHostPasswordDlg (dialog 135), the password prompt the host asks for with
// its service command 'E': a label the host words, a masked edit field, an OK button whose text the
// caller sets and "취소". The session dispatcher runs it modally and sends the answer back.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class CHostPasswordDlg : public CDialog {
public:
    static constexpr UINT IDD = 135;
    static constexpr UINT IDC_PASSWORD = 1005;
    static constexpr UINT IDC_LABEL = 1006;

    explicit CHostPasswordDlg(QWidget* parent);

    // Takes the entry into m_strPassword and closes: DoModal gives IDOK.
    void OnOK() override;

    // CP949 texts; the caller sets title, label and OK text before DoModal.
    std::string m_strPassword;
    std::string m_strTitle;
    std::string m_strLabel;
    std::string m_strOkText;

private:
    BOOL OnInitDialog() override;

    QLabel* m_pLabel;
    QLineEdit* m_pEdit;
    QPushButton* m_pOk;
};
