// host_service_commands.cpp: the common entry of the host's service commands, their table, the
// prompt sound ('D') and the password prompt ('E').
#include "client/session/host_service_commands.h"

#include "client/session/host_password_dlg.h"
#include "client/session/host_text.h"
#include "client/session/service_manager.h"
#include "client/session/session_messages.h"
#include "client/session/svc_record.h"
#include "client/shell/mainfrm.h"
#include "client/shell/winapp.h"
#include "libs/panehost/service_wnd.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"

namespace {

// Slot of the modal lock held while the host answers a reply.
constexpr int kManagerSlot = 9;
// "확인" (OK)
constexpr char kOk[] = "\xC8\xAE\xC0\xCE";

void RunPromptSound(const CBufferParser& record) {
    PlayHostSound(record.GetAt(1));
}

// Field 1 is the sound, field 2 the title and field 3 the label, so the caller must have seen at
// least four fields.
void RunPasswordPrompt(CMainFrame& frame, const CBufferParser& record) {
    PlayHostSound(record.GetAt(1));
    CHostPasswordDlg dialog(&frame);
    dialog.m_strTitle = record.GetAt(2);
    dialog.m_strLabel = record.GetAt(3);
    // Bare line feeds become CR LF here, and the dialog turns each CR LF into one line feed for
    // its label, so both kinds of host line end break the label once.
    NormalizeNewlines(dialog.m_strLabel);
    dialog.m_strOkText = kOk;
    const bool ok = dialog.DoModal() == platform::IDOK;
    // Both answers keep the same shape of three bars: an entry "abc" goes back as "E|PWD|abc|", a
    // cancel as "E|CAN||". An empty entry confirmed with OK is still a PWD answer.
    SendHostReply(ok ? "E|PWD|" + dialog.m_strPassword + "|" : std::string("E|CAN||"));
    // Stays held after this function returns; OnHostServiceCommand releases the slot when the
    // host's next command arrives.
    g_pServiceManager->Lock(kManagerSlot);
    // The navigator stops the go path that led to the prompt.
    if (CNavigatorProxy* navigator = ok ? nullptr : frame.GetNavigatorProxy()) {
        navigator->HaltGoProcess();
    }
}

} // namespace

void SendHostReply(const std::string& reply) {
    CServiceManager* manager = g_pServiceManager;
    // The record goes into the ring before the message announces it, so the receiver finds it
    // there. The extra byte is the closing zero: "E|CAN||" has 7 characters and is put as 8.
    manager->PutSvcData(reply.c_str(), static_cast<LONG>(reply.size() + 1));
    manager->SendMsg(1, WM_HOSTCOMMAND, 'K', 0, 0);
}

void PlayHostSound(const std::string& name) {
    if (name.empty()) {
        return;
    }
    // Read from the profile on each call, so a changed folder counts from the next sound on.
    const std::string folder = AfxGetApp()->GetProfileString("Path", "VoiceDir");
    if (folder.empty() || !platform::IsPlainFileName(name)) {
        return;
    }
    g_pServiceManager->PlayPromptWave(folder + "/" + name, TRUE);
}

void OnHostServiceCommand(CMainFrame& frame) {
    CServiceManager* manager = g_pServiceManager;
    if (manager->IsBusy()) {
        // Comes before the record is read, so the lock left by an earlier password prompt is
        // released even when the new record is empty or cannot be split.
        manager->Unlock(kManagerSlot);
    }
    const SvcRecord record = ReadSvcRecord(*manager, 0);
    if (record.read != SvcRead::Fields) {
        return;
    }
    const CBufferParser& fields = record.fields;
    const int count = fields.GetCount();
    // The count checks keep a short record from reaching a handler that reads further fields; 'E',
    // for one, reads up to field 3 and needs 4. 'B' and 'G' are handed on with any count. An
    // unknown letter is dropped after its record has been read.
    switch (fields.GetChar(0)) {
    case 'A':
        if (count >= 4) {
            RunLogoutPictureCommand(frame, fields);
        }
        break;
    case 'B':
        RunHostMessageCommand(frame, fields);
        break;
    case 'C':
        if (count >= 4) {
            RunHostNoticeCommand(frame, fields);
        }
        break;
    case 'D':
        if (count >= 3) {
            RunPromptSound(fields);
        }
        break;
    case 'E':
        if (count >= 4) {
            RunPasswordPrompt(frame, fields);
        }
        break;
    case 'F':
        if (count >= 3) {
            RunNoticeTextCommand(frame, fields);
        }
        break;
    case 'G':
        RunHostPromptCommand(frame, fields);
        break;
    default:
        break;
    }
}
