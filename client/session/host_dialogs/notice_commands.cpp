// notice_commands.cpp: the host's message-box, notice, notice-text and end-of-session commands.
#include "client/session/host_service_commands.h"

#include "client/session/host_dialogs/host_dialog_session.h"
#include "client/session/host_dialogs/host_message_dlg.h"
#include "client/session/host_dialogs/host_notice_dlg.h"
#include "client/session/host_dialogs/host_notice_text_dlg.h"
#include "client/session/host_dialogs/logout_picture_dlg.h"
#include "client/session/host_text.h"
#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "libs/panehost/recv_msg_target.h"
#include "libs/panehost/service_wnd.h"
#include "veskutil/bufferparser.h"
#include "veskutil/menuitem.h"

#include <QPointer>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>

namespace {

// The message box's time-out is taken only strictly between these.
constexpr int kNoTimeoutBelow = 0;
constexpr int kNoTimeoutFrom = 99000;
constexpr int kStopIcon = 16;
constexpr int kExclamationIcon = 48;
constexpr int kNavigatorSlot = 11;
// Exit flags of the last service result: the service asks before it ends; it handles Go itself.
constexpr DWORD kExitAsks = 0x1;
constexpr DWORD kExitOwnGo = 0x100;

// The host's notices waiting for the open one; beyond this many the oldest go.
constexpr std::size_t kMaxPendingNotices = 16;

// A notice is kept as copies of its fields, since it may be shown long after the command that
// brought it has returned.
struct HostNotice {
    std::string sound;
    std::string title;
    std::string text;
};
using PendingNotices = std::deque<HostNotice>;

// One queue serves all calls. A command that arrives while a notice is open adds to the same queue
// that the outer call is emptying.
PendingNotices& Pending() {
    static PendingNotices pending;
    return pending;
}

// True while a call of RunHostNoticeCommand is working through the queue. DoModal runs a message
// loop, so further commands can arrive inside that call.
bool gNoticeOpen = false;

// The text is taken by value, so the newlines are changed in a copy and the command's fields stay
// as they came.
std::string Normalized(std::string text) {
    NormalizeNewlines(text);
    return text;
}

// A number at the start of the text, as atoi reads it; 0 when there is none.
int LeadingNumber(const std::string& text) {
    return std::atoi(text.c_str());
}

// The host ended the page the member is on: its service window is told to end when it may.
void EndServiceOfPage(CServiceManager& manager, const std::string& page) {
    // With no current item, or when the member has moved on to another page, nothing is ended.
    const CMenuItem* item = manager.m_pCurrentItem;
    if (!item || item->m_strPage != page) {
        return;
    }
    const bool alive = manager.m_pServiceWnd && manager.m_pServiceWnd->IsWindowAlive();
    const DWORD exitFlags = manager.GetExitFlags();
    // While the frame is disabled, a living web service in the web browser is ended without a
    // question. Any other service must have the asking flag set and then agree through
    // IsServiceExitPossible, which is called only when that flag is set.
    if (!manager.m_bFrameEnabled) {
        if (alive && ((manager.m_bWebService && manager.m_bWebBrowser) ||
                      ((exitFlags & kExitAsks) && manager.IsServiceExitPossible()))) {
            manager.TerminateService();
        }
    } else if (exitFlags & kExitOwnGo) {
        if (alive) {
            manager.TerminateService();
        }
    } else if (manager.m_pNavigator && manager.m_pNavigator->IsWindowAlive()) {
        manager.m_pNavigator->UpdateNavi(const_cast<CMenuItem*>(item), FALSE);
    }
}

} // namespace

void RunHostMessageCommand(CMainFrame& frame, const CBufferParser& fields) {
    const std::string layout = fields.GetAt(1);
    int count = 1;
    int defaultButton = 1;
    // The layout is two digits, the button count and then the default: "32" means three buttons
    // with the second as default. Any other form keeps one button.
    if (layout.size() == 2 && std::isdigit(static_cast<unsigned char>(layout[0])) &&
        std::isdigit(static_cast<unsigned char>(layout[1]))) {
        count = layout[0] - '0';
        defaultButton = layout[1] - '0';
    }
    // The box has eight buttons: a count or default outside them would name a button it lacks.
    count = std::clamp(count, 1, CHostMessageDlg::kMaxButtons);
    // The count has to be clamped first, as it is the upper bound here and std::clamp needs a
    // bound of at least 1. A layout of "25" gives two buttons with the second as default.
    defaultButton = std::clamp(defaultButton, 1, count);
    const int timeout = LeadingNumber(fields.GetAt(2));

    CHostMessageDlg box(&frame, timeout > kNoTimeoutBelow && timeout < kNoTimeoutFrom ? timeout : -1);
    box.m_nCount = count;
    box.m_nDefault = defaultButton;
    for (int k = 0; k < count; ++k) {
        // The captions start at field 3 and the text follows the last of them. With two buttons
        // the captions are fields 3 and 4 and the text is field 5.
        box.m_strCaptions[k] = fields.GetAt(3 + k);
    }
    box.m_strText = Normalized(fields.GetAt(3 + count));

    const int result = box.DoModal();
    const int first = static_cast<int>(CHostMessageDlg::kFirstButton);
    // The reply counts buttons from 1, so the third button's id gives "B|3|". A result that is no
    // button id is answered as button 1, so the host gets a reply however the box ended.
    const int chosen =
        result >= first && result < first + CHostMessageDlg::kMaxButtons ? result - first + 1 : 1;
    SendHostReply("B|" + std::to_string(chosen) + "|");
}

