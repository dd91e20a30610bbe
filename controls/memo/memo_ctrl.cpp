// memo_ctrl.cpp: the memo control's automation methods, notice routing, the three channel
// handlers, the send operation, showing and hiding, the guest rule, speech and the transfer lock.
#include "controls/memo/memo_ctrl.h"

#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/exposure_dlg.h"
#include "controls/memo/memo_about.h"
#include "controls/memo/memo_app.h"
#include "controls/memo/memo_dialogs.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/memo_modal.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "controls/memo/transfer_notice.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/prompt_voice.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

using namespace MemoEvents;

namespace {

// The events carry pointers as integers. What is pointed to must live until Fire returns;
// RefreshUserId and HostProfile pass the address of a local string and read it right afterwards.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

std::string Cp949(const std::u16string& text) {
    return platform::ToCp949(QString::fromStdU16String(text));
}

// Ties each automation id to its method. Invoke goes through this table alone, so a method added
// to the interface needs a row here to be callable.
const platform::DispatchMap<CMemoCtrl> kDispatch{
    platform::DispMethod<&CMemoCtrl::RecvMsg>(MemoMethod::RecvMsg),
    platform::DispMethod<&CMemoCtrl::NotifyTTS>(MemoMethod::NotifyTTS),
    platform::DispMethod<&CMemoCtrl::IsCopyable>(MemoMethod::IsCopyable),
    platform::DispMethod<&CMemoCtrl::Copy>(MemoMethod::Copy),
    platform::DispMethod<&CMemoCtrl::IsPasteable>(MemoMethod::IsPasteable),
    platform::DispMethod<&CMemoCtrl::Paste>(MemoMethod::Paste),
    platform::DispMethod<&CMemoCtrl::SetUserID>(MemoMethod::SetUserID),
    platform::DispMethod<&CMemoCtrl::IsMemoVisible>(MemoMethod::IsMemoVisible),
    platform::DispMethod<&CMemoCtrl::IsBuddyVisible>(MemoMethod::IsBuddyVisible),
    platform::DispMethod<&CMemoCtrl::IsTalkVisible>(MemoMethod::IsTalkVisible),
    platform::DispMethod<&CMemoCtrl::ShowMemo>(MemoMethod::ShowMemo),
    platform::DispMethod<&CMemoCtrl::ShowBuddy>(MemoMethod::ShowBuddy),
    platform::DispMethod<&CMemoCtrl::ShowTalk>(MemoMethod::ShowTalk),
    platform::DispMethod<&CMemoCtrl::MemoEnable>(MemoMethod::MemoEnable),
    platform::DispMethod<&CMemoCtrl::BuddyEnable>(MemoMethod::BuddyEnable),
    platform::DispMethod<&CMemoCtrl::ShowOption>(MemoMethod::ShowOption),
    platform::DispMethod<&CMemoCtrl::IsOptionVisible>(MemoMethod::IsOptionVisible),
    platform::DispMethod<&CMemoCtrl::DuringTransferFile>(MemoMethod::DuringTransferFile),
    platform::DispMethod<&CMemoCtrl::AboutBox>(DISPID_ABOUTBOX),
};

std::string Format(const char* format, const std::string& value) {
    std::vector<char> text(std::strlen(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

} // namespace

// Creating the module object here registers the three channel messages before the control handles
// its first one.
CMemoCtrl::CMemoCtrl() {
    TheMemoApp();
}

CMessengerDlg* CMemoCtrl::Messenger() const {
    return m_pMessenger;
}

void CMemoCtrl::SetExposureDlg(CBuddyExposureDlg* dialog) {
    m_pExposureDlg = dialog;
}

// Covers a control that goes away without WM_DESTROY; after a handled WM_DESTROY the flag in
// OnDestroy makes this call do nothing.
CMemoCtrl::~CMemoCtrl() {
    OnDestroy();
}

HRESULT CMemoCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CMemoCtrl::WindowProc(UINT msg, WPARAM, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    default:
        break;
    }
    // The channel messages get their numbers at run time from RegisterWindowMessage, so they can't
    // be case labels in the switch above.
    const CMemoApp& app = TheMemoApp();
    if (msg == app.WM_INFOMEMO) {
        OnInfoMemo(lParam);
    } else if (msg == app.WM_INFOBUDDY) {
        OnInfoBuddy();
    } else if (msg == app.WM_INFOTALK) {
        OnInfoTalk();
    }
    return 0;
}

LRESULT CMemoCtrl::OnCreate() {
    m_pMessenger = new CMessengerDlg(*this);
    return 0;
}

void CMemoCtrl::OnDestroy() {
    if (m_bDestroyed) {
        return;
    }
    // Set before anything is torn down, so a second call arriving while the modals end returns at
    // once.
    m_bDestroyed = true;
    // Notes and dialogs still open end first: nothing may answer for a control that is gone.
    EndAllMemoModals();
    // The wait box is the module's: it must not outlive the module's code.
    DestroyWaitBox();
    if (m_pMessenger) {
        // The messenger is told while it is still a whole object, before its deletion.
        m_pMessenger->OnControlDestroy();
        delete m_pMessenger.data();
    }
}

// _DMemo.

LONG CMemoCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long option) {
    // Only the low 16 bits of option count, read as a signed number: 0x10001 gives 1 and 0xFFFF
    // gives -1.
    const auto sendOption = static_cast<short>(option & 0xFFFF);
    if (msg == static_cast<LONG>(WM_HOSTEVENT)) {
        const CMemoApp& app = TheMemoApp();
        UINT target = 0;
        switch (wParam) {
        case 'l':
            target = app.WM_INFOMEMO;
            // The hidden state is noted on arrival, because a posted message is handled later,
            // when the window may already be visible. ProcessMemoRecord uses the flag to decide on
            // the sound.
            if ((sendOption == 0 || sendOption == 1) && !m_bVisible) {
                m_bMemoArrivedHidden = true;
            }
            break;
        case '_':
            target = app.WM_INFOBUDDY;
            break;
        case '?':
            target = app.WM_INFOTALK;
            break;
        default:
            EventSendMsg::Fire(*this, 2, msg, wParam, lParam, sendOption);
            return 1;
        }
        // Option 0 queues the message and returns before it is handled; option 1 handles it before
        // returning. With other values nothing is delivered, though the call still returns 1.
        if (sendOption == 0) {
            PostMessage(target, 0, lParam);
        } else if (sendOption == 1) {
            SendMessage(target, 0, lParam);
        }
        return 1;
    }
    if (msg == static_cast<LONG>(WM_MEMOCOMMAND)) {
        if (wParam == MEMOCMD_SHOW) {
            ShowMessenger(true);
        } else if (wParam == MEMOCMD_HIDE) {
            ShowMessenger(false);
        } else if (wParam == MEMOCMD_SETUSER) {
            // Here lParam is the address of a CP949 text; null counts as an empty ID. The
            // recipient is filled in before the window is shown.
            const char* text = reinterpret_cast<const char*>(lParam);
            SetUserID(platform::FromCp949(text ? text : "").toStdU16String());
            if (!m_bVisible) {
                ShowMessenger(true);
            }
        }
        return 1;
    }
    EventSendMsg::Fire(*this, 2, msg, wParam, lParam, sendOption);
    return 1;
}

// Brings speech in line with the host's profile. Just the first character of the value matters:
// '0' or an empty value means off, so the default "0M" is off. Speech is started or freed only
// when the state differs, which makes repeated calls harmless.
void CMemoCtrl::NotifyTTS() {
    if (!m_pMessenger) {
        return;
    }
    const std::string use = HostProfile("TTS", "UseTTS", "0M");
    const bool on = !use.empty() && use.front() != '0';
    if (on && !m_pMessenger->Tts()) {
        m_pMessenger->StartSpeech();
    } else if (!on && m_pMessenger->Tts()) {
        m_pMessenger->FreeSpeech();
    }
}

// Acts on the recipient field or the memo text, whichever has the focus; with the focus elsewhere
// nothing is copied.
void CMemoCtrl::Copy() {
    QWidget* focus = QApplication::focusWidget();
    if (!m_pMessenger || !focus) {
        return;
    }
    if (focus == &m_pMessenger->RecipientField()) {
        m_pMessenger->RecipientField().copy();
    } else if (focus == &m_pMessenger->MemoText()) {
        m_pMessenger->MemoText().copy();
    }
}

void CMemoCtrl::Paste() {
    QWidget* focus = QApplication::focusWidget();
    if (!m_pMessenger || !focus) {
        return;
    }
    if (focus == &m_pMessenger->RecipientField()) {
        // The recipient field gets a Ctrl+V key press instead of a direct paste(), so the text
        // enters through the field's own key handling.
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(focus, &paste);
    } else if (focus == &m_pMessenger->MemoText()) {
        m_pMessenger->MemoText().paste();
    }
}

// Fills in the recipient of a memo, not the member's own ID, which RefreshUserId sets through
// SetUserId. The ID-list layout is left first.
void CMemoCtrl::SetUserID(const std::u16string& id) {
    if (!m_pMessenger) {
        return;
    }
    if (m_pMessenger->IsIdListLayout()) {
        m_pMessenger->ToggleLayout();
    }
    m_pMessenger->SetRecipient(Cp949(id));
}

// The three visibility queries exclude one another: memo needs neither ID list nor talk, buddy the
// ID list without a talk, talk the talk without the ID list. During a talk with the ID list open
// all three answer false.
bool CMemoCtrl::IsMemoVisible() {
    return m_pMessenger && m_bVisible && !m_pMessenger->IsIdListLayout() && !m_pMessenger->IsTalking();
}

bool CMemoCtrl::IsBuddyVisible() {
    return m_pMessenger && m_bVisible && m_pMessenger->IsIdListLayout() && !m_pMessenger->IsTalking();
}

bool CMemoCtrl::IsTalkVisible() {
    return m_pMessenger && m_bVisible && !m_pMessenger->IsIdListLayout() && m_pMessenger->IsTalking();
}

// Without a messenger the answer is false, so callers that go on to use the messenger must still
// check it themselves.
bool CMemoCtrl::IsGuest() const {
    return m_pMessenger && platform::EqualsNoCase(m_pMessenger->UserId(), "guest");
}

// The event receives the address of the current ID and may overwrite it. If nobody answers, the
// old ID is set again unchanged.
void CMemoCtrl::RefreshUserId() {
    std::string id = m_pMessenger ? m_pMessenger->UserId() : std::string();
    EventGetCurUserID::Fire(*this, Address(&id));
    if (m_pMessenger) {
        m_pMessenger->SetUserId(id);
    }
}

void CMemoCtrl::SwitchToMemoLayout() {
    if (m_pMessenger && m_pMessenger->IsIdListLayout()) {
        m_pMessenger->ToggleLayout();
    }
}

// Shows or hides the window as it stands, without refreshing the user ID or changing the layout. A
// running transfer blocks showing but not hiding. One enabled half, memo or buddy, is enough here,
// while ShowMemo and ShowBuddy each ask for their own.
void CMemoCtrl::ShowMessenger(bool show) {
    if (!m_pMessenger || IsGuest() || (show && m_bTransfer) || (!m_bMemoEnabled && !m_bBuddyEnabled) ||
        show == m_bVisible) {
        return;
    }
    m_pMessenger->setVisible(show);
    m_bVisible = show;
}

// m_bVisible covers the window in every layout, so a request to show memos while the ID list is on
// screen returns here and leaves the layout alone.
void CMemoCtrl::ShowMemo(bool show) {
    if (!m_pMessenger || IsGuest() || (show && m_bTransfer) || !m_bMemoEnabled || show == m_bVisible) {
        return;
    }
    if (show) {
        // The ID and the layout are settled before show(), so the window doesn't appear with the
        // old ones.
        RefreshUserId();
        SwitchToMemoLayout();
        m_pMessenger->show();
    } else {
        m_pMessenger->StopSpeech();
        m_pMessenger->hide();
    }
    m_bVisible = show;
}

void CMemoCtrl::ShowBuddy(bool show) {
    if (!m_pMessenger || IsGuest() || (show && m_bTransfer) || !m_bBuddyEnabled || show == m_bVisible) {
        return;
    }
    if (show) {
        RefreshUserId();
        if (!m_pMessenger->IsIdListLayout()) {
            m_pMessenger->ToggleLayout();
        }
        m_pMessenger->show();
    } else {
        m_pMessenger->StopSpeech();
        m_pMessenger->hide();
    }
    m_bVisible = show;
}

// Opens a talk with the given ID, or asks for one in a dialog if the ID is empty and the window
// was hidden. Nothing happens while a talk is already running.
void CMemoCtrl::ShowTalk(bool show, const std::u16string& wideId) {
    if (!m_pMessenger || IsGuest() || (show && m_bTransfer) || !m_bMemoEnabled || m_pMessenger->IsTalking()) {
        return;
    }
    const std::string id = memo::WithoutRecordBreakers(Cp949(wideId));
    // When the window is already up there is nothing to show: an ID opens the talk at once and an
    // empty one is ignored.
    if (show == m_bVisible) {
        if (!id.empty()) {
            m_pMessenger->OpenTalk(id, true);
        }
        return;
    }
    if (!show) {
        m_pMessenger->StopSpeech();
        m_pMessenger->hide();
        m_bVisible = false;
        return;
    }
    RefreshUserId();
    SwitchToMemoLayout();
    m_pMessenger->show();
    m_bVisible = true;
    if (!id.empty()) {
        m_pMessenger->OpenTalk(id, true);
        return;
    }
    // The control or the messenger can be destroyed while the ID dialog runs. Both are checked
    // again before a member is touched, and the typed ID is copied out before the dialog is
    // deleted.
    const QPointer<CMemoCtrl> alive(this);
    QPointer<CTalkIdDlg> dialog = new CTalkIdDlg(m_pMessenger);
    const int result = RunMemoModal(*dialog);
    const std::string typed = dialog ? dialog->TypedId() : std::string();
    delete dialog.data();
    if (!alive || !m_pMessenger) {
        return;
    }
    if (result == platform::IDOK && !typed.empty()) {
        // Marks a window that was brought up just for this talk. If an error record follows,
        // ProcessMemoRecord hides it again; an accepted talk clears the mark in OnTalkRecord.
        m_bOpenedForTalk = true;
        m_pMessenger->OpenTalk(typed, true);
    } else {
        // Cancelled or left empty: the window shown a moment ago for this request is hidden again.
        m_pMessenger->hide();
        m_bVisible = false;
    }
}

// Disabling hides a visible window but leaves m_bVisible set, so a later call with true brings it
// back. A window that was hidden stays hidden either way.
void CMemoCtrl::MemoEnable(bool enable) {
    if (!m_pMessenger || IsGuest()) {
        return;
    }
    m_bMemoEnabled = enable;
    if (m_bVisible) {
        m_pMessenger->setVisible(enable);
    }
}

void CMemoCtrl::BuddyEnable(bool enable) {
    if (!m_pMessenger || IsGuest()) {
        return;
    }
    m_bBuddyEnabled = enable;
    if (m_bVisible) {
        m_pMessenger->setVisible(enable);
    }
}

void CMemoCtrl::ShowOption() {
    if (!m_pMessenger || IsGuest() || m_bTransfer) {
        return;
    }
    // The options run modally and the control may be destroyed meanwhile; the flag is a member, so
    // it is reset only if the control still exists.
    const QPointer<CMemoCtrl> alive(this);
    m_bOptionVisible = true;
    m_pMessenger->RunOptions();
    if (alive) {
        m_bOptionVisible = false;
    }
}

// Locks the messenger for the length of a file transfer. While m_bTransfer is set, arriving memos,
// buddy states and talk requests are also or instead gathered in the transfer notice, which is
// hidden when the transfer ends.
void CMemoCtrl::DuringTransferFile(bool transfer) {
    if (!m_pMessenger || IsGuest()) {
        return;
    }
    m_bTransfer = transfer;
    m_pMessenger->setEnabled(!transfer);
    if (!transfer) {
        m_pMessenger->TransferNotice().hide();
    }
}

std::vector<CLSID> CMemoCtrl::GetPropertyPages() const {
    return {CLSID_MemoPropPage};
}

std::string CMemoCtrl::GetPropertyCaption() const {
    return kMemoName;
}

void CMemoCtrl::AboutBox() {
    QPointer<CMemoAboutDlg> dialog = new CMemoAboutDlg(this);
    RunMemoModal(*dialog);
    delete dialog.data();
}

// Requests.

void CMemoCtrl::SendHostText(const char* text, int kind) {
    if (text == nullptr) {
        return;
    }
    char letter = 0;
    // Buddy and talk requests share one letter; the text itself tells them apart. An unknown kind
    // returns before either event is fired.
    switch (kind) {
    case SEND_MEMO:
        letter = 'l';
        break;
    case SEND_BUDDY:
    case SEND_TALK:
        letter = 'U';
        break;
    default:
        return;
    }
    // The text is handed over first, so it is in place when the command goes out. The length
    // includes the terminator: "BUDDY|P|X|" has 10 characters and is announced as 11.
    EventPutSvcData::Fire(*this, Address(text), static_cast<LONG>(std::strlen(text) + 1));
    EventSendMsg::Fire(*this, 1, static_cast<LONG>(WM_HOSTCOMMAND), static_cast<WPARAM>(letter), 0, 0);
}

void CMemoCtrl::EnableMainFrame(bool enable) {
    EventEnableMainFrame::Fire(*this, enable ? 1 : 0);
}

std::string CMemoCtrl::HostProfile(const char* section, const char* key, const char* defaultValue) {
    // The result starts as the default, so it is returned unchanged if the event gets no answer.
    // defaultValue must not be null, since a string is built from it.
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

// The channels.

template <typename Get, typename Update> bool CMemoCtrl::Pull(std::string* bytes) {
    // The Get event writes the data's address and length through these two locals. If they remain
    // null or not positive, Pull returns false, leaves bytes untouched and fires no release.
    char* data = nullptr;
    LONG length = 0;
    Get::Fire(*this, Address(&data), Address(&length), 0);
    if (data == nullptr || length <= 0) {
        return false;
    }
    // The pointer is good only until the release.
    bytes->assign(data, static_cast<std::size_t>(length));
    // Reports the pulled length back, which releases the data; the copy above has to come first.
    Update::Fire(*this, length);
    return true;
}

// Gathers a memo record that may arrive in pieces. 'E' adds a piece and waits; 'H' adds the last
// one and processes the whole. The pieces E, E, H thus make one record. Any other low byte of
// lParam pulls nothing and processes what has been gathered so far.
void CMemoCtrl::OnInfoMemo(LPARAM lParam) {
    if (IsGuest()) {
        return;
    }
    const char subCode = static_cast<char>(lParam & 0xFF);
    if (subCode == 'E' || subCode == 'H') {
        std::string bytes;
        if (Pull<EventGetMemoData, EventUpdateMemoData>(&bytes)) {
            m_recv.Append(bytes);
        }
        if (subCode == 'E') {
            return;
        }
    }
    if (!m_recv.Empty()) {
        ProcessMemoRecord();
    }
}

void CMemoCtrl::ProcessMemoRecord() {
    const std::string record = m_recv.Take();
    const memo::MemoRecordKind kind = memo::ClassifyMemoRecord(record);
    const QPointer<CMemoCtrl> alive(this);
    // Worked out before ShowMessenger below changes m_bVisible; evaluated later, it would miss a
    // window that was hidden until now.
    const bool arrivedHidden = m_bMemoArrivedHidden || !m_bVisible;
    m_bMemoArrivedHidden = false;
    if (kind == memo::MemoRecordKind::Memo && arrivedHidden) {
        PlayPromptVoice("Memo Wave File", 1);
    }
    // Every kind of record brings the window up, not just a memo, unless a transfer is running.
    // ShowMessenger applies its own conditions on top.
    if (!m_bTransfer && !m_bVisible) {
        ShowMessenger(true);
    }
    CMessengerDlg* messenger = m_pMessenger;
    if (!messenger) {
        return;
    }
    const std::string body(memo::RecordBody(record));
    switch (kind) {
    case memo::MemoRecordKind::Put:
        RunKeepDialog(*messenger, body);
        break;
    case memo::MemoRecordKind::GroupList:
        messenger->Tree().OnGroupListReply(body);
        break;
    case memo::MemoRecordKind::GroupInsert:
        messenger->Tree().OnGroupInsertReply(body);
        break;
    case memo::MemoRecordKind::Error:
        ShowNote(messenger, std::string(memo::UpToBar(body)), 0);
        // The control may be gone once the note closes, so alive is tested before any member is
        // read.
        if (alive && m_bOpenedForTalk) {
            m_bOpenedForTalk = false;
            if (m_pMessenger) {
                m_pMessenger->hide();
            }
            m_bVisible = false;
        }
        break;
    case memo::MemoRecordKind::Memo: {
        // The memo text is cut from the whole record, while the other kinds work on the body.
        const std::string text(memo::UpToBar(record));
        // During a transfer the memo is listed in the notice and still entered in the messenger
        // below, so it is there once the transfer ends.
        if (m_bTransfer) {
            messenger->TransferNotice().AddMemo(text);
        }
        SwitchToMemoLayout();
        messenger->OnMemoText(text);
        break;
    }
    }
}

void CMemoCtrl::OnInfoBuddy() {
    std::string record;
    // The guest test stands first, so for a guest the data is not even pulled.
    if (IsGuest() || !Pull<EventGetBuddyData, EventUpdateBuddyData>(&record)) {
        return;
    }
    // Keeps what precedes the first NUL; without one, find returns npos and the whole record is
    // kept. OnInfoTalk does the same.
    OnBuddyRecord(record.substr(0, record.find('\0')));
}

// A record is a letter, a separator and a body starting at index 2: "L|x" gives the body "x". "P|"
// gives an empty body, which the exposure dialog takes as acceptance.
void CMemoCtrl::OnBuddyRecord(const std::string& record) {
    CMessengerDlg* messenger = m_pMessenger;
    if (!messenger || record.empty()) {
        return;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // CP949 bytes above 0x7F can be.
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(record.front())));
    const std::string body = record.size() > 2 ? record.substr(2) : std::string();
    switch (letter) {
    case 'L':
    case 'I':
    case 'F':
        if (!m_bVisible) {
            ShowMessenger(true);
        }
        if (letter == 'L') {
            messenger->Tree().OnBuddyListReply(body);
        } else if (letter == 'I') {
            messenger->Tree().OnBuddyInsertReply(body);
        } else {
            messenger->Tree().OnMemberInfoReply(body);
        }
        break;
    case 'P':
        // The first 'P' record is read as the current setting and stored in the messenger. Each
        // later one is taken as the answer to a change and goes to the exposure dialog, if one is
        // registered.
        if (!m_bExposureKnown) {
            m_bExposureKnown = true;
            const memo::Exposure exposure = memo::ParseExposureRecord(record);
            // A negative mode leaves the messenger's setting as it was.
            if (exposure.mode >= 0) {
                messenger->SetExposure(exposure.mode,
                                       exposure.mode == 2 ? exposure.list : messenger->AllowList(),
                                       exposure.mode == 4 ? exposure.list : messenger->DenyList());
            }
        } else {
            if (!m_bVisible) {
                ShowMessenger(true);
            }
            if (m_pExposureDlg) {
                m_pExposureDlg->OnAnswer(body);
            }
        }
        break;
    case 'A': {
        const std::string state = platform::AsciiUpper(memo::UpToBar(body));
        if (state == "O") {
            if (!m_bVisible) {
                ShowMessenger(true);
            }
            messenger->SetAutoActivation(true);
            messenger->Tree().SetAutoActivation(true);
        } else if (state == "X") {
            messenger->SetAutoActivation(false);
        }
        break;
    }
    case 'E':
        if (const auto buddy = memo::ParseBuddyState(record)) {
            // During a transfer the change goes to the notice and straight to the tree; otherwise
            // the messenger handles it. A record that can't be parsed is ignored.
            if (m_bTransfer) {
                messenger->TransferNotice().AddBuddyState(buddy->koreanId, buddy->englishId, buddy->online);
                messenger->Tree().SetBuddyOnline(buddy->koreanId, buddy->englishId, buddy->online);
            } else {
                messenger->OnBuddyState(buddy->koreanId, buddy->englishId, buddy->online);
            }
        }
        break;
    default:
        break;
    }
}

void CMemoCtrl::OnInfoTalk() {
    std::string record;
    if (IsGuest() || !Pull<EventGetTalkData, EventUpdateTalkData>(&record)) {
        return;
    }
    OnTalkRecord(record.substr(0, record.find('\0')));
}

// Carries a talk through its stages by the kind of record. As with memos, the window is brought up
// first unless a transfer is running.
void CMemoCtrl::OnTalkRecord(const std::string& record) {
    if (!m_bTransfer && !m_bVisible) {
        ShowMessenger(true);
    }
    CMessengerDlg* messenger = m_pMessenger;
    if (!messenger) {
        return;
    }
    const memo::TalkRecord talk = memo::ParseTalkRecord(record);
    switch (talk.kind) {
    case memo::TalkRecordKind::Accepted:
        // The talk has come about, so a later error record must no longer hide the window.
        m_bOpenedForTalk = false;
        messenger->OnTalkAccepted();
        break;
    case memo::TalkRecordKind::Refused:
        // The request is over without a talk: the wait box goes and the main frame accepts input
        // again.
        HideWaitBox();
        EnableMainFrame(true);
        break;
    case memo::TalkRecordKind::Quit:
        messenger->OnTalkEnded();
        break;
    case memo::TalkRecordKind::Request:
        // During a transfer the request is just listed in the notice and no talk is opened.
        if (m_bTransfer) {
            messenger->TransferNotice().AddTalkRequest(talk.text);
        } else {
            SwitchToMemoLayout();
            // False marks a talk asked for by the other side; ShowTalk passes true for one the
            // member starts.
            messenger->OpenTalk(talk.text, false);
        }
        break;
    case memo::TalkRecordKind::PartnerLeft:
        SwitchToMemoLayout();
        // The quit is sent back to the host before the line naming the partner is added to the
        // memo text.
        SendHostText(memo::kTalkQuit, SEND_TALK);
        messenger->OnMemoText(Format(memotext::kPartnerLeftLine, messenger->TalkPartner()));
        break;
    case memo::TalkRecordKind::Line:
        SwitchToMemoLayout();
        messenger->OnMemoText(talk.text);
        break;
    case memo::TalkRecordKind::Nothing:
        break;
    }
}
