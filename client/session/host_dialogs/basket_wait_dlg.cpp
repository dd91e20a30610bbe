// basket_wait_dlg.cpp: the basket question box: its one line of text, the question and the answer.
#include "client/session/host_dialogs/basket_wait_dlg.h"

#include "client/session/host_dialogs/host_exchange.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"
#include "veskutil/dialogunits.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>

namespace {

// "장바구니를 조회중입니다..." (looking at the basket...)
constexpr char kLooking[] = "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF\xB8\xA6 \xC1\xB6\xC8\xB8\xC1\xDF\xC0\xD4"
                            "\xB4\xCF\xB4\xD9...";
constexpr char kQuestion[] = "BBYE|";
constexpr short kRecordOrAll = 0;

} // namespace

CBasketWaitDlg::CBasketWaitDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    setObjectName(QString::number(IDD));
    setFont(HostDialogFont());
    const DialogUnits du(font());
    auto* text = new QLabel(platform::FromCp949(kLooking), this);
    text->setAlignment(Qt::AlignCenter);
    // The stand-in face may be wider than the template's: the box grows to show the whole line.
    const int width = std::max(du.X(127), text->sizeHint().width() + du.X(8));
    text->setGeometry(0, du.Y(7), width, du.Y(9));
    setFixedSize(width, du.Y(23));
}

CBasketWaitDlg::~CBasketWaitDlg() {
    EndWait();
}

int CBasketWaitDlg::DoModal() {
    const CScopedMsgTarget target(GetSafeHwnd());
    const int result = exec();
    EndWait();
    return result == QDialog::Rejected ? platform::IDCANCEL : result;
}

BOOL CBasketWaitDlg::OnInitDialog() {
    CenterOnMainWindow(*this);
    char* data = nullptr;
    LONG length = 0;
    CServiceManager* manager = g_pServiceManager;
    if (manager && manager->GetSvcData(&data, &length, kRecordOrAll) && length > 0) {
        PostMessage(WM_HOSTEVENT, 'K', 0);
        return TRUE;
    }
    BeginWait();
    SendHostRecord(kQuestion, 'U');
    return TRUE;
}

LRESULT CBasketWaitDlg::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    EndWait();
    if (wParam != 'K') {
        return ::SendMessage(GetFrameHwnd(), WM_HOSTEVENT, wParam, lParam);
    }
    CBufferParser fields;
    if (!TakeHostRecord(fields) || fields.GetAt(0) != "BBYE") {
        return 0;
    }
    const std::string answer = fields.GetAt(1);
    if (answer == "OK" || answer == "NOK") {
        const bool files = answer == "OK";
        if (CServiceManager* manager = g_pServiceManager) {
            manager->m_bBagItemInsertion = files ? TRUE : FALSE;
        }
        done(files ? platform::IDOK : platform::IDCANCEL);
    }
    return 0;
}

LRESULT CBasketWaitDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    return msg == WM_HOSTEVENT ? OnHostEvent(wParam, lParam) : 0;
}

void CBasketWaitDlg::reject() {
    done(platform::IDCANCEL);
}

HWND CBasketWaitDlg::GetFrameHwnd() const {
    return HostMainHwnd();
}

void CBasketWaitDlg::showEvent(QShowEvent* event) {
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// The member is kept from the rest of the program while the question is out; modality already
// keeps the mouse from the other windows, so only the pointer changes.
void CBasketWaitDlg::BeginWait() {
    if (!m_bWaiting) {
        m_bWaiting = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
}

void CBasketWaitDlg::EndWait() {
    if (m_bWaiting) {
        m_bWaiting = false;
        QApplication::restoreOverrideCursor();
    }
}
