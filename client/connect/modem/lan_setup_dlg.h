// lan_setup_dlg.h: CLanSetupDlg (dialog 216, "LAN 설정"), where the member changes the host address,
// the TCP port and the login script of the current LAN profile. OK stores them into the profile in
// memory; the profiles dialog's caller saves the list.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CLanSetupDlg : public QDialog {
public:
    static constexpr UINT IDD = 216;
    static constexpr UINT IDC_ADDRESS = 1235;
    static constexpr UINT IDC_PORT = 1232;
    static constexpr UINT IDC_SCRIPT = 1225;
    static constexpr UINT IDC_USE_SCRIPT = 1163;
    static constexpr UINT IDC_BROWSE = 1261;

    // scriptDir: the script folder, where "찾아 보기" starts.
    explicit CLanSetupDlg(const std::string& scriptDir, QWidget* parent = nullptr);

    int DoModal();
    // The port text's leading digits as a number; 0 without any.
    static int ParsePort(const std::string& text);

    void OnInitDialog();
    void OnUseScript();
    void OnBrowse();
    void OnOK();

    void accept() override { OnOK(); }

private:
    std::string m_strScriptDir;
    QLineEdit* m_pAddress;
    QLineEdit* m_pPort;
    QLineEdit* m_pScript;
    QCheckBox* m_pUseScript;
    QPushButton* m_pBrowse;
};
