// host_password_dlg.h: CHostPasswordDlg (dialog 135), the password prompt the host asks for with
// its service command 'E': a label the host words, a masked edit field, an OK button whose text the
// caller sets and "취소". The session dispatcher runs it modally and sends the answer back.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class CHostPasswordDlg : public QDialog {
public:
    static constexpr UINT IDD = 135;
    static constexpr UINT IDC_PASSWORD = 1005;
    static constexpr UINT IDC_LABEL = 1006;

    explicit CHostPasswordDlg(QWidget* parent);

    // IDOK with the entry in m_strPassword, or IDCANCEL.
    int DoModal();

    // CP949 texts; the caller sets title, label and OK text before DoModal.
    std::string m_strPassword;
    std::string m_strTitle;
    std::string m_strLabel;
    std::string m_strOkText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    QLabel* m_pLabel;
    QLineEdit* m_pEdit;
    QPushButton* m_pOk;
    bool m_bInitDone = false;
};
