// headtaildlg.cpp: the head-and-tail dialog's fields and switches.
#include "listwnd/headtaildlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "첫말 끝말 설정" (head and tail words), "첫말" (head), "끝말" (tail),
// "첫말, 끝말 자동 붙여넣기" (add them by themselves), "회신시 내용 자동 붙여넣기" (quote on reply),
// "설 정" (set), "취 소"
constexpr char kCaption[] = "\xC3\xB9\xB8\xBB \xB3\xA1\xB8\xBB \xBC\xB3\xC1\xA4";
constexpr char kHead[] = "\xC3\xB9\xB8\xBB";
constexpr char kTail[] = "\xB3\xA1\xB8\xBB";
constexpr char kAutoHeadTail[] =
    "\xC3\xB9\xB8\xBB, \xB3\xA1\xB8\xBB \xC0\xDA\xB5\xBF \xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2";
constexpr char kAutoBody[] = "\xC8\xB8\xBD\xC5\xBD\xC3 \xB3\xBB\xBF\xEB \xC0\xDA\xB5\xBF "
                             "\xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2";
constexpr char kSet[] = "\xBC\xB3 \xC1\xA4";
constexpr char kCancel[] = "\xC3\xEB \xBC\xD2";

} // namespace

CHeadTailDlg::CHeadTailDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    // The dialog units come from the dialog's font, so this call has to precede the placing of any
    // control.
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 10), kCaption, 294, 175);
    // The two captions get id 0 because no code here looks them up again; the edits and check
    // boxes need their own ids for OnInitDialog and OnOK.
    listwnd::AddStatic(this, du, 0, kHead, 10, 10, 30, 10);
    listwnd::AddEdit(this, du, IDC_HEAD, 40, 8, 244, 14);
    listwnd::AddStatic(this, du, 0, kTail, 10, 30, 30, 10);
    listwnd::AddEdit(this, du, IDC_TAIL, 40, 28, 244, 14);
    listwnd::AddCheckBox(this, du, IDC_AUTO_HEAD_TAIL, kAutoHeadTail, 40, 52, 200, 12);
    listwnd::AddCheckBox(this, du, IDC_AUTO_BODY, kAutoBody, 40, 68, 200, 12);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kSet, 160, 153, 57, 14);
    // As the default button, this one answers Enter typed in either edit field.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 227, 153, 57, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Carries the four members into the controls that the constructor made. Values the caller sets
// after this point do not reach the screen, and OnOK overwrites them with what the controls hold.
BOOL CHeadTailDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    listwnd::ItemAs<QLineEdit>(this, IDC_HEAD)->setText(platform::FromCp949(m_strHead));
    listwnd::ItemAs<QLineEdit>(this, IDC_TAIL)->setText(platform::FromCp949(m_strTail));
    listwnd::ItemAs<QCheckBox>(this, IDC_AUTO_HEAD_TAIL)->setChecked(m_bAutoHeadTail);
    listwnd::ItemAs<QCheckBox>(this, IDC_AUTO_BODY)->setChecked(m_bAutoBody);
    return TRUE;
}

// The counterpart of OnInitDialog: it reads back the same four controls. Nothing is checked, so
// empty head or tail words are accepted and stored as empty strings. Until this runs the members
// keep the caller's values, which is why cancelling changes nothing.
void CHeadTailDlg::OnOK() {
    m_strHead = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_HEAD)->text());
    m_strTail = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_TAIL)->text());
    m_bAutoHeadTail = listwnd::ItemAs<QCheckBox>(this, IDC_AUTO_HEAD_TAIL)->isChecked() ? TRUE : FALSE;
    m_bAutoBody = listwnd::ItemAs<QCheckBox>(this, IDC_AUTO_BODY)->isChecked() ? TRUE : FALSE;
    // Ending the dialog comes last, so that the members are complete when the caller gets IDOK and
    // reads them.
    EndDialog(platform::IDOK);
}
