// boardregisterdlg.cpp: the board registration's field and kind list.
#include "listwnd/boardregisterdlg.h"

#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "게시판 등록하기" (register a board), "게시판 제목 :" (board title), "게시판 종류 :" (board kind),
// "확인", "취소"
constexpr char kCaption[] = "\xB0\xD4\xBD\xC3\xC6\xC7 \xB5\xEE\xB7\xCF\xC7\xCF\xB1\xE2";
// The texts are CP949 bytes written as escapes, so the encoding of the source does not touch them;
// AddStatic and AddButton convert them for Qt.
constexpr char kTitle[] = "\xB0\xD4\xBD\xC3\xC6\xC7 \xC1\xA6\xB8\xF1 :";
constexpr char kKind[] = "\xB0\xD4\xBD\xC3\xC6\xC7 \xC1\xBE\xB7\xF9 :";
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";

} // namespace

// Places the controls in dialog units and gives the ones used later their ID as object name, by
// which OnInitDialog and OnOK find them again. The two labels get ID 0 and so stay unnamed.
CBoardRegisterDlg::CBoardRegisterDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), kCaption, 292, 53);
    listwnd::AddStatic(this, du, 0, kTitle, 8, 10, 55, 10);
    listwnd::AddEdit(this, du, IDC_TITLE, 65, 8, 160, 13);
    listwnd::AddStatic(this, du, 0, kKind, 8, 30, 55, 10);
    auto* kind = new QComboBox(this);
    kind->setObjectName(QString::number(IDC_KIND));
    // The entry's text itself becomes m_strKind, so rewording an entry changes the value the
    // caller receives.
    kind->addItems(
        {QStringLiteral("WORD"), QStringLiteral("NOTICE"), QStringLiteral("OPEN"), QStringLiteral("MARKET")});
    kind->setGeometry(du.Rect(65, 28, 80, 13));
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, kOk, 235, 8, 50, 14);
    // Makes Enter press this button; AddButton has switched off the automatic default.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, kCancel, 235, 27, 50, 14);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// Proposes the first kind, "WORD", so a kind is selected even when the user touches only the
// title.
BOOL CBoardRegisterDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    listwnd::ItemAs<QComboBox>(this, IDC_KIND)->setCurrentIndex(0);
    return TRUE;
}

// Copies both fields into the members as CP949 before the dialog ends, so the caller can read them
// after IDOK. The title is taken as typed and may be empty.
void CBoardRegisterDlg::OnOK() {
    m_strTitle = platform::ToCp949(listwnd::ItemAs<QLineEdit>(this, IDC_TITLE)->text());
    m_strKind = platform::ToCp949(listwnd::ItemAs<QComboBox>(this, IDC_KIND)->currentText());
    EndDialog(platform::IDOK);
}
