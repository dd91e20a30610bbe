// chat_permit_dlg.cpp: the chat-invitation permission dialog's requests and the host's answers.
#include "client/session/host_dialogs/chat_permit_dlg.h"

#include "client/session/session_messages.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"
#include "veskutil/dialogunits.h"

#include <QLabel>
#include <QPushButton>

namespace {

// "대화초대 허용상태 변경" (change whether chat invitations are allowed)
constexpr char kCaption[] =
    "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xC7\xE3\xBF\xEB\xBB\xF3\xC5\xC2 \xBA\xAF\xB0\xE6";
constexpr char kClose[] = "\xB4\xDD\xB1\xE2"; // 닫기
constexpr char kToRefused[] =
    "\xBA\xD2\xB0\xA1\xBB\xF3\xC5\xC2\xB7\xCE \xB9\xD9\xB2\xD9\xB1\xE2..."; // 불가상태로 바꾸기...
constexpr char kToAllowed[] =
    "\xC7\xE3\xBF\xEB\xBB\xF3\xC5\xC2\xB7\xCE \xB9\xD9\xB2\xD9\xB1\xE2..."; // 허용상태로 바꾸기...
constexpr char kAllowed[] = "\xC7\xE3\xBF\xEB";                             // 허용

// Goes with both kinds of request; SendHostCommand passes it on as the wParam of WM_HOSTCOMMAND.
constexpr char kLetter = 'U';
constexpr char kQuery[] = "ME|S|";
constexpr char kAllow[] = "ME|Y|";
constexpr char kRefuse[] = "ME|N|";

// The state text says invitations are allowed. Compared as text: a byte search could match across
// two double-byte characters.
bool SaysAllowed(const QString& text) {
    return text.contains(platform::FromCp949(kAllowed));
}

} // namespace

// The state label and the switch button start without text, since the state is known only to the
// host; OnHostEvent fills both from the first 'Q' answer.
CChatPermitDlg::CChatPermitDlg(QWidget* parent, CHostDialogSession& session)
    : CDialog(parent), m_session(session) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    setFont(SettingsDialogFont());
    const DialogUnits units(font());
    // Leaves a margin of 7 units at the right and bottom: the closing button ends at 125 + 50 =
    // 175 of 182 across and at 24 + 14 = 38 of 45 down.
    setFixedSize(units.X(182), units.Y(45));

    m_pState = new QLabel(this);
    m_pState->setObjectName(QString::number(IDC_STATE));
    m_pState->setGeometry(units.Rect(7, 8, 168, 10));
    m_pSwitch = new QPushButton(this);
    m_pSwitch->setObjectName(QString::number(IDC_SWITCH));
    // Push buttons in a QDialog are auto-default, so one with the focus would take Enter; turned
    // off here, Enter stays with the closing button.
    m_pSwitch->setAutoDefault(false);
    m_pSwitch->setGeometry(units.Rect(7, 24, 100, 14));
    auto* close = new QPushButton(platform::FromCp949(kClose), this);
    close->setObjectName(QString::number(platform::IDOK));
    close->setDefault(true);
    close->setGeometry(units.Rect(125, 24, 50, 14));
    connect(m_pSwitch, &QPushButton::clicked, this, &CChatPermitDlg::OnSwitch);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

int CChatPermitDlg::DoModal() {
    const int result = CDialog::DoModal();
    // An answer that never came leaves no busy cursor behind.
    m_wait.End();
    return result;
}

BOOL CChatPermitDlg::OnInitDialog() {
    CenterOver(*this, parentWidget());
    m_session.SendHostCommand(kQuery, kLetter, 0);
    m_wait.Begin();
    return TRUE;
}

// The label's text is the only record of the current state. It is left alone here and changes when
// the host's answer reaches OnHostEvent, so a request the host does not answer leaves the old
// state on show.
void CChatPermitDlg::OnSwitch() {
    m_wait.Begin();
    m_session.SendHostCommand(SaysAllowed(m_pState->text()) ? kRefuse : kAllow, kLetter, 0);
}

LRESULT CChatPermitDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOSTEVENT) {
        return OnHostEvent(wParam, lParam);
    }
    return 0;
}

// Any session event ends the busy cursor, including those passed on. A 'Q' event with no readable
// record stops here with 0 and does not reach the frame.
LRESULT CChatPermitDlg::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    m_wait.End();
    if (wParam == 'Q') {
        CBufferParser fields;
        // Peeked, not taken: the record must still be in the ring if its field count shows that it
        // is not for this dialog.
        if (!m_session.PeekRecord(fields)) {
            return 0;
        }
        if (fields.GetCount() == 4) {
            m_session.Consume();
            const QString state = platform::FromCp949(fields.GetAt(3));
            m_pState->setText(state);
            // The button names the state it would switch to, the opposite of the one just shown,
            // by the same test OnSwitch uses to choose its request.
            m_pSwitch->setText(platform::FromCp949(SaysAllowed(state) ? kToRefused : kToAllowed));
            return 0;
        }
    }
    // Left in the ring for the frame's dispatcher.
    return m_session.PassToFrame(WM_HOSTEVENT, wParam, lParam);
}
