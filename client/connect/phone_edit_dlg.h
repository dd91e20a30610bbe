// phone_edit_dlg.h: CPhoneEditDlg (dialog 209, "전화 번호 변경"), which edits one access number for
// the access-number dialog and the profile pages: the caller hands it a string, and OK writes the
// edited number (CP949, at most 64 bytes) back into it.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>
#include <string>

class QLineEdit;

class CPhoneEditDlg : public QDialog {
public:
    static constexpr UINT IDD = 209;
    static constexpr UINT IDC_PHONE = 1190;
    static constexpr int kMaxPhone = 64;

    explicit CPhoneEditDlg(QWidget* parent = nullptr);

    // Remembers the caller's string, which must outlive the dialog, and shows its text.
    void SetText(std::string& text);
    // IDOK after the edited text went into the caller's string, IDCANCEL otherwise.
    int DoModal();

    // EN_CHANGE: the text follows the edit.
    void OnChangePhone();
    void OnOK();

    void accept() override { OnOK(); }

private:
    QLineEdit* m_pEdit;
    std::string m_strText;
    std::string* m_pTarget = nullptr;
};
