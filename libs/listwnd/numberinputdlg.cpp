// numberinputdlg.cpp: the number prompt's field and OK rule.
#include "listwnd/numberinputdlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// "사용자 자료 요청" (request the member's items), "요청하실 목록의 갯수 :" (how many rows),
// "확 인", "취 소"
constexpr char kCaption[] = "\xBB\xE7\xBF\xEB\xC0\xDA \xC0\xDA\xB7\xE1 \xBF\xE4\xC3\xBB";
constexpr char kLabel[] = "\xBF\xE4\xC3\xBB\xC7\xCF\xBD\xC7 \xB8\xF1\xB7\xCF\xC0\xC7 \xB0\xB9\xBC\xF6 :";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";

} // namespace

CNumberInputDlg::CNumberInputDlg(QWidget* parent) : CDialog(parent), m_strCaption(kCaption) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 159, 55);
    listwnd::AddStatic(this, du, IDC_LABEL, kLabel, 8, 12, 90, 10);
    auto* number = listwnd::AddEdit(this, du, IDC_NUMBER, 100, 10, 50, 13);
    // The pattern keeps out signs and letters while typing, but ten digits can still exceed 32
    // bits: 9999999999 passes here and is refused by toUInt in OnOK.
    number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), number));
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 35, 33, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 95, 33, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// The caller sets caption, label and number before the dialog starts, since they are copied to the
// controls only here. The caption has a default from the constructor; the label has none and stays
// blank if not set.
BOOL CNumberInputDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    setWindowTitle(platform::FromCp949(m_strCaption));
    listwnd::ItemAs<QLabel>(this, IDC_LABEL)->setText(platform::FromCp949(m_strLabel));
    listwnd::ItemAs<QLineEdit>(this, IDC_NUMBER)->setText(QString::number(m_nNumber));
    return TRUE;
}

void CNumberInputDlg::OnOK() {
    auto* field = listwnd::ItemAs<QLineEdit>(this, IDC_NUMBER);
    bool ok = false;
    const unsigned number = field->text().toUInt(&ok);
    // toUInt fails on an empty field and on values above 4294967295. Zero converts without error
    // and needs its own test.
    if (!ok || number == 0) {
        field->setFocus();
        field->selectAll();
        return;
    }
    // Stored only once the number is accepted, so after a refused entry or a cancel the member
    // still holds the earlier value.
    m_nNumber = number;
    EndDialog(platform::IDOK);
}
