// modem_term_dlg.cpp: the manual-login window: its layout, tool bar of modem commands and Cancel.
#include "client/connect/modem/modem_term_dlg.h"

#include "client/connect/connection_records.h"
#include "client/connect/modem/pump_wait.h"
#include "client/session/session_messages.h"
#include "client/shell/resource_strings.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QCloseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QToolBar>

namespace {

// Lays out the terminal window afresh at every showing and turns tool-bar presses into modem
// commands. A press goes through OnToolCommand to the terminal edit's SendKey, which passes it to
// the sendHostText callback given to the constructor. The texts depend on the selected profile,
// which is looked up again at each showing and each press. Ending is split in two: OnCancel only
// notifies the connect dialog's window, and EndRun is what really closes the run.
constexpr int kImageSize = 16;

// An outside line of "9" and the number "5551234" give "9,5551234"; the comma makes a Hayes modem
// pause before it dials on. Without an outside line the number stands alone.
std::string DialText(const CONNECTION_PROFILE& profile) {
    std::string text;
    if (profile.szOutsideLine[0] != '\0') {
        text += profile.szOutsideLine;
        text += ',';
    }
    return text + profile.szSelectedPhone;
}

// The command each button sends; the hang-up and cancel buttons send none of their own.
std::string CommandText(UINT id, const CONNECTION_PROFILE& profile) {
    switch (id) {
    case CModemTermDlg::ID_MODEM_INIT:
        return std::string(profile.szModemInit) + "\r";
    case CModemTermDlg::ID_MODEM_DIAL:
        return "atdt " + DialText(profile) + "\r";
    case CModemTermDlg::ID_SPEAKER_ON:
        return "atm1\r";
    case CModemTermDlg::ID_SPEAKER_OFF:
        return "atm0\r";
    default:
        return {};
    }
}

// Never fails: with nothing selected it returns a static empty profile. Otherwise the reference
// points into the profile list, so use it at once and do not keep it.
const CONNECTION_PROFILE& CurrentProfile() {
    static const CONNECTION_PROFILE kEmpty;
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    return profile ? *profile : kEmpty;
}

} // namespace

CModemTermDlg::CModemTermDlg(QWidget* parent, std::function<void(const std::string&)> sendHostText)
    : CDialog(parent), m_sendHostText(std::move(sendHostText)), m_pEdit(new CModemTermEdit(this)),
      m_pCancel(new QPushButton(platform::FromCp949("\xC3\xEB\xBC\xD2"), this)) { // "취소"
    setObjectName(QString::number(IDD));
    // "굴림체"
    QFont font(platform::FromCp949("\xB1\xBC\xB8\xB2\xC3\xBC"));
    font.setPointSize(9);
    setFont(font);
    m_pCancel->setObjectName("2");
    connect(m_pCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

int CModemTermDlg::DoModal() {
    // Cleared for each run, or a close after an earlier EndRun would skip the connect dialog.
    m_bEnding = false;
    return CDialog::DoModal();
}

void CModemTermDlg::EndRun() {
    // Set before EndDialog, so that closeEvent lets through a close that comes from it.
    m_bEnding = true;
    EndDialog(platform::IDCANCEL);
}

void CModemTermDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OnInitDialog();
}

BOOL CModemTermDlg::OnInitDialog() {
    if (parentWidget()) {
        setFont(parentWidget()->font());
    }
    // The edit needs its callback before the focus goes to it, since SendKey drops the text
    // without one.
    m_pEdit->SetOwner(m_sendHostText);
    m_pEdit->Reset();
    const QPoint origin = parentWidget() ? parentWidget()->frameGeometry().topLeft() : QPoint();
    // A parent at (100, 50) puts the window at (131, 90). The size must be set before
    // CreateToolBar, which takes the bar's width from it.
    setGeometry(origin.x() + 31, origin.y() + 40, 408, 193);

    CreateToolBar(CurrentProfile());
    m_pEdit->setGeometry(7, 30, 393, 138);
    m_pCancel->adjustSize();
    m_pCancel->move(7, 169);
    m_pEdit->setFocus();
    return TRUE;
}

void CModemTermDlg::CreateToolBar(const CONNECTION_PROFILE& profile) {
    // Tips and enabled states belong to one profile, so the bar is rebuilt each time; on the first
    // showing the pointer is null and the delete does nothing.
    delete m_pToolBar;
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QString::number(IDC_TOOLBAR));
    m_pToolBar->setIconSize(QSize(kImageSize, kImageSize));
    const QPixmap strip = LoadResBitmap(IDB_TOOLBAR);
    // The loop relies on the six command ids being consecutive and in the order of the images: i =
    // 3 is ID_SPEAKER_ON, 3003, with its picture at x = 48 in the strip.
    for (UINT i = 0; i < 6; ++i) {
        const UINT id = ID_MODEM_INIT + i;
        QAction* action = m_pToolBar->addAction(
            QIcon(strip.copy(static_cast<int>(i) * kImageSize, 0, kImageSize, kImageSize)), QString());
        action->setObjectName(QString::number(id));
        // The platform's tip buffer would cut long init commands and numbers; Qt's tips are not cut.
        action->setToolTip(platform::FromCp949(ToolTipText(id, profile)));
        // The modem commands mean nothing on a LAN line; typing still goes through.
        action->setEnabled(profile.nNetwork != 1);
        connect(action, &QAction::triggered, this, [this, id] { OnToolCommand(id); });
    }
    m_pToolBar->setGeometry(0, 0, width(), 28);
    m_pToolBar->show();
}

