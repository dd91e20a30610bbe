// delete_id_dlg.h: CDeleteIdDlg (dialog 162, "회원 ID 삭제"), opened from the profiles dialog's
// "회원 ID..." button: the member removes saved logins from the list in memory. OK keeps the changes
// (the caller saves the list); Cancel reads the saved logins again, dropping them.
#pragma once

#include "platform/core/wintypes.h"

#include <QDialog>

class QListWidget;

class CDeleteIdDlg : public QDialog {
public:
    static constexpr UINT IDD = 162;
    static constexpr UINT IDC_IDS = 1279;
    static constexpr UINT IDC_DELETE = 1032;

    explicit CDeleteIdDlg(QWidget* parent = nullptr);

    int DoModal();
    void OnInitDialog();
    void OnDelete();
    void OnOK();
    void OnCancel();

    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

    QListWidget* GetList() const { return m_pList; }

private:
    QListWidget* m_pList;
};
