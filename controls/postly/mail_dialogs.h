// mail_dialogs.h: the reading view's two small dialogs. CMailPasswordDlg (244) asks for a secret
// letter's password and closes only when the typed text equals the host's; CAttachListDlg (228)
// lets the member choose attachments of a service letter to download now or into the basket, and
// answers with their positions in the host's full name list.
#pragma once

#include "platform/dialog/dialog.h"

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

class CMailPasswordDlg : public CDialog {
public:
    static constexpr UINT IDD = 244;
    static constexpr UINT IDC_PASSWORD = 278;

    explicit CMailPasswordDlg(QWidget* parent = nullptr);
    ~CMailPasswordDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The password the host sent; wiped when the dialog is destroyed.
    std::string m_strExpected;

private:
    QLineEdit* m_pEdit;
};

class CAttachListDlg : public CDialog {
public:
    static constexpr UINT IDD = 228;
    static constexpr UINT IDC_NAMES = 218;
    static constexpr int IDC_BASKET = 211;

    explicit CAttachListDlg(QWidget* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Set before DoModal: the host's names and the text of names never offered.
    std::vector<std::string> m_names;
    std::string m_strExclusion;
    // After IDOK or IDC_BASKET: the chosen entries' positions in the full list, "2,5".
    std::string m_strResult;

    QListWidget* NameList() const { return m_pList; }

private:
    // Builds the result; false (and a message) when nothing is chosen.
    bool TakeChoice();

    QListWidget* m_pList;
    std::vector<int> m_positions;
};
