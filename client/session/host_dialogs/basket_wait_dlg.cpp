// basket_wait_dlg.cpp: the basket question box: its one line of text, the question and the answer.
#include "client/session/host_dialogs/basket_wait_dlg.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"
#include "veskutil/dialogunits.h"

#include <QLabel>
#include <algorithm>

namespace {

// "장바구니를 조회중입니다..." (looking at the basket...)
constexpr char kLooking[] = "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF\xB8\xA6 \xC1\xB6\xC8\xB8\xC1\xDF\xC0\xD4"
                            "\xB4\xCF\xB4\xD9...";
// The answer is expected as a 'K' event whose record starts with the same word.
constexpr char kQuestion[] = "BBYE|";
constexpr short kRecordOrAll = 0;

} // namespace

// The customize hint without further hints leaves the box without title bar buttons; it normally
// closes when the host answers.
CBasketWaitDlg::CBasketWaitDlg(QWidget* parent, CHostDialogSession& session)
    : CDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), m_session(session) {
    setObjectName(QString::number(IDD));
    setFont(SettingsDialogFont());
    const DialogUnits du(font());
    auto* text = new QLabel(platform::FromCp949(kLooking), this);
    text->setAlignment(Qt::AlignCenter);
    // The stand-in face may be wider than the template's: the box grows to show the whole line.
    const int width = std::max(du.X(127), text->sizeHint().width() + du.X(8));
    text->setGeometry(0, du.Y(7), width, du.Y(9));
    setFixedSize(width, du.Y(23));
}

int CBasketWaitDlg::DoModal() {
    // In place before OnInitDialog asks the question, so that the answer comes to this box.
    const CScopedMsgTarget target(GetSafeHwnd());
    const int result = CDialog::DoModal();
    // Covers a box closed before any host event came; otherwise OnHostEvent has already ended the
    // wait.
    m_wait.End();
    return result;
}

BOOL CBasketWaitDlg::OnInitDialog() {
    CenterOnMainWindow(*this);
    char* data = nullptr;
    LONG length = 0;
    // Service data is already waiting, so no question is sent. The event is posted, not handled on
    // the spot, so that OnInitDialog returns before EndDialog can be called.
    if (m_session.GetSvcData(&data, &length, kRecordOrAll) && length > 0) {
        PostMessage(WM_HOSTEVENT, 'K', 0);
        return TRUE;
    }
    m_wait.Begin();
    m_session.SendHostCommand(kQuestion, 'U', 0);
    return TRUE;
}

LRESULT CBasketWaitDlg::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    // The first event of any kind ends the wait, though the box stays open unless it brings a
    // usable answer.
    m_wait.End();
    if (wParam != 'K') {
        return ::SendMessage(GetFrameHwnd(), WM_HOSTEVENT, wParam, lParam);
    }
    CBufferParser fields;
    // A record that starts with another word is ignored and the box keeps waiting.
    if (!m_session.TakeRecord(fields) || fields.GetAt(0) != "BBYE") {
        return 0;
    }
    const std::string answer = fields.GetAt(1);
    // "OK" means the basket holds files and gives IDOK, "NOK" gives IDCANCEL; other answers leave
    // the box open.
    if (answer == "OK" || answer == "NOK") {
        const bool files = answer == "OK";
        // The result is also noted in the service manager if there is one; the return value does
        // not depend on it.
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bBagItemInsertion = files ? TRUE : FALSE;
        }
        EndDialog(files ? platform::IDOK : platform::IDCANCEL);
    }
    return 0;
}

LRESULT CBasketWaitDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only host events are handled; other messages return 0.
    return msg == WM_HOSTEVENT ? OnHostEvent(wParam, lParam) : 0;
}

HWND CBasketWaitDlg::GetFrameHwnd() const {
    return m_session.GetMainWnd();
}
