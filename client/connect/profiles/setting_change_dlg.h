// setting_change_dlg.h: CSettingChangeDlg (dialog 214, "설정 변경"), which changes an existing
// dial-up or PPP profile (the current one) in one dialog instead of the wizard: its access numbers,
// the modem's port, speed and tone or pulse dialing (with the modem search and the advanced modem
// settings) and its login script. OK stores into the current profile; Cancel stores nothing.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class CSettingChangeDlg : public CDialog {
public:
    static constexpr UINT IDD = 214;
    static constexpr UINT IDC_NUMBERS = 1098;
    static constexpr UINT IDC_ADD = 1155;
    static constexpr UINT IDC_EDIT = 1191;
    static constexpr UINT IDC_DELETE = 1032;
    static constexpr UINT IDC_RETRIES = 1170;
    static constexpr UINT IDC_WAIT = 1004;
    static constexpr UINT IDC_OUTSIDE_LINE = 1166;
    static constexpr UINT IDC_PORT = 1034;
    static constexpr UINT IDC_SPEED = 1043;
    static constexpr UINT IDC_FIND_MODEM = 1194;
    static constexpr UINT IDC_ADVANCED = 1219;
    static constexpr UINT IDC_TONE = 104;
    static constexpr UINT IDC_PULSE = 1229;
    static constexpr UINT IDC_TCPIP = 1230;
    static constexpr UINT IDC_SCRIPT = 1225;
    static constexpr UINT IDC_BROWSE = 1259;

    explicit CSettingChangeDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    // Stores, and DoModal answers IDOK; Cancel stores nothing (IDCANCEL).
    void OnOK() override;

private:
    void OnDeleteNumber();
    void OnFindModem();
    void OnBrowse();

    QListWidget* m_pNumbers;
    QLineEdit* m_pRetries;
    QLineEdit* m_pWait;
    QLineEdit* m_pOutsideLine;
    QComboBox* m_pPort;
    QComboBox* m_pSpeed;
    QCheckBox* m_pTone;
    QCheckBox* m_pPulse;
    QPushButton* m_pTcpIp;
    QLineEdit* m_pScript;

    std::string m_strRetries;
    std::string m_strWait;
    std::string m_strOutsideLine;
    std::string m_strSpeed;
    std::string m_strScript;
    int m_nPortIndex = -1;
    int m_nPulse = 0;
};
