// ppp_connect_dlg.cpp: dialling the switch's entry and following its states.
#include "libs/dialswap/ppp_connect_dlg.h"

#include "libs/dialswap/ras_api.h"
#include "libs/dialswap/switch_dialogs.h"
#include "libs/dialswap/switch_texts.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <atomic>
#include <cstdio>
#include <string.h>

namespace {

constexpr DWORD kIgnoredPending = PENDING;
constexpr DWORD kIgnoredUserDisconnection = ERROR_USER_DISCONNECTION;
// Set in 8192 (0x2000), the connected state, but not in 4096 to 4099 (0x1000 to 0x1003), so the
// states in which the dial waits for input do not end the dialog.
constexpr DWORD kStateBitDone = 0x2000;

// The dialog that receives the dial's states (0: none); the dial's thread reads it.
std::atomic<std::uint64_t> g_dialogWindow{0};

// Runs on the dial's thread, so it touches no widget: it posts the state and error, and WindowProc
// handles them on the dialog's thread. With no window registered the notice is dropped.
void OnDialNotice(HRASCONN, UINT, RASCONNSTATE state, DWORD error, DWORD) {
    const HWND window = HWND::FromId(g_dialogWindow.load());
    if (window) {
        PostMessage(window, WM_RASDIALSTATE, state, static_cast<LPARAM>(error));
    }
}

} // namespace

CPppConnectDlg::CPppConnectDlg(const std::string& entryName, const std::string& userName,
                               const std::string& password, QWidget* parent)
    : QDialog(parent), m_entryName(entryName), m_userName(userName), m_password(password) {
    setObjectName(QString::number(kTemplateId));
    setWindowTitle(platform::FromCp949(dialswap::kConnectCaption));
    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QString::number(kIconId));
    m_pIcon->setFixedSize(32, 32);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QString::number(kStatusId));
    m_pStatus->setMinimumWidth(260);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    auto* row = new QHBoxLayout;
    row->addWidget(m_pIcon);
    row->addWidget(m_pStatus, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
}

// Overwrites the password before its memory is released. It does not hang up, so an established
// connection outlives the dialog.
CPppConnectDlg::~CPppConnectDlg() {
    ::explicit_bzero(m_password.data(), m_password.size());
    std::uint64_t mine = GetSafeHwnd().Id();
    // Clears the global only while it still names this dialog, so a dialog registered since then
    // keeps receiving its notices.
    g_dialogWindow.compare_exchange_strong(mine, 0);
}

int CPppConnectDlg::DoModal() {
    // Must be set before StartDial, because the first notice can arrive before the dial call
    // returns.
    g_dialogWindow = GetSafeHwnd().Id();
    StartDial();
    return exec();
}

void CPppConnectDlg::StartDial() {
    const dialswap::RasApi& ras = dialswap::Ras();
    RASDIALPARAMSA params{};
    params.dwSize = sizeof params;
    std::snprintf(params.szEntryName, sizeof params.szEntryName, "%s", m_entryName.c_str());
    // A number given here takes the place of the one in the entry, so "O0" is dialled whichever
    // entry is used.
    std::snprintf(params.szPhoneNumber, sizeof params.szPhoneNumber, "%s", "O0");
    // "*" makes RAS take the callback number stored in the phone book; the same holds for the
    // domain below.
    std::snprintf(params.szCallbackNumber, sizeof params.szCallbackNumber, "%s", "*");
    std::snprintf(params.szUserName, sizeof params.szUserName, "%s", m_userName.c_str());
    std::snprintf(params.szPassword, sizeof params.szPassword, "%s", m_password.c_str());
    std::snprintf(params.szDomain, sizeof params.szDomain, "%s", "*");
    // Notifier type 1 selects the five-argument callback that OnDialNotice implements. With a
    // callback RAS returns at once, and the dial goes on in the background.
    const DWORD rc = ras.dial == nullptr ? static_cast<DWORD>(ERROR_PORT_NOT_AVAILABLE)
                                         : ras.dial(nullptr, nullptr, &params, 1,
                                                    reinterpret_cast<LPVOID>(&OnDialNotice), &m_hConnection);
    ::explicit_bzero(params.szPassword, sizeof params.szPassword);
    if (rc != ERROR_SUCCESS) {
        m_hConnection = 0;
        platform::MessageBox(this, dialswap::RasErrorText(rc, "Undefined RAS Dial Error (%ld)."),
                             "Ras Connector");
        return;
    }
    CenterOn(*this, parentWidget());
    setWindowIcon(LoadPppIcon(108));
    SetTimer(kAnimationTimer, kAnimationMs);
}

std::string CPppConnectDlg::StatusText() const {
    return platform::ToCp949(m_pStatus->text());
}

LRESULT CPppConnectDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RASDIALSTATE) {
        OnDialState(static_cast<DWORD>(wParam), static_cast<DWORD>(lParam));
    } else if (msg == WM_TIMER && wParam == kAnimationTimer) {
        // m_frame runs 0, 1, 2, 3 and back to 0, so icons 104 to 107 repeat.
        m_pIcon->setPixmap(LoadPppIcon(104 + m_frame));
        m_frame = (m_frame + 1) % 4;
    }
    return 0;
}

void CPppConnectDlg::OnDialState(DWORD state, DWORD error) {
    if (error != 0) {
        // These two codes neither change the status text nor close the dialog.
        if (error == kIgnoredPending || error == kIgnoredUserDisconnection) {
            return;
        }
        m_pStatus->setText(platform::FromCp949(dialswap::RasErrorText(error, dialswap::kUndefinedRasError)));
        // The line is released before done ends the modal loop, so the caller gets a failure code
        // with no connection left open by this dialog.
        HangUp();
        done(error == ERROR_NO_ANSWER ? kNoAnswer : kFailed);
        return;
    }
    m_pStatus->setText(platform::FromCp949(DialStateText(state)));
    // No HangUp here: the connection has to stay up after the dialog closes.
    if (state & kStateBitDone) {
        done(kConnected);
    }
}

// Clearing the handle makes a second call do nothing, so the error path and OnCancel can both use
// it.
void CPppConnectDlg::HangUp() {
    if (m_hConnection != 0 && dialswap::Ras().hangUp != nullptr) {
        dialswap::Ras().hangUp(m_hConnection);
    }
    m_hConnection = 0;
}

void CPppConnectDlg::OnCancel() {
    HangUp();
    done(kFailed);
}

// The window is cleared before QDialog::done, so notices arriving from then on are dropped in
// OnDialNotice.
void CPppConnectDlg::done(int result) {
    KillTimer(kAnimationTimer);
    g_dialogWindow = 0;
    QDialog::done(result);
}
