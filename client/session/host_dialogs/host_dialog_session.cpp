// host_dialog_session.cpp: the host dialogs' records, the program's session over the service
// manager, the message-target scope, the fixed face, the host's texts and the centring.
#include "client/session/host_dialogs/host_dialog_session.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/winapp.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QStringList>
#include <QWidget>
#include <cstring>

namespace {

constexpr short kRecordOrAll = 0;
// "굴림체"
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";

// Looks up g_pServiceManager on each call, so the session may be created before the manager
// exists. Without one, requests are dropped and reads find no record.
class ProgramSession : public CHostDialogSession {
public:
    void SendHostCommand(const std::string& text, char letter, LONG option) override {
        if (!g_pServiceManager) {
            return;
        }
        // The extra byte is the terminating zero: "ME|S|" goes in as 6 bytes. The text is put in
        // before SendMsg announces it, so it is there when the message is handled.
        g_pServiceManager->PutSvcData(text.c_str(), static_cast<LONG>(text.size() + 1));
        // Through unsigned char first, so that a letter above 127 is not sign-extended into a huge
        // WPARAM.
        g_pServiceManager->SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(static_cast<unsigned char>(letter)),
                                   option, 0);
    }
    LPARAM GetSvcData(char** data, LONG* length, short option) override {
        if (!g_pServiceManager) {
            *data = nullptr;
            *length = 0;
            return 0;
        }
        return g_pServiceManager->GetSvcData(data, length, option);
    }
    void UpdateSvcData(LONG count) override {
        if (g_pServiceManager) {
            g_pServiceManager->UpdateSvcData(count);
        }
    }
    HWND GetMainWnd() override {
        // The cast gives null both when there is no main window and when it is not a
        // MessageWindow; either way the answer is an empty handle.
        auto* frame = dynamic_cast<MessageWindow*>(HostMainWindow());
        return frame ? frame->GetSafeHwnd() : HWND();
    }
};

} // namespace

LRESULT CHostDialogSession::PassToFrame(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(GetMainWnd(), msg, wParam, lParam);
}

bool CHostDialogSession::PeekRecord(CBufferParser& fields) {
    char* data = nullptr;
    LONG length = 0;
    // Cleared first, so that Consume after a failed peek removes nothing.
    m_nPending = 0;
    if (!GetSvcData(&data, &length, kRecordOrAll) || !data || length <= 0) {
        return false;
    }
    if (data[0] == '\0') {
        // An empty record is removed at once; left in the ring, it would be what the next read
        // finds.
        UpdateSvcData(length);
        return false;
    }
    // The fields end at the record's zero, whatever the ring holds behind it.
    const std::string text(data, strnlen(data, static_cast<std::size_t>(length)));
    fields.DoParsing(text.c_str(), static_cast<int>(text.size() + 1), '|');
    // The full length is kept, not the text's, so that Consume also removes any bytes behind the
    // zero.
    m_nPending = length;
    return true;
}

// Must follow a successful PeekRecord; a second call does nothing, as the pending length is
// cleared.
void CHostDialogSession::Consume() {
    if (m_nPending > 0) {
        UpdateSvcData(m_nPending);
        m_nPending = 0;
    }
}

bool CHostDialogSession::TakeRecord(CBufferParser& fields) {
    if (!PeekRecord(fields)) {
        return false;
    }
    Consume();
    return true;
}

CHostDialogSession& ProgramHostDialogSession() {
    static ProgramSession session;
    return session;
}

// Scopes must end in the reverse order of their start, as nested modal dialogs do, because each
// one puts back the target it found.
CScopedMsgTarget::CScopedMsgTarget(HWND window) {
    CServiceManager* manager = g_pServiceManager;
    m_hPrevious = manager ? manager->m_pMsgTarget : HWND();
    if (manager) {
        manager->m_pMsgTarget = window;
    }
}

CScopedMsgTarget::~CScopedMsgTarget() {
    if (CServiceManager* manager = g_pServiceManager) {
        manager->m_pMsgTarget = m_hPrevious;
    }
}

QFont HostFixedFont(int pointSize) {
    QFont font;
    font.setFamilies(QStringList({platform::FromCp949(kGulimChe), QStringLiteral("NanumGothicCoding")}));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(pointSize);
    return font;
}

QString HostText(const std::string& text) {
    QString shown = platform::FromCp949(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

char FirstChar(const std::string& field) {
    return field.empty() ? '\0' : field[0];
}

QWidget* HostMainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd.data() : nullptr;
}

// Uses the owner's top-level window, frame included. An 800 by 600 window at (100, 100) has its
// centre at (499, 399); a 200 by 100 dialog has its own at (99, 49), so it moves to (400, 350).
void CenterOver(QWidget& dialog, QWidget* owner) {
    if (owner) {
        dialog.move(owner->window()->frameGeometry().center() - dialog.rect().center());
    }
}

void CenterOnMainWindow(QWidget& dialog) {
    CenterOver(dialog, HostMainWindow());
}
