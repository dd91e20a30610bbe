// name_type_pages.h: the four wizard pages that decide a profile's shape: CCurrent (the service
// name, unique in the list), CType (the network type), CMethod (the login method; leaving it
// rebuilds the rest of the wizard) and CTerminal (the screen mode, the last page when present).
#pragma once

#include "client/connect/profiles/profile_page.h"

#include <string>

class CServiceSetupDlg;
class QLineEdit;
class QRadioButton;

class CCurrent : public CProfilePage {
public:
    static constexpr UINT IDD = 228;
    static constexpr UINT IDC_PICTURE = 1174;
    static constexpr UINT IDC_NAME = 1218;

    explicit CCurrent(const CImageHolder* picture);

    BOOL OnInitDialog() override;
    // A name another profile has keeps the member on the page.
    BOOL OnKillActive() override;

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    QLineEdit* m_pName;
    std::string m_strName;
};

class CType : public CProfilePage {
public:
    static constexpr UINT IDD = 146;
    static constexpr UINT IDC_PICTURE = 1184;
    static constexpr UINT IDC_DIALUP = 1008;
    static constexpr UINT IDC_PPP = 1009;
    static constexpr UINT IDC_LAN = 1010;

    explicit CType(const CImageHolder* picture);

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    void OnRadio(QRadioButton* clicked, int type);

    QRadioButton* m_radios[3]; // dial-up, LAN, PPP
    int m_nType = 0;
};

class CMethod : public CProfilePage {
public:
    static constexpr UINT IDD = 147;
    static constexpr UINT IDC_PICTURE = 1176;
    static constexpr UINT IDC_AUTOMATIC = 1151;
    static constexpr UINT IDC_MANUAL = 1152;
    static constexpr UINT IDC_SCRIPT = 1153;

    // The profiles dialog rebuilds the wizard's pages when this page is left.
    CMethod(const CImageHolder* picture, CServiceSetupDlg* owner);

    BOOL OnKillActive() override;

protected:
    void LoadValues() override;
    void StoreValues() override;

private:
    void OnRadio(QRadioButton* clicked, int method);

    CServiceSetupDlg* m_pOwner;
    QRadioButton* m_radios[3]; // automatic, manual, script
    int m_nMethod = 0;
};

class CTerminal : public CProfilePage {
public:
    static constexpr UINT IDD = 233;
    static constexpr UINT IDC_PICTURE = 1183;
    static constexpr UINT IDC_DEDICATED = 1160;
    static constexpr UINT IDC_TERMINAL = 1159;

    explicit CTerminal(const CImageHolder* picture);

protected:
    void LoadValues() override;
    void StoreValues() override;
    DWORD WizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }

private:
    QRadioButton* m_pDedicated;
    QRadioButton* m_pTerminal;
    int m_bGui = 1;
};
