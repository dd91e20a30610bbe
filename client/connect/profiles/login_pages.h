// login_pages.h: the wizard pages of how a profile logs in and where it connects: CAutoMenu (the
// access network's menu prompt and the answer of an automatic login), CScriptFile (the login
// script of a script login) and CTcpIp (the host address and port of a LAN profile).
#pragma once

#include "client/connect/profiles/profile_page.h"

#include <string>

class QCheckBox;
class QLineEdit;

class CAutoMenu : public CProfilePage {
public:
    static constexpr UINT IDD = 229;
    static constexpr UINT IDC_PICTURE = 1175;
    static constexpr UINT IDC_AUTO_SET = 1163;
    static constexpr UINT IDC_WAIT = 1150;
    static constexpr UINT IDC_REPLY = 1149;

    explicit CAutoMenu(const CImageHolder* picture);

    BOOL OnInitDialog() override;

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    QCheckBox* m_pAutoSet;
    QLineEdit* m_pWait;
    QLineEdit* m_pReply;
    std::string m_strWait;
    std::string m_strReply;
};

class CScriptFile : public CProfilePage {
public:
    static constexpr UINT IDD = 232;
    static constexpr UINT IDC_PICTURE = 1181;
    static constexpr UINT IDC_FILE = 1157;
    static constexpr UINT IDC_BROWSE = 1158;

    explicit CScriptFile(const CImageHolder* picture);

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    QLineEdit* m_pFile;
    std::string m_strFile;
};

class CTcpIp : public CProfilePage {
public:
    static constexpr UINT IDD = 231;
    static constexpr UINT IDC_PICTURE = 1182;
    static constexpr UINT IDC_ADDRESS = 1141;
    static constexpr UINT IDC_PORT = 1004;

    explicit CTcpIp(const CImageHolder* picture);

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    QLineEdit* m_pAddress;
    QLineEdit* m_pPort;
    std::string m_strAddress;
    std::string m_strPort;
};
