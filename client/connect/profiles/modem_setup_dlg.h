// modem_setup_dlg.h: CModemSetupDlg (dialog 217, "모뎀 설정"), the advanced modem settings of the
// current connection profile: the serial frame, the modem's commands and replies, the access
// network's menu strings and the modem check. The modem page and the settings-change dialog open it
// from "고급 >>"; OK stores into the current profile, Cancel stores nothing.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CModemSetupDlg : public CDialog {
public:
    static constexpr UINT IDD = 217;
    static constexpr UINT IDC_DATA8 = 1253;
    static constexpr UINT IDC_DATA7 = 1252;
    static constexpr UINT IDC_STOP1 = 1239;
    static constexpr UINT IDC_STOP2 = 1240;
    static constexpr UINT IDC_PARITY = 1248;
    static constexpr UINT IDC_FLOW = 1249;
    static constexpr UINT IDC_INIT = 1250;
    static constexpr UINT IDC_DIAL = 1251;
    static constexpr UINT IDC_AUTO_MENU = 1245;
    static constexpr UINT IDC_WAIT = 1243;
    static constexpr UINT IDC_REPLY = 1244;
    static constexpr UINT IDC_CONNECT_REPLY = 1246;
    static constexpr UINT IDC_OK_REPLY = 1247;
    static constexpr UINT IDC_MODEM_CHECK = 1163;

    explicit CModemSetupDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    QRadioButton* m_pData8;
    QRadioButton* m_pData7;
    QRadioButton* m_pStop1;
    QRadioButton* m_pStop2;
    QComboBox* m_pParity;
    QComboBox* m_pFlow;
    QLineEdit* m_pInit;
    QLineEdit* m_pDial;
    QCheckBox* m_pAutoMenu;
    QLineEdit* m_pWait;
    QLineEdit* m_pReply;
    QLineEdit* m_pConnectReply;
    QLineEdit* m_pOkReply;
    QCheckBox* m_pModemCheck;

    int m_nDataBits = 8;
    int m_nStopBits = 1;
    int m_nParity = 0;
    int m_nFlowControl = 0;
    int m_bModemCheck = 0;
    std::string m_strInit;
    std::string m_strDial;
    std::string m_strWait;
    std::string m_strReply;
    std::string m_strConnectReply;
    std::string m_strOkReply;
};
