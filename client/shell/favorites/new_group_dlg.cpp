// new_group_dlg.cpp: the new-group dialog's controls.
#include "client/shell/favorites/new_group_dlg.h"

#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/favorites/name_dialog_layout.h"
#include "platform/text/cp949.h"

#include <QLineEdit>

namespace {

// "새 그룹" (new group)
constexpr char kCaption[] = "\xBB\xF5 \xB1\xD7\xB7\xEC";

} // namespace

// Builds a dialog with one name edit and, on OK, keeps the typed text as CP949 bytes for GetName.
CNewGroupDlg::CNewGroupDlg(QWidget* parent) : QDialog(parent), m_pEdit(new QLineEdit(this)) {
    setObjectName(QString::number(IDD_NEW_GROUP));
    setWindowTitle(platform::FromCp949(kCaption));
    m_pEdit->setObjectName(QString::number(IDC_NEW_GROUP_NAME));
    m_pEdit->setMaxLength(kMaxName);
    m_pEdit->setMinimumWidth(200);
    LayOutNameDialog(*this, m_pEdit);
}

void CNewGroupDlg::accept() {
    // Stored before the base class closes the dialog. The edit allows 255 characters, which can
    // take up to 510 bytes, hence the second cut.
    m_strName = platform::TruncateDbcs(platform::ToCp949(m_pEdit->text()), kMaxName);
    QDialog::accept();
}
