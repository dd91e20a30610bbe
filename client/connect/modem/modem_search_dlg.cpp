// modem_search_dlg.cpp: the search over COM1 to COM9, one port per step on timer 7997.
#include "client/connect/modem/modem_search_dlg.h"

#include "client/connect/modem/pump_wait.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Steps through the ports from the dialog's own event loop. The first showing queues SearchStep,
// which opens one port, lets ProbeModem test it and hands over to NextPort; that arms a timer
// whose message comes back through WindowProc to SearchStep. The search ends with Accepted both
// when a modem answers and when the ports run out, and m_nPort tells the two apart. Cancel can
// arrive in the middle of a probe, so the steps check isVisible() before they go on.
constexpr int kLastPort = 9;
constexpr UINT kNextPortDelay = 300;
constexpr DWORD kSettleMs = 2000;
constexpr DWORD kReplyMs = 2000;
constexpr DWORD kReplyMax = 4096;
// "모뎀 찾기"
constexpr const char* kCaption = "\xB8\xF0\xB5\xA9 \xC3\xA3\xB1\xE2";
// "모뎀은 %s 포트에 연결되어 있습니다"
constexpr const char* kFoundFormat = "\xB8\xF0\xB5\xA9\xC0\xBA %s \xC6\xF7\xC6\xAE\xBF\xA1 "
                                     "\xBF\xAC\xB0\xE1\xB5\xC7\xBE\xEE \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9";

} // namespace

CModemSearchDlg::CModemSearchDlg(QWidget* parent)
    : QDialog(parent), m_pPortLabel(new QLabel(QStringLiteral("COM1"), this)), m_strPort("COM1") {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    setFixedSize(200, 90);
    m_pPortLabel->setObjectName(QString::number(IDC_PORT));
    m_pPortLabel->setGeometry(16, 12, 60, 16);
    // "모 뎀 찾 는 중..."
    auto* searching =
        new QLabel(platform::FromCp949("\xB8\xF0 \xB5\xA9 \xC3\xA3 \xB4\xC2 \xC1\xDF..."), this);
    searching->setGeometry(80, 12, 110, 16);
    auto* cancel = new QPushButton(platform::FromCp949("\xC3\xEB\xBC\xD2"), this); // "취소"
    cancel->setObjectName("2");
    cancel->setGeometry(60, 50, 80, 26);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CModemSearchDlg::~CModemSearchDlg() {
    // m_hPort is INVALID_HANDLE_VALUE whenever no port is open, so a handle is closed once only.
    if (m_hPort != INVALID_HANDLE_VALUE) {
        CloseHandle(m_hPort);
    }
}

int CModemSearchDlg::DoModal() {
    // Starting over here lets the same dialog object be run again.
    m_nPort = 1;
    m_bStarted = false;
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CModemSearchDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_bStarted) {
        m_bStarted = true;
        // The first step runs once the window is up, so Cancel can already be pressed.
        QTimer::singleShot(0, this, [this] { SearchStep(); });
    }
}

LRESULT CModemSearchDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kSearchTimer) {
        SearchStep();
    }
    return 0;
}

void CModemSearchDlg::SearchStep() {
    // The timer would keep repeating every 300 ms. Killing it first makes it fire once per port;
    // otherwise it would enter SearchStep again from inside ProbeModem's 2000 ms PumpWait.
    if (m_bTimer) {
        KillTimer(kSearchTimer);
        m_bTimer = false;
    }
    if (!isVisible()) {
        return;
    }
    char name[16];
    std::snprintf(name, sizeof name, "COM%d", m_nPort);
    m_strPort = name;
    m_pPortLabel->setText(QString::fromLatin1(name));
    m_hPort = CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (m_hPort != INVALID_HANDLE_VALUE) {
        const bool found = ProbeModem();
        // Closed before the message box and before any return, so the port is free again by the
        // time the caller learns its number.
        CloseHandle(m_hPort);
        m_hPort = INVALID_HANDLE_VALUE;
        if (found) {
            char text[128];
            std::snprintf(text, sizeof text, kFoundFormat, m_strPort.c_str());
            platform::MessageBox(this, text, kCaption, platform::MB_OK);
            done(QDialog::Accepted);
            return;
        }
        // Cancelled during the waits.
        if (!isVisible()) {
            return;
        }
    }
    NextPort();
}

bool CModemSearchDlg::ProbeModem() {
    PumpWait(kSettleMs);
    if (!isVisible()) {
        return false;
    }
    // Reads the current settings first, so that only the four fields below change and the rest of
    // the DCB keeps the port's values.
    GetCommState(m_hPort, &m_dcb);
    m_dcb.BaudRate = CBR_9600;
    m_dcb.ByteSize = 8;
    m_dcb.StopBits = ONESTOPBIT;
    m_dcb.Parity = NOPARITY;
    SetCommState(m_hPort, &m_dcb);
    DWORD written = 0;
    WriteFile(m_hPort, "ATZ\r", 4, &written, nullptr);
    COMMTIMEOUTS timeouts{};
    // With only the total timeout set, the read waits up to 2000 ms for its 4096 bytes and then
    // hands over what has come, so a short "OK" arrives when the time is up.
    timeouts.ReadTotalTimeoutConstant = kReplyMs;
    SetCommTimeouts(m_hPort, &timeouts);
    std::string reply(kReplyMax, '\0');
    DWORD read = 0;
    if (!ReadFile(m_hPort, reply.data(), kReplyMax, &read, nullptr) || read == 0) {
        return false;
    }
    reply.resize(read);
    return reply.find("OK") != std::string::npos;
}

void CModemSearchDlg::NextPort() {
    // The increment happens on the last port too: at 8 it moves to 9 and arms the timer, at 9 it
    // leaves 10, which is kNoModem, and ends the search. m_strPort still says "COM9" then.
    if (m_nPort++ >= kLastPort) {
        done(QDialog::Accepted);
        return;
    }
    m_bTimer = SetTimer(kSearchTimer, kNextPortDelay) != 0;
}

void CModemSearchDlg::OnCancel() {
    if (m_bTimer) {
        KillTimer(kSearchTimer);
        m_bTimer = false;
    }
    done(QDialog::Rejected);
}
