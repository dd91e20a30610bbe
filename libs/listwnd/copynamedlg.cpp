// copynamedlg.cpp: the copy-name dialog's field, switch and OK rule.
#include "listwnd/copynamedlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "복사" (copy), "복사될 파일명 :" (name of the copy), "덮어 쓰기 (Overwrite)", "확 인", "취 소"
constexpr char kCaption[] = "\xBA\xB9\xBB\xE7";
// CP949 bytes, turned into Qt text by the Add functions when the controls are made.
constexpr char kName[] = "\xBA\xB9\xBB\xE7\xB5\xC9 \xC6\xC4\xC0\xCF\xB8\xED :";
constexpr char kOverwrite[] = "\xB5\xA4\xBE\xEE \xBE\xB2\xB1\xE2 (Overwrite)";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";

} // namespace

// Only builds the controls; the caller's values reach them in OnInitDialog, so the members can be
// set between construction and display.
CCopyNameDlg::CCopyNameDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), kCaption, 174, 82);
    listwnd::AddStatic(this, du, 0, kName, 10, 10, 150, 10);
    listwnd::AddEdit(this, du, IDC_NAME, 10, 22, 154, 13);
    listwnd::AddCheckBox(this, du, IDC_OVERWRITE, kOverwrite, 10, 41, 150, 10);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 50, 60, 50, 14);
    // Lets Enter in the name field confirm the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 114, 60, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Carries the members into the controls. The caller's m_strCaption replaces the caption set by the
// constructor.
BOOL CCopyNameDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    setWindowTitle(platform::FromCp949(m_strCaption));
    listwnd::ItemAs<QLineEdit>(this, IDC_NAME)->setText(platform::FromCp949(m_strFileName));
    auto* overwrite = listwnd::ItemAs<QCheckBox>(this, IDC_OVERWRITE);
    overwrite->setChecked(m_bOverwrite);
    // A hidden box still holds its state, so OnOK reads back the m_bOverwrite the caller had set.
    overwrite->setVisible(!m_bHideOverwrite);
    return TRUE;
}

// Both members are written before the name is tested, so an empty name changes them too although
// the result is IDCANCEL; the caller must go by the result. Only a name without a single character
// counts as empty; blanks pass as a name.
void CCopyNameDlg::OnOK() {
    m_strFileName = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_NAME)->text());
    m_bOverwrite = listwnd::ItemAs<QCheckBox>(this, IDC_OVERWRITE)->isChecked() ? TRUE : FALSE;
    EndDialog(m_strFileName.empty() ? platform::IDCANCEL : platform::IDOK);
}
