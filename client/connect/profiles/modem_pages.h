// modem_pages.h: the wizard pages of a dial-up profile's modem and numbers: CModem (port, speed,
// tone or pulse dialing, the modem search and the advanced modem settings) and CPhoneLst (the
// access numbers with the outside-line prefix, the dial retries and the wait for the connection).
#pragma once

#include "client/connect/profiles/profile_page.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CModem : public CProfilePage {
public:
    static constexpr UINT IDD = 234;
    static constexpr UINT IDC_PICTURE = 1177;
    static constexpr UINT IDC_PORT = 1034;
    static constexpr UINT IDC_SPEED = 1043;
    static constexpr UINT IDC_TONE = 104;
    static constexpr UINT IDC_PULSE = 1229;
    static constexpr UINT IDC_FIND_MODEM = 1194;
    static constexpr UINT IDC_ADVANCED = 1219;

    explicit CModem(const CImageHolder* picture);

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    QComboBox* m_pPort;
    QComboBox* m_pSpeed;
    QCheckBox* m_pTone;
    QCheckBox* m_pPulse;
    std::string m_strSpeed;
    int m_nPulse = 0;
};

class CPhoneLst : public CProfilePage {
public:
    static constexpr UINT IDD = 230;
    static constexpr UINT IDC_PICTURE = 1179;
    static constexpr UINT IDC_NUMBERS = 1098;
    static constexpr UINT IDC_ADD = 1155;
    static constexpr UINT IDC_EDIT = 1191;
    static constexpr UINT IDC_DELETE = 1032;
    static constexpr UINT IDC_RETRIES = 1170;
    static constexpr UINT IDC_WAIT = 1004;
    static constexpr UINT IDC_OUTSIDE_LINE = 1166;

    explicit CPhoneLst(const CImageHolder* picture);

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    void OnDeleteNumber();

    QListWidget* m_pNumbers;
    QLineEdit* m_pRetries;
    QLineEdit* m_pWait;
    QLineEdit* m_pOutsideLine;
    std::string m_strOutsideLine;
    std::string m_strRetries;
    std::string m_strWait;
};
