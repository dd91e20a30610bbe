// host_notice_dlg.cpp: the notice box's controls in dialog units, its buttons and its time-out.
#include "client/session/host_dialogs/host_notice_dlg.h"

#include "client/session/host_dialogs/host_exchange.h"
#include "client/session/host_dialogs/host_icon.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/dialogunits.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// "안내" (information), "예" (yes), "확 인" (OK), "아니오" (no)
constexpr char kCaption[] = "\xBE\xC8\xB3\xBB";
constexpr char kYes[] = "\xBF\xB9";
constexpr char kOk[] = "\xC8\xAE \xC0\xCE";
constexpr char kNo[] = "\xBE\xC6\xB4\xCF\xBF\xC0";

} // namespace

CHostNoticeDlg::CHostNoticeDlg(QWidget* parent) : QDialog(parent ? parent : HostMainWindow()) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    setFont(HostDialogFont());
    const DialogUnits du(font());

    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QString::number(IDC_ICON));
    m_pIcon->setGeometry(du.X(7), du.Y(7), 32, 32);

    m_pText = new QPlainTextEdit(this);
    m_pText->setObjectName(QString::number(IDC_TEXT));
    m_pText->setReadOnly(true);
    m_pText->setFrameShape(QFrame::NoFrame);
    m_pText->setGeometry(du.Rect(30, 7, 245, 28));

    const struct {
        int id;
        const char* text;
        int x;
        QPushButton** button;
    } buttons[] = {
        {platform::IDYES, kYes, 65, &m_pYes},
        {platform::IDOK, kOk, 115, &m_pOk},
        {platform::IDNO, kNo, 165, &m_pNo},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(platform::FromCp949(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setGeometry(du.Rect(b.x, 40, 50, 14));
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
        *b.button = button;
    }
    m_pOk->setDefault(true);
    setFixedSize(du.X(282), du.Y(56));
}

CHostNoticeDlg::~CHostNoticeDlg() {
    KillTimer(kTimerId);
}

int CHostNoticeDlg::DoModal() {
    const int result = exec();
    KillTimer(kTimerId);
    return result == QDialog::Rejected ? platform::IDCANCEL : result;
}

BOOL CHostNoticeDlg::OnInitDialog() {
    ShowHostTexts(*this, *m_pText, m_strTitle, m_strText);
    const bool yesNo = m_nMode == kYesNo;
    m_pOk->setVisible(!yesNo);
    m_pYes->setVisible(yesNo);
    m_pNo->setVisible(yesNo);
    (yesNo ? m_pYes : m_pOk)->setFocus();
    m_pIcon->setPixmap(HostIconPixmap(m_nIconKind));
    if (m_bTimeoutOn) {
        SetTimer(kTimerId, static_cast<UINT>(m_nTimeout));
    }
    CenterOnMainWindow(*this);
    return TRUE;
}

void CHostNoticeDlg::OnTimer(UINT_PTR id) {
    if (id != kTimerId) {
        return;
    }
    KillTimer(kTimerId);
    done(m_nMode == kYesNo ? platform::IDNO : platform::IDOK);
}

LRESULT CHostNoticeDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER) {
        OnTimer(static_cast<UINT_PTR>(wParam));
    }
    return 0;
}

void CHostNoticeDlg::accept() {
    done(platform::IDOK);
}

void CHostNoticeDlg::reject() {
    done(platform::IDCANCEL);
}

void CHostNoticeDlg::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}
