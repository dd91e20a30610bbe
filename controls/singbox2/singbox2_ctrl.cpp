// singbox2_ctrl.cpp: the start after CmdLineMsg, the keep-alive and the end of the karaoke service.
#include "controls/singbox2/singbox2_ctrl.h"

#include "controls/singbox2/singbox2_interface.h"
#include "controls/singbox2/song_path_guard.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

namespace singbox2 {

using namespace Singbox2Events;

namespace {

// Carries one song request from the host to its result. CmdLineMsg stores the path and posts a
// message; OnHaveFtp then asks the host for its settings, checks the path, runs the dialog modally
// and fires the result. Timer messages from the dialog come back through WindowProc and leave as
// keep-alive events.
constexpr std::size_t kMaxPath = 259;
constexpr char kKeepAlive[] = "BANG_ACK|";

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

const platform::DispatchMap<CSingbox2Ctrl> kDispatch{
    platform::DispMethod<&CSingbox2Ctrl::CmdLineMsg>(dispidSingbox2CmdLineMsg),
    platform::DispMethod<&CSingbox2Ctrl::AboutBox>(dispidSingbox2AboutBox),
};

} // namespace

UINT HaveFtpMessage() {
    static const UINT message = RegisterWindowMessage("WM_HAVE_FTP");
    return message;
}

CSingbox2Ctrl::CSingbox2Ctrl() = default;

CSingbox2Ctrl::~CSingbox2Ctrl() {
    EndDialog();
}

HRESULT CSingbox2Ctrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CSingbox2Ctrl::WindowProc(UINT msg, WPARAM, LPARAM) {
    if (msg == WM_CREATE) {
        setGeometry(0, 30, 0, 0);
        return 0;
    }
    if (msg == WM_DESTROY) {
        EndDialog();
        return 0;
    }
    if (msg == HaveFtpMessage()) {
        OnHaveFtp();
        return 0;
    }
    if (msg == SingboxTimerMessage()) {
        // sizeof counts the terminating zero, so the length sent is 10 for 9 characters.
        EventPutSvcData::Fire(*this, Address(kKeepAlive), static_cast<LONG>(sizeof kKeepAlive));
        return 0;
    }
    return 0;
}

// The dialog goes before the control's members, which it uses.
void CSingbox2Ctrl::EndDialog() {
    // Deleting the dialog clears the QPointer, so further calls, as from WM_DESTROY and then the
    // destructor, do nothing.
    if (m_pDialog) {
        delete m_pDialog.data();
    }
}

// Copies at most 259 bytes, so the host's buffer is needed just for this call; null becomes an
// empty path. Posting lets the call return before the modal dialog starts.
void CSingbox2Ctrl::CmdLineMsg(LPARAM path) {
    const char* text = reinterpret_cast<const char*>(path);
    m_strSongPath = text ? std::string(text, strnlen(text, kMaxPath)) : std::string();
    PostMessage(HaveFtpMessage());
}

void CSingbox2Ctrl::AboutBox() {
    platform::MessageBox(this, "Singbox2 Control, Version 1.0", "About Singbox2 Control");
}

std::string CSingbox2Ctrl::Profile(const char* section, const char* key) {
    std::string value;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(""), Address(&value));
    return value;
}

void CSingbox2Ctrl::OnHaveFtp() {
    // A second request while a song is running is ignored.
    if (m_pDialog) {
        return;
    }
    // The control may be destroyed while the modal loop runs; after it, no member is touched
    // unless self still stands.
    QPointer<CSingbox2Ctrl> self(this);
    m_strImagePath = Profile("SingBox Image", "ImagePath");
    EventGetFixedPalette::Fire(*this, Address(&m_pPalette));
    const std::string downDir = Profile("Path", "DownDir");
    m_session =
        SingSession{GetSafeHwnd(), m_strSongPath, m_strImagePath, Profile("Path", "ExeDir"), kResultCancel};
    if (!IsInsideDownloadFolder(m_strSongPath, downDir)) {
        platform::MessageBox(this, platform::Utf8ToCp949("노래방 음악화일 열기를 실패했습니다"),
                             platform::Utf8ToCp949("Veskaro 노래방"),
                             platform::MB_OK | platform::MB_ICONERROR);
        m_strResult = kResultCancel;
    } else {
        m_pDialog = new CSingDlg(this, m_session);
        const int ended = m_pDialog->DoModal();
        if (!self) {
            return;
        }
        m_strResult =
            ended == platform::IDCANCEL || m_session.result.empty() ? kResultCancel : m_session.result;
        EndDialog();
    }
    EventServiceExit::Fire(*this, Address(m_strResult.c_str()));
}

} // namespace singbox2
