// phone_edit_dlg.cpp: the phone-number edit dialog's controls (laid out in dialog units) and OK.
#include "client/connect/phone_edit_dlg.h"

#include "client/connect/phone_dialog_parts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// "전화 번호 변경" (change phone number), "확인" (OK), "취소" (Cancel)
constexpr char kCaption[] = "\xC0\xFC\xC8\xAD \xB9\xF8\xC8\xA3 \xBA\xAF\xB0\xE6";

} // namespace

CPhoneEditDlg::CPhoneEditDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    const DialogUnits du(font());

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_PHONE));
    m_pEdit->setMaxLength(kMaxPhone);
    m_pEdit->setGeometry(du.Rect(10, 10, 140, 12));
    connect(m_pEdit, &QLineEdit::textChanged, this, [this] { OnChangePhone(); });

    AddOkCancelButtons(*this, du, 24, 86, 30, [this] { OnOK(); });

    setFixedSize(du.X(160), du.Y(52));
}

void CPhoneEditDlg::SetText(std::string& text) {
    m_pTarget = &text;
    m_pEdit->setText(platform::FromCp949(text));
    // Kept as given, so that OK without an edit returns the caller's bytes unchanged.
    m_strText = platform::TruncateDbcs(text, kMaxPhone);
}

int CPhoneEditDlg::DoModal() {
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CPhoneEditDlg::OnChangePhone() {
    m_strText = platform::TruncateDbcs(platform::ToCp949(m_pEdit->text()), kMaxPhone);
}

void CPhoneEditDlg::OnOK() {
    if (m_pTarget) {
        *m_pTarget = m_strText;
    }
    done(QDialog::Accepted);
}
