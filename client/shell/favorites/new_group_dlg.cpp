// new_group_dlg.cpp: the new-group dialog's controls.
#include "client/shell/favorites/new_group_dlg.h"

#include "client/shell/favorites/favorites_ids.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "새 그룹" (new group)
constexpr char kCaption[] = "\xBB\xF5 \xB1\xD7\xB7\xEC";
// "확인" (OK)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
// "취소" (cancel)
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

} // namespace

CNewGroupDlg::CNewGroupDlg(QWidget* parent) : QDialog(parent), m_pEdit(new QLineEdit(this)) {
    setObjectName(QString::number(IDD_NEW_GROUP));
    setWindowTitle(platform::FromCp949(kCaption));
    m_pEdit->setObjectName(QString::number(IDC_NEW_GROUP_NAME));
    m_pEdit->setMaxLength(kMaxName);
    m_pEdit->setMinimumWidth(200);

    auto* ok = new QPushButton(platform::FromCp949(kOk), this);
    ok->setObjectName(QString::number(platform::IDOK));
    ok->setDefault(true);
    auto* cancel = new QPushButton(platform::FromCp949(kCancel), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pEdit, 1, Qt::AlignTop);
    layout->addLayout(buttons);
}

void CNewGroupDlg::accept() {
    m_strName = platform::TruncateDbcs(platform::ToCp949(m_pEdit->text()), kMaxName);
    QDialog::accept();
}
