// host_message_dlg.cpp: the message box's controls in dialog units, its buttons and its time-out.
#include "client/session/host_dialogs/host_message_dlg.h"

#include "client/session/host_dialogs/host_exchange.h"
#include "client/session/host_dialogs/host_icon.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

CHostMessageDlg::CHostMessageDlg(QWidget* parent, int timeout)
    : QDialog(parent ? parent : HostMainWindow()), m_nTimeout(timeout), m_bTimeoutOn(timeout != -1) {
    setObjectName(QString::number(IDD));
    setFont(HostDialogFont());
    const DialogUnits du(font());

    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QString::number(IDC_ICON));
    m_pIcon->setGeometry(du.X(7), du.Y(7), 32, 32);

    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName(QString::number(IDC_TEXT));
    m_pText->setReadOnly(true);
    m_pText->setFrameShape(QFrame::NoFrame);
    m_pText->setGeometry(du.Rect(29, 7, 250, 34));

    // From the right end leftwards, 34 units apart.
    for (int k = 0; k < kMaxButtons; ++k) {
        auto* button = new QPushButton(this);
        const int id = static_cast<int>(kFirstButton) + k;
        button->setObjectName(QString::number(id));
        button->setGeometry(du.Rect(245 - 34 * k, 46, 34, 14));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
        m_pButtons[k] = button;
    }
    setFixedSize(du.X(286), du.Y(67));
}

CHostMessageDlg::~CHostMessageDlg() {
    KillTimer(kTimerId);
}

int CHostMessageDlg::DoModal() {
    const int result = exec();
    KillTimer(kTimerId);
    return result == QDialog::Rejected ? platform::IDCANCEL : result;
}

BOOL CHostMessageDlg::OnInitDialog() {
    ShowHostTexts(*this, *m_pText, m_strTitle, m_strText);
    for (int k = 0; k < m_nCount && k < kMaxButtons; ++k) {
        m_pButtons[k]->setText(platform::FromCp949(m_strCaptions[k]));
        m_pButtons[k]->show();
    }
    // After the buttons are shown: a hidden button takes no focus.
    if (m_nDefault >= 1 && m_nDefault <= kMaxButtons) {
        QPushButton* button = m_pButtons[m_nDefault - 1];
        button->setDefault(true);
        button->setFocus();
    }
    m_pIcon->setPixmap(HostIconPixmap(m_nIconKind));
    if (m_bTimeoutOn) {
        SetTimer(kTimerId, static_cast<UINT>(m_nTimeout));
    }
    CenterOnMainWindow(*this);
    return TRUE;
}

void CHostMessageDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId) {
        return;
    }
    KillTimer(kTimerId);
    done(static_cast<int>(kFirstButton) - 1 + m_nDefault);
}

LRESULT CHostMessageDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER) {
        OnTimer(static_cast<UINT_PTR>(wParam));
    }
    return 0;
}

void CHostMessageDlg::reject() {
    done(platform::IDCANCEL);
}

void CHostMessageDlg::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