void RunHostNoticeCommand(CMainFrame& frame, const CBufferParser& fields) {
    PendingNotices& pending = Pending();
    pending.push_back({fields.GetAt(1), fields.GetAt(2), Normalized(fields.GetAt(3))});
    // The limit holds for calls made while a notice is open too. When a seventeenth notice is
    // queued, the oldest waiting one is dropped unseen.
    while (pending.size() > kMaxPendingNotices) {
        pending.pop_front();
    }
    // A notice that comes while one is open waits for it rather than opening a box over it.
    if (gNoticeOpen) {
        return;
    }
    gNoticeOpen = true;
    // The frame can be destroyed while DoModal runs its message loop. The QPointer then turns
    // null, and the loop stops before it opens another box on that frame.
    const QPointer<CMainFrame> alive(&frame);
    while (alive && !pending.empty()) {
        // The notice is taken off the queue before its box opens. A command arriving meanwhile may
        // add to the queue or drop its front, so no reference into it may be held across DoModal.
        const HostNotice next = std::move(pending.front());
        pending.pop_front();
        PlayHostSound(next.sound);
        CHostNoticeDlg notice(alive);
        notice.m_strTitle = next.title;
        notice.m_strText = next.text;
        notice.m_nIconKind = kExclamationIcon;
        notice.DoModal();
    }
    // Something is left here only if the frame has gone. Those notices are dropped rather than
    // shown later by another call.
    pending.clear();
    gNoticeOpen = false;
}

void RunNoticeTextCommand(CMainFrame& frame, const CBufferParser& fields) {
    const std::string size = fields.GetAt(1);
    // The size reads "columns,rows", as in "40,10". Without a comma the command is ignored and an
    // open window stays as it was.
    const std::size_t comma = size.find(',');
    if (comma == std::string::npos) {
        return;
    }
    const int columns = LeadingNumber(size.substr(0, comma));
    const int rows = LeadingNumber(size.substr(comma + 1));
    const std::string text = Normalized(fields.GetAt(2));
    if (auto* kept = dynamic_cast<CHostNoticeTextDlg*>(frame.m_pHostWindow)) {
        kept->m_nColumns = columns;
        kept->m_nRows = rows;
        // A size that is zero, negative or not a number leaves the shown text and size alone. A
        // window that is no longer visible is not shown again here either.
        if (columns > 0 && rows > 0 && kept->IsAlive()) {
            kept->Resize();
            kept->SetText(text);
        }
        return;
    }
    auto* window = new CHostNoticeTextDlg;
    frame.m_pHostWindow = window;
    window->m_nColumns = columns;
    window->m_nRows = rows;
    if (columns > 0 && rows > 0) {
        window->Create(&frame, text);
    }
}

void RunLogoutPictureCommand(CMainFrame& frame, const CBufferParser& fields) {
    // Field 2 chooses the form, and the other fields change meaning with it. For 'A', field 3 is
    // the text on the picture; for 'B', field 1 is the sound, field 3 the page that ended and
    // field 4 an optional notice.
    switch (FirstChar(fields.GetAt(2))) {
    case 'A': {
        if (CWinApp* app = AfxGetApp()) {
            const std::string wave = app->GetProfileString("Prompt Voice", "End Wave File");
            if (!wave.empty() && g_pServiceManager) {
                g_pServiceManager->PlayPromptWave(wave, TRUE);
            }
        }
        CLogoutPictureDlg picture(&frame);
        picture.m_strText = Normalized(fields.GetAt(3));
        picture.DoModal();
        return;
    }
    case 'B':
        PlayHostSound(fields.GetAt(1));
        if (fields.GetCount() > 4 && !fields.GetAt(4).empty()) {
            CHostNoticeDlg notice(&frame);
            notice.m_strText = Normalized(fields.GetAt(4));
            notice.m_nIconKind = kStopIcon;
            notice.DoModal();
        }
        // The notice above is modal, so the service is ended only after the member has closed it.
        // The manager is read here, not before the box, because it may have changed while the box
        // was open.
        if (CServiceManager* manager = g_pServiceManager) {
            manager->Unlock(kNavigatorSlot);
            EndServiceOfPage(*manager, fields.GetAt(3));
        }
        return;
    default:
        return;
    }
}
