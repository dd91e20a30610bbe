// host_password_dlg.cpp: the controls of the host's password prompt and their texts.
#include "client/session/host_password_dlg.h"

#include "libs/veskutil/dialogunits.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "취소" (cancel)
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";
// "굴림", the dialog face
constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";

} // namespace

// Builds the controls at fixed dialog-unit positions but leaves the window title, label and OK
// text empty: the caller fills those members after construction, so OnInitDialog puts them in.
CHostPasswordDlg::CHostPasswordDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    QFont face(platform::FromCp949(kGulim));
    face.setPointSize(9);
    setFont(face);
    // The units are taken from the dialog's font, so setFont has to come first or each rectangle
    // below is scaled by another face.
    const DialogUnits du(font());

    auto* area = new QFrame(this);
    area->setFrameShape(QFrame::Box);
    area->setFrameShadow(QFrame::Sunken);
    area->setGeometry(du.Rect(7, 7, 173, 62));

    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QString::number(IDC_LABEL));
    m_pLabel->setWordWrap(true);
    m_pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pLabel->setGeometry(du.Rect(14, 13, 159, 28));

    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_PASSWORD));
    m_pEdit->setEchoMode(QLineEdit::Password);
    m_pEdit->setGeometry(du.Rect(14, 46, 159, 14));

    m_pOk = new QPushButton(this);
    // Object names are the dialog's control numbers; "1" and "2" are the Windows values of IDOK
    // and IDCANCEL.
    m_pOk->setObjectName("1");
    m_pOk->setDefault(true);
    m_pOk->setGeometry(du.Rect(75, 79, 50, 14));
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });

    auto* cancel = new QPushButton(platform::FromCp949(kCancel), this);
    cancel->setObjectName("2");
    // The right edge is 130 + 50 = 180 units, in line with the sunken frame's 7 + 173.
    cancel->setGeometry(du.Rect(130, 79, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(du.X(187), du.Y(100));
}

void CHostPasswordDlg::OnOK() {
    // The entry is read before the base call closes the dialog, since RunPasswordPrompt takes it
    // from the member after DoModal. Cancel goes to reject and leaves the member as it was.
    m_strPassword = platform::ToCp949(m_pEdit->text());
    CDialog::OnOK();
}

BOOL CHostPasswordDlg::OnInitDialog() {
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->window()->frameGeometry();
        // Centres on the owner's top-level window: a frame centred at (600, 400) and a dialog
        // whose own centre is (140, 90) put the corner at (460, 310).
        move(area.center() - rect().center());
    }
    setWindowTitle(platform::FromCp949(m_strTitle));
    // The host's line ends are CR LF; the label breaks at the line feed.
    QString label = platform::FromCp949(m_strLabel);
    label.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_pLabel->setText(label);
    m_pOk->setText(platform::FromCp949(m_strOkText));
    m_pEdit->setText(platform::FromCp949(m_strPassword));
    m_pEdit->setFocus();
    return TRUE;
}
