// delete_id_dlg.cpp: removing saved logins from the login list.
#include "client/connect/modem/delete_id_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/services_store.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Lets the user remove saved logins and choose the selected one. The rows mirror the shared login
// list by position, so each deletion must change both at the same index. Deletions take effect in
// memory at once; OK keeps them and sets the selection, while Cancel reloads the list from the
// registry.
CDeleteIdDlg::CDeleteIdDlg(QWidget* parent) : QDialog(parent), m_pList(new QListWidget(this)) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949("\xC8\xB8\xBF\xF8 ID \xBB\xE8\xC1\xA6")); // "회원 ID 삭제"
    m_pList->setObjectName(QString::number(IDC_IDS));
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    // "회원 ID를 선택하시고 삭제 버튼을 누르십시오."
    layout->addWidget(
        new QLabel(platform::FromCp949(
                       "\xC8\xB8\xBF\xF8 ID\xB8\xA6 \xBC\xB1\xC5\xC3\xC7\xCF\xBD\xC3\xB0\xED "
                       "\xBB\xE8\xC1\xA6 \xB9\xF6\xC6\xB0\xC0\xBB \xB4\xA9\xB8\xA3\xBD\xCA\xBD\xC3\xBF\xC0."),
                   this));
    layout->addWidget(m_pList);
    auto* row = new QHBoxLayout;
    const struct {
        const char* text;
        UINT id;
    } buttons[] = {{"\xBB\xE8 \xC1\xA6", IDC_DELETE},
                   {"\xC8\xAE \xC0\xCE", 1},
                   {"\xC3\xEB \xBC\xD2", 2}}; // "삭 제", "확 인", "취 소"
    for (const auto& [text, id] : buttons) {
        auto* button = new QPushButton(platform::FromCp949(text), this);
        button->setObjectName(QString::number(id));
        row->addWidget(button);
        // The init-capture copies the id into the handler, since the loop's binding is gone by the
        // time a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, id = id] {
            if (id == IDC_DELETE) {
                OnDelete();
            } else if (id == 1) {
                OnOK();
            } else {
                OnCancel();
            }
        });
    }
    layout->addLayout(row);
    // Runs from the constructor, after the list widget exists, so the rows are there before the
    // dialog is shown.
    OnInitDialog();
}

int CDeleteIdDlg::DoModal() {
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CDeleteIdDlg::OnInitDialog() {
    const LoginList& logins = TheLoginList();
    m_pList->clear();
    for (const auto& login : logins.logins) {
        m_pList->addItem(platform::FromCp949(login->szMemberId));
    }
    if (logins.nSelected >= 0 && logins.nSelected < logins.Count()) {
        m_pList->setCurrentRow(logins.nSelected);
    }
}

void CDeleteIdDlg::OnDelete() {
    LoginList& logins = TheLoginList();
    // The last login cannot be removed, so deleting never empties the list.
    if (logins.Count() <= 1) {
        // "적어도 하나의 ID가 있어야 합니다."
        platform::MessageBox(this,
                             "\xC0\xFB\xBE\xEE\xB5\xB5 \xC7\xCF\xB3\xAA\xC0\xC7 ID\xB0\xA1 "
                             "\xC0\xD6\xBE\xEE\xBE\xDF \xC7\xD5\xB4\xCF\xB4\xD9.",
                             "INFO", platform::MB_OK);
        return;
    }
    const int row = m_pList->currentRow();
    // A current row need not be selected, so both are checked; the range tests come first because
    // item() gives null for a row that does not exist.
    if (row < 0 || row >= logins.Count() || !m_pList->item(row)->isSelected()) {
        return;
    }
    // takeItem hands the item over to the caller, who has to delete it.
    delete m_pList->takeItem(row);
    logins.logins.erase(logins.logins.begin() + row);
    // The login that moved up becomes current, or the new last one: deleting row 2 of three leaves
    // two rows, and min(2, 1) picks row 1.
    m_pList->setCurrentRow(std::min(row, m_pList->count() - 1));
}

void CDeleteIdDlg::OnOK() {
    LoginList& logins = TheLoginList();
    const int row = m_pList->currentRow();
    if (row >= 0 && m_pList->item(row)->isSelected()) {
        logins.nSelected = row;
    } else if (logins.nSelected >= logins.Count()) {
        // OnDelete does not adjust nSelected, so it can point past the end of the shortened list
        // when no row is selected here.
        logins.nSelected = 0;
    }
    done(QDialog::Accepted);
}

void CDeleteIdDlg::OnCancel() {
    // The list is emptied first, so no deletion or other unsaved change in memory outlives the
    // reload.
    TheLoginList().logins.clear();
    LoadSavedLogins();
    done(QDialog::Rejected);
}
