// host_exchange.cpp: the host dialogs' font, placement and traffic with the host through the
// service manager.
#include "client/session/host_dialogs/host_exchange.h"

#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/shell/winapp.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

namespace {

// "굴림" and "굴림체"
constexpr char kGulim[] = "\xB1\xBC\xB8\xB2";
constexpr char kGulimChe[] = "\xB1\xBC\xB8\xB2\xC3\xBC";

constexpr short kRecordOrAll = 0;

} // namespace

QFont HostDialogFont() {
    QFont font;
    font.setFamilies(QStringList({platform::FromCp949(kGulim), QStringLiteral("NanumGothic")}));
    font.setPointSize(9);
    return font;
}

QFont HostFixedFont(int pointSize) {
    QFont font;
    font.setFamilies(QStringList({platform::FromCp949(kGulimChe), QStringLiteral("NanumGothicCoding")}));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(pointSize);
    return font;
}

QWidget* HostMainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd.data() : nullptr;
}

// Gives an empty handle when there is no main window or it is not a MessageWindow.
HWND HostMainHwnd() {
    auto* frame = dynamic_cast<MessageWindow*>(HostMainWindow());
    return frame ? frame->GetSafeHwnd() : HWND();
}

// Subtracts the dialog's own centre from the frame's, because move sets the top-left corner. The
// dialog therefore needs its final size before this call.
void CenterOnMainWindow(QWidget& dialog) {
    if (QWidget* main = HostMainWindow()) {
        dialog.move(main->frameGeometry().center() - dialog.rect().center());
    }
}

// Without a service manager the record is dropped and the caller is not told.
void SendHostRecord(const std::string& record, char letter) {
    CServiceManager* manager = g_pServiceManager;
    if (!manager) {
        return;
    }
    // Stored before it is announced, so that the record is in the ring when the message is
    // handled; size() + 1 counts the terminating zero.
    manager->PutSvcData(record.c_str(), static_cast<LONG>(record.size() + 1));
    manager->SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(letter), 0, 0);
}

// Unlike a peek, this removes the record whatever its fields turn out to be, so a caller cannot
// leave it for another reader.
bool TakeHostRecord(CBufferParser& fields) {
    CServiceManager* manager = g_pServiceManager;
    char* data = nullptr;
    LONG length = 0;
    if (!manager || !manager->GetSvcData(&data, &length, kRecordOrAll) || !data || length <= 0) {
        return false;
    }
    // Noted, and the fields split, before UpdateSvcData gives the record's space back; data is not
    // read after that.
    const bool empty = data[0] == '\0';
    if (!empty) {
        fields.DoParsing(data, static_cast<int>(length), '|');
    }
    manager->UpdateSvcData(length);
    return !empty;
}

char FirstChar(const std::string& field) {
    return field.empty() ? '\0' : field[0];
}

// Remembers the target it replaces, so nested scopes unwind correctly when they end in reverse
// order.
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

// An empty title leaves the caption alone, but an empty text does clear the view.
void ShowHostTexts(QWidget& dialog, QPlainTextEdit& view, const std::string& title, const std::string& text) {
    if (!title.empty()) {
        dialog.setWindowTitle(platform::FromCp949(title));
    }
    QString shown = platform::FromCp949(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view.setPlainText(shown);
}
