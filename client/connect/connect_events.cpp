// connect_events.cpp: what the connect dialog does with the events that reach it as the message
// target: the driver's status records, the host's login prompt and login answer, the loss of the
// line and the cancel of a manual login.
#include "client/connect/connect_dlg.h"

#include "client/connect/connect_texts.h"
#include "client/connect/connection_records.h"
#include "client/connect/modem/modem_term_dlg.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/mainfrm.h"
#include "client/shell/widgets/notice_board_dlg.h"
#include "client/shell/widgets/text_edit.h"
#include "platform/prompt/prompt.h"
#include "veskutil/bufferparser.h"

#include <cstring>

namespace {

// Turns event codes into changes of the dialog's state and answers to the host or the frame.
// OnHostEvent dispatches; the handlers for line status, line loss and login answer fetch their
// record through TakeServiceRecord, which also takes it out of the ring. A status record is split
// into m_slots, keyword first and text second, and m_bManual decides whether the text goes to the
// manual window or the status line. The first letter of a login answer selects between finishing
// the login, an error message and a notice.
constexpr LPARAM kPromptCodeMask = 0xFFFF;
// The login prompt's code that the frame sees too.
constexpr LPARAM kPromptForFrame = 0x20;
// The manual-login window was cancelled.
constexpr WPARAM kManualCancel = 255;

bool Contains(const std::string& text, const char* needle) {
    return FindText(text, needle) != std::string::npos;
}

} // namespace

LRESULT CConnectDlg::OnHostEvent(WPARAM event, LPARAM lParam) {
    switch (event) {
    case '4': {
        // Only the low 16 bits carry the prompt code: 0x10041 gives 0x41, which is 'A'. Codes
        // other than 'A' are passed to SendLoginPacket as 0.
        const LPARAM code = lParam & kPromptCodeMask;
        if (code == kPromptForFrame) {
            ::SendMessage(m_pOwner->GetSafeHwnd(), WM_HOSTEVENT, event, lParam);
        }
        SendLoginPacket(code == 'A' ? 'A' : 0);
        return 0;
    }
    case '5':
        OnLineLost();
        return 0;
    case 'A':
        OnLineStatus();
        return 0;
    case 'C':
        OnLoginResult();
        return 0;
    case 'Q':
        ::SendMessage(m_pOwner->GetSafeHwnd(), WM_HOSTEVENT, event, lParam);
        return 0;
    case kManualCancel:
        m_pOwner->SendHostText("B");
        m_bConnecting = FALSE;
        StopAnimation();
        // The window cannot close itself: its run ends here, and its texts are no longer wanted.
        m_bManual = FALSE;
        EndManualWindow();
        return 0;
    default:
        return 1;
    }
}

bool CConnectDlg::TakeServiceRecord(std::string& record) {
    char* data = nullptr;
    LONG length = 0;
    g_pServiceManager->GetSvcData(&data, &length, 0);
    if (!data || length <= 0) {
        return false;
    }
    // Copied before UpdateSvcData gives the ring's bytes back. On the failing path record is left
    // as it was, so callers that ignore the result start with an empty string.
    record.assign(data, static_cast<std::size_t>(length));
    g_pServiceManager->UpdateSvcData(length);
    return true;
}

void CConnectDlg::SendLoginPacket(char promptCode) {
    const CONNECTION_PROFILE* profile = SelectedProfile();
    if (profile && profile->nLoginMethod == 1) {
        EndManualWindow();
    }
    setEnabled(true);
    activateWindow();
    StopClock();
    m_bManual = FALSE;
    const SAVED_LOGIN* login = SelectedLogin();
    if (login) {
        // ID and password come from the saved record, not from the fields; with no login selected
        // nothing is sent.
        m_pOwner->SendLogin(login->szMemberId, login->szPassword, promptCode);
    }
}

void CConnectDlg::OnLineStatus() {
    std::string record;
    if (!TakeServiceRecord(record)) {
        return;
    }
    // Kept in a member because ForwardToManualWindow, OnDialText and EndAttempt take the text from
    // it after this split.
    m_slots = SplitStatusRecord(record.data(), record.size(), '|', m_bManual);
    // During a manual login the texts belong to the manual-login window's terminal.
    const std::string& keyword = m_slots[0];
    if (keyword == "PORT") {
        if (!m_bManual) {
            SetStatusText(m_slots[1]);
        }
        m_pOwner->SendHostText("A");
        m_bConnecting = TRUE;
        StartAnimation();
    } else if (keyword == "ERR") {
        if (m_bManual) {
            // The text goes to the terminal before the window's run is ended; the dialog is then
            // enabled again for another try.
            ForwardToManualWindow();
            EndManualWindow();
            m_bManual = FALSE;
            setEnabled(true);
            activateWindow();
        } else {
            EndAttempt();
        }
    } else if (keyword == "MSG" && m_bManual) {
        ForwardToManualWindow();
    } else if (keyword == "MSG") {
        if (!m_slots[1].empty()) {
            OnDialText();
        }
    } else if (m_bManual && (keyword == "TIMEOUT" || keyword == "NOK" || keyword == "DIAL")) {
        ForwardToManualWindow();
    } else if (keyword == "TIMEOUT") {
        EndAttempt();
    } else if (keyword == "NOK") {
        // Unlike TIMEOUT, this stops only the clock: m_bConnecting and the animation are left as
        // they are.
        StopClock();
        SetStatusText(m_slots[1]);
    } else if (keyword == "DIAL") {
        StopClock();
        SetStatusText(m_slots[0]);
    }
}