std::string CModemTermDlg::ToolTipText(UINT id, const CONNECTION_PROFILE& profile) {
    switch (id) {
    case ID_MODEM_INIT:
        // "모뎀 초기화 : "
        return std::string("\xB8\xF0\xB5\xA9 \xC3\xCA\xB1\xE2\xC8\xAD : ") + profile.szModemInit;
    // Uses the same DialText as the command, so the tip shows the number that is really dialled.
    case ID_MODEM_DIAL:
        // "전화 걸기 : atdt "
        return "\xC0\xFC\xC8\xAD \xB0\xC9\xB1\xE2 : atdt " + DialText(profile);
    case ID_MODEM_HANGUP:
        return "\xC0\xFC\xC8\xAD \xB2\xF7\xB1\xE2 : +++ath0"; // "전화 끊기 : +++ath0"
    case ID_SPEAKER_ON:
        return "\xBC\xD2\xB8\xAE \xC4\xD1\xB1\xE2 : atm1"; // "소리 켜기 : atm1"
    case ID_SPEAKER_OFF:
        return "\xBC\xD2\xB8\xAE \xB2\xF4\xB1\xE2 : atm0"; // "소리 끄기 : atm0"
    case ID_MODEM_CANCEL:
        return "\xC3\xEB\xBC\xD2"; // "취소"
    default:
        return {};
    }
}

void CModemTermDlg::OnToolCommand(UINT id) {
    switch (id) {
    case ID_MODEM_HANGUP:
        // "+++" is the Hayes escape from the connection to command mode, and the modem takes it as
        // such only when silence follows; hence the 2000 ms before "ath0" hangs up. The three
        // waits add up to 2400 ms, during which PumpWait goes on handling line output and other
        // presses.
        m_pEdit->SendKey("+");
        PumpWait(200);
        m_pEdit->SendKey("+");
        PumpWait(200);
        m_pEdit->SendKey("+");
        PumpWait(2000);
        m_pEdit->SendKey("ath0\r");
        return;
    case ID_MODEM_CANCEL:
        OnCancel();
        return;
    default:
        // An id without a command yields an empty text, and nothing is sent.
        if (const std::string text = CommandText(id, CurrentProfile()); !text.empty()) {
            m_pEdit->SendKey(text);
        }
        return;
    }
}

void CModemTermDlg::OnCancel() {
    // The window stays open after this until the connect dialog calls EndRun; with no window set,
    // nothing happens.
    if (m_hConnectDlg) {
        ::SendMessage(m_hConnectDlg, WM_HOSTEVENT, kCancelEvent, 0);
    }
}

void CModemTermDlg::closeEvent(QCloseEvent* event) {
    // Only a close that follows EndRun goes through. The title bar's close button is turned into a
    // Cancel request instead.
    if (m_bEnding) {
        CDialog::closeEvent(event);
        return;
    }
    event->ignore();
    OnCancel();
}