void CConnectDlg::ForwardToManualWindow() {
    if (m_pModemTerm && !m_slots[1].empty()) {
        m_pModemTerm->GetTermEdit().AppendText(m_slots[1]);
    }
}

void CConnectDlg::OnDialText() {
    // A reference into m_slots, so putting the number in it below changes the slot for later
    // readers, while the status line has already been given the full text: "Dialling (1234)"
    // leaves 1234 in the slot.
    std::string& text = m_slots[1];
    SetStatusText(text);
    if (Contains(text, connect_text::kPhoneMark) || Contains(text, connect_text::kPleaseWait)) {
        std::string number;
        if (NumberInParentheses(text, number)) {
            text = number;
        }
        StartClock();
    } else if (Contains(text, connect_text::kAuthenticated) || Contains(text, connect_text::kDialUpEnded)) {
        StopClock();
        SetStatusText(text);
    }
}

void CConnectDlg::EndAttempt() {
    SetStatusText(m_slots[1]);
    m_bConnecting = FALSE;
    StopAnimation();
    StopClock();
    EnableButtons(true, true, true);
}

void CConnectDlg::OnLineLost() {
    std::string record;
    // Read only to take it out of the ring; its content is not used.
    TakeServiceRecord(record);
    g_pServiceManager->SendMsg(1, WM_HOSTEVENT, '5', 0, 0);
    SetStatusText(connect_text::kLineLost);
    m_bConnecting = FALSE;
    StopAnimation();
    EnableButtons(true, true, true);
}

void CConnectDlg::OnLoginResult() {
    if (m_pOwner->GetClientMode() != 'G') {
        return;
    }
    std::string record;
    TakeServiceRecord(record);
    // An empty record becomes a null character, which fails the range check and is answered like
    // an unknown letter.
    const char answer = record.empty() ? '\0' : record[0];
    if (answer < 'A' || answer > 'F') {
        m_pOwner->SendHostText("B");
        SetStatusText(" ");
        return;
    }
    switch (answer) {
    case 'A': {
        CBufferParser fields;
        fields.DoParsing(record.c_str(), static_cast<int>(std::strlen(record.c_str()) + 1), '|');
        const std::string first = fields.GetAt(0);
        // The two characters after the answer letter are the group type: A07 gives 07, while a
        // field of two characters or fewer gives an empty string.
        g_pServiceManager->SetUserGroupType(first.size() > 2 ? first.substr(1, 2) : std::string());
        m_pOwner->PostMessage(WM_LOGINDONE, 1, 0);
        return;
    }
    case 'B':
        ShowLoginError(19);
        return;
    case 'C':
        ShowLoginError(16);
        return;
    case 'D':
        ShowLoginError(17);
        return;
    case 'E':
        ShowLoginError(18);
        return;
    default:
        // Only 'F' gets here, since the range check has already turned away everything outside 'A'
        // to 'F'.
        OnNoticeAnswer(record.data(), record.size());
        return;
    }
}

void CConnectDlg::ShowLoginError(int code) {
    // A message box runs its own event loop, so another answer can arrive while one is open; its
    // message is dropped rather than stacked.
    if (m_bMsgBoxOpen) {
        return;
    }
    m_bMsgBoxOpen = TRUE;
    switch (code) {
    case 19:
        ShowMessage(connect_text::kUnknownId, connect_text::kInfo, platform::MB_OK);
        m_buttons[0]->setEnabled(true);
        break;
    case 16:
        ShowMessage(connect_text::kWrongPassword, connect_text::kInfo, platform::MB_OK);
        m_buttons[0]->setEnabled(true);
        m_pPassword->setFocus(Qt::OtherFocusReason);
        break;
    case 18:
        ShowMessage(connect_text::kGuestRefused, connect_text::kInfo, platform::MB_OK);
        m_buttons[0]->setEnabled(true);
        break;
    case 17:
        if (ShowMessage(connect_text::kIdInUse, connect_text::kInfo, platform::MB_YESNO) == platform::IDYES) {
            m_bConnecting = TRUE;
            StartAnimation();
            StartConnection();
        } else {
            CancelConnection();
        }
        break;
    default:
        break;
    }
    m_bMsgBoxOpen = FALSE;
}

void CConnectDlg::OnNoticeAnswer(const char* record, std::size_t length) {
    CBufferParser fields;
    fields.DoParsing(record, static_cast<int>(length), '|');
    const std::string text = ToCrLf(fields.GetAt(2));
    const std::string kind = fields.GetAt(1);
    // Tests a prefix: kind may carry more text after the mark and still count as suspended.
    if (kind.compare(0, std::strlen(connect_text::kSuspended), connect_text::kSuspended) == 0) {
        if (!m_bMsgBoxOpen) {
            m_bMsgBoxOpen = TRUE;
            CNoticeBoardDlg board(this);
            board.SetText(text);
            board.DoModal();
            m_bMsgBoxOpen = FALSE;
        }
        SetStatusText(connect_text::kIdUnusable);
        m_buttons[0]->setEnabled(true);
        return;
    }
    // Stored before the frame is told, so the notice is already in the profile when the frame
    // handles 'C'.
    g_pServiceManager->WriteProfileString("Services", connect_text::kNoticeValue, text.c_str());
    ::SendMessage(m_pOwner->GetSafeHwnd(), WM_HOSTEVENT, 'C', 0);
}
