// chat_ctrl.cpp: the chat control's automation methods, letter mapping, requests, creation,
// closing and destruction, the start-up lock, prompt voices and speech.
#include "controls/chat/chat_ctrl.h"

#include "controls/chat/chat_toolbar.h"

#include "controls/chat/list_windows.h"
#include "controls/chat/phrase_bar.h"

#include "controls/chat/chat_app.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/find_room_menu.h"
#include "controls/chat/input_line.h"
#include "controls/chat/lobby_views.h"
#include "controls/chat/output_view.h"
#include "controls/chat/picture_strip.h"
#include "controls/chat/room_data.h"
#include "controls/chat/room_views.h"
#include "controls/chat/slash_command.h"
#include "platform/registry/registry_values.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"
#include "veskutil/menuitem.h"
#include "veskutil/prompt_voice.h"

#include <QPainter>
#include <QPointer>
#include <cstring>

using namespace ChatEvents;

namespace {

// OnCreate's lobby set-up sends this status with kLockTake, ReleaseStartLock sends it with
// kLockRelease; both name the slot kLockSlot, so the two events pair up.
constexpr LONG kStatusLock = 6;
constexpr LONG kLockTake = 1;
constexpr LONG kLockRelease = 2;
// The start-up timer, timer 0 of the design: the platform numbers window timers from 1.
constexpr UINT_PTR kStartTimer = 1;
constexpr char kToolbarKey[] = "Software\\Orvane\\LumoWin\\Toolbar Size";
constexpr std::size_t kSharedTextSize = 199;

// Events carry pointers as integers. Many of them point at locals of the caller, so they hold only
// for the duration of the Fire call.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// Invoke goes through this table alone: a new automation method needs an entry here as well as its
// ChatMethod id.
const platform::DispatchMap<CChatCtrl> kDispatch{
    platform::DispProperty<&CChatCtrl::GetMenuItem, &CChatCtrl::SetMenuItem>(ChatMethod::pMenuItem),
    platform::DispMethod<&CChatCtrl::RecvMsg>(ChatMethod::RecvMsg),
    platform::DispMethod<&CChatCtrl::CmdLineMsg>(ChatMethod::CmdLineMsg),
    platform::DispMethod<&CChatCtrl::NotifyTTS>(ChatMethod::NotifyTTS),
    platform::DispMethod<&CChatCtrl::IsCopyable>(ChatMethod::IsCopyable),
    platform::DispMethod<&CChatCtrl::Copy>(ChatMethod::Copy),
    platform::DispMethod<&CChatCtrl::IsPasteable>(ChatMethod::IsPasteable),
    platform::DispMethod<&CChatCtrl::Paste>(ChatMethod::Paste),
    platform::DispMethod<&CChatCtrl::IsExitPossible>(ChatMethod::IsExitPossible),
    platform::DispMethod<&CChatCtrl::ProcessPendingExit>(ChatMethod::ProcessPendingExit),
    platform::DispMethod<&CChatCtrl::Terminate>(ChatMethod::Terminate),
};

} // namespace

// Members are built in declaration order, so m_profile must stay declared before m_session, and
// m_session before m_packets, which takes a reference to it.
CChatCtrl::CChatCtrl()
    : m_profile(TheChatApp().Profile()), m_session(m_profile),
      m_pListWindows(std::make_unique<CChatListWindows>(*this)) {
    // Without tracking, Qt reports mouse moves only while a button is held, and the cursor could
    // not change on merely passing over a splitter.
    setMouseTracking(true);
}

// The panes go before the members they read (the speech object among them).
CChatCtrl::~CChatCtrl() {
    // After OnDestroy the pane pointers are already null, so this second pass deletes nothing; it
    // matters when the control is deleted without a close.
    DestroyLobbyWindows();
    DestroyRoomPanes();
}

HRESULT CChatCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

// Handles window messages first, then the control's own messages that RecvMsg sends or posts.
// Messages it does not know are ignored with result 0.
LRESULT CChatCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 0;
    case WM_SVCREFRESH:
        update();
        return 0;
    default:
        break;
    }
    // These message numbers are members of the application object, known only at run time, so they
    // cannot be case labels.
    const CChatApp& app = TheChatApp();
    if (msg == app.WM_INFOEXECSRT) {
        m_packets.OnInfoExecSrt();
    } else if (msg == app.WM_INFOCONF) {
        m_packets.OnInfoConf(lParam);
    } else if (msg == app.WM_INFOCONTENT) {
        m_packets.OnInfoContent(lParam);
    } else if (msg == app.WM_INFOLIST) {
        m_packets.OnInfoList(lParam);
    } else if (msg == app.WM_INFODIALOG) {
        m_packets.OnInfoDialog(lParam);
    } else if (msg == app.WM_INFOTEXT) {
        m_packets.OnInfoText(lParam);
    } else if (msg == app.WM_INFOFILE) {
        m_packets.OnInfoFile(lParam);
    } else if (msg == app.WM_INFOJPG) {
        m_packets.OnInfoJpg(lParam);
    } else if (msg == app.WM_INFOEXIT) {
        m_packets.OnInfoExit();
    }
    return 0;
}

// _DChat.

LPARAM CChatCtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

// Keeps the pointer without owning it and writes the control's address into the item, which ties
// the two together. Null just clears the link. OnDestroy hands the same pointer back with
// EventServiceExit.
void CChatCtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (m_pMenuItem) {
        m_pMenuItem->m_nItemData = Address(this);
    }
}

// Translates a host event letter into one of the control's own messages, which WindowProc passes
// to m_packets. Other messages and unmapped letters leave again through EventSendMsg. The result
// is 0 on every path.
LONG CChatCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long option) {
    // Only the 16 low bits of the send option count.
    const auto sendOption = static_cast<short>(option & 0xFFFF);
    if (msg != static_cast<LONG>(WM_HOSTEVENT)) {
        EventSendMsg::Fire(*this, 2, msg, wParam, lParam, sendOption);
        return 0;
    }
    const CChatApp& app = TheChatApp();
    // 0 means that no message was chosen, and the event is then passed on with its original
    // letter.
    UINT target = 0;
    switch (wParam) {
    case '5':
        target = app.WM_INFOEXIT;
        break;
    case '6':
        target = app.WM_INFOEXECSRT;
        break;
    case 'A':
        target = app.WM_INFOCONF;
        break;
    case 'K':
        target = app.WM_INFOCONTENT;
        break;
    case 'L':
        target = app.WM_INFOLIST;
        break;
    case 'M':
        target = app.WM_INFOFILE;
        break;
    case 'O':
        target = app.WM_INFOTEXT;
        break;
    case 'Q':
        // Once ProcessPendingExit has been called, dialogs are no longer opened here; the event
        // takes the pass-on path below.
        target = m_bPendingExit ? 0 : app.WM_INFODIALOG;
        break;
    case 'g':
        target = app.WM_INFOJPG;
        break;
    default:
        break;
    }
    if (target == 0) {
        EventSendMsg::Fire(*this, 2, static_cast<LONG>(WM_HOSTEVENT), wParam, lParam, sendOption);
        return 0;
    }
    // Stored before the message goes, so that SendOption() already answers for it in the handler.
    // A non-zero option handles the data before RecvMsg returns; with 0 the message is queued, and
    // whatever lParam refers to must last until then. An option of 0x10000 counts as 0, because
    // its low 16 bits are empty.
    m_nSendOption = sendOption;
    if (m_nSendOption != 0) {
        SendMessage(target, 0, lParam);
    } else {
        PostMessage(target, 0, lParam);
    }
    return 0;
}

// Reads the chat kind and sub-kind from the command text, then loads the quick phrases. Null or
// empty text leaves both kinds as they were, but the phrases are still loaded.
void CChatCtrl::CmdLineMsg(LPARAM text) {
    const char* code = reinterpret_cast<const char*>(text);
    const std::string upper = platform::AsciiUpper(code ? code : "");
    if (!upper.empty()) {
        const auto has = [&upper](const char* part) { return upper.find(part) != std::string::npos; };
        // The order of the tests decides, not the position in the text: "31" gives 1, and text
        // without any of these digits gives 0.
        m_nChatKind = has("0") ? 0 : has("1") ? 1 : has("2") ? 2 : has("3") ? 3 : 0;
        if (m_nChatKind == 2) {
            m_nSubKind = 0;
            // Looks for A to J in alphabetical order: "2C" gives sub-kind 3, "2DB" gives 2 because
            // B is tried before D, and "2" alone gives 0.
            for (int i = 0; i < 10; ++i) {
                if (upper.find(static_cast<char>('A' + i)) != std::string::npos) {
                    m_nSubKind = i + 1;
                    break;
                }
            }
        }
    }
    // Defaults are written before loading, so a first start fills m_arrPhrases too.
    if (!m_session.HasPhrases()) {
        m_session.WriteDefaultPhrases();
    }
    m_session.LoadPhrases(m_arrPhrases);
    if (!m_bInRoom) {
        LayoutLobby();
    }
}

// Brings the speech object into line with the setting. If loading failed earlier, m_pTts is still
// null and the next call tries again.
void CChatCtrl::NotifyTTS() {
    const bool wanted = m_session.IsTtsEnabled();
    if (wanted && !m_pTts) {
        CreateSpeech();
    } else if (!wanted && m_pTts) {
        FreeSpeech();
    }
}

bool CChatCtrl::IsCopyable() {
    return m_bInRoom && !m_bBusy;
}

void CChatCtrl::Copy() {
    if (m_bInRoom && m_pOutputView && m_pOutputView->hasFocus()) {
        m_pOutputView->Copy();
    }
}

bool CChatCtrl::IsPasteable() {
    return IsCopyable();
}

void CChatCtrl::Paste() {
    if (m_bInRoom && m_pInputLine && m_pInputLine->hasFocus()) {
        m_pInputLine->Paste();
    }
}

// Only the lobby may be ended directly; in a room, Terminate does nothing.
bool CChatCtrl::IsExitPossible() {
    return !m_bInRoom;
}

// Closes nothing by itself: the flag makes RecvMsg divert the 'Q' events.
void CChatCtrl::ProcessPendingExit() {
    m_bPendingExit = true;
}

void CChatCtrl::Terminate() {
    if (IsExitPossible()) {
        // Posted rather than called, so the automation call returns before the control is torn
        // down.
        PostMessage(WM_CLOSE);
    }
}

// Requests.

void CChatCtrl::SendToHost(int requestKind, const char* text) {
    if (text == nullptr) {
        return;
    }
    char letter = 0;
    LPARAM option = 0;
    // Turns the request kind into the host's letter; kinds not listed send nothing. Kinds 6 and 9
    // mark the control busy before any event fires, so a reaction inside Fire already sees it.
    switch (requestKind) {
    case 1:
        letter = 'U';
        break;
    case 2:
        letter = 'V';
        break;
    case 6:
        letter = 'R';
        m_bBusy = true;
        break;
    case 8:
        letter = 'K';
        option = 1;
        break;
    case 9:
        letter = 'J';
        option = 1;
        m_bBusy = true;
        break;
    case 12:
        // Kinds 12 and 13 are plain messages: they carry no data and return before the text is put
        // out. A null text stops them all the same.
        EventSendMsg::Fire(*this, 6, static_cast<LONG>(WM_MEMOCOMMAND), 0x8000, 0, 0);
        return;
    case 13:
        EventSendMsg::Fire(*this, 2, static_cast<LONG>(WM_ONETOONETALK), 0, 0, 0);
        return;
    default:
        return;
    }
    // The data goes out before the command that refers to it. The length includes the closing
    // zero, so "/q" counts as 3.
    EventPutSvcData::Fire(*this, Address(text), static_cast<LONG>(std::strlen(text) + 1));
    EventSendMsg::Fire(*this, 1, static_cast<LONG>(WM_HOSTCOMMAND), static_cast<WPARAM>(letter), option, 0);
}

void CChatCtrl::SendInputText() {
    // A copy, because running a command can rewrite the shared buffer while the line is still
    // being read.
    const std::string line = m_strShared;
    if (!line.empty() && line.front() == '/') {
        CChatSlashCommand(*this).Execute(line);
        return;
    }
    std::string text = line;
    // Header and footer are joined without a separator: header "[", line "hi" and footer "]" send
    // "[hi]". Slash commands returned above and get neither.
    if (m_bHeaderOn) {
        text = m_strHeader + text;
    }
    if (m_bFooterOn) {
        text += m_strFooter;
    }
    SendToHost(2, text.c_str());
    // The user's own line is shown at once, without waiting for the host, with the header and
    // footer that were sent.
    if (m_pOutputView) {
        m_pOutputView->AppendLine(m_strOwnNickname, text + "\n");
    }
}

void CChatCtrl::DrainHostData() {
    char* data = nullptr;
    LONG length = 0;
    // The host fills both locals through their addresses. The data itself is not read; its length
    // is reported back so that the host can drop that much.
    EventGetSvcData::Fire(*this, Address(&data), Address(&length), 1);
    EventUpdateSvcData::Fire(*this, length);
}

CChatFindRoomMenu& CChatCtrl::FindRoomMenu() {
    if (!m_pFindRoomMenu) {
        m_pFindRoomMenu = std::make_unique<CChatFindRoomMenu>(*this, ChatId::FindRoomMenu);
    }
    return *m_pFindRoomMenu;
}

// Posting lets the caller finish its own handler before the command runs, which matters when the
// command closes the caller's window.
void CChatCtrl::PostCommand(UINT command) {
    PostMessage(WM_COMMAND, command, 0);
}

void CChatCtrl::FireDoMemo(const std::string& id) {
    EventDoMemo::Fire(*this, platform::FromCp949(id).toStdU16String());
}

std::string CChatCtrl::HostProfile(const char* section, const char* key, const char* defaultValue) {
    // Preset with the default, so a host that does not answer leaves it in place. defaultValue
    // must not be null, since a std::string is built from it.
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

void CChatCtrl::SetSharedText(std::string_view text) {
    m_strShared = platform::TruncateDbcs(text, kSharedTextSize);
}

void CChatCtrl::KeepRequestedName(std::string_view name) {
    SetSharedText(name);
    // Copied from the buffer and not from name, so both hold the same shortened text.
    m_strRequestedName = m_strShared;
}

void CChatCtrl::SetHeader(const std::string& text, bool on) {
    m_strHeader = text;
    m_bHeaderOn = on;
}

void CChatCtrl::SetFooter(const std::string& text, bool on) {
    m_strFooter = text;
    m_bFooterOn = on;
}

void CChatCtrl::ShowShortNotice(const std::string& text) {
    m_dialogs.ShowShortNotice(text);
}

int CChatCtrl::HorizontalDpi() const {
    return logicalDpiX();
}

// Creation and the end.

LRESULT CChatCtrl::OnCreate() {
    SetChatResourceFallback(HostProfile("Path", "ExeDir", ""));
    m_rectLobbySplitter = QRect();
    m_rectRoomSplitter = QRect();
    if (!m_bInRoom) {
        CreateLobbyWindows();
    }
    // A missing value reads as 0, the large toolbar. Read before the toolbar is made, so
    // IsSmallToolbar() is right from its creation on.
    m_bSmallToolbar = platform::ReadRegistryDword(HKEY_CURRENT_USER, kToolbarKey, "IsSmall", 0) != 0;
    if (!m_pToolBar) {
        m_pToolBar = new CChatToolBar(*this);
        m_pToolBar->show();
        SetToolbarWindow(m_pToolBar->GetSafeHwnd());
    }
    m_session.Create(this, CChatSession::kControlId);
    if (!m_session.HasChatId()) {
        m_session.InitChatInfo();
    }
    m_nRoomListSetting = m_session.ReadChatInfoInt("CONFIGDEST", 0);
    m_session.SetRangeSize(m_session.ReadChatInfo("RANGE", "30"));
    // Must follow SetRangeSize, because the last number starts out equal to the size: 30 by
    // default.
    m_session.SetRangeLast(m_session.RangeSize());
    m_session.LoadChatInfo(m_strChatId, m_strPictureLetter);
    m_packets.SetPhotoFolder(m_session.GetUpDir());
    if (m_session.IsTtsEnabled() && !m_pTts) {
        CreateSpeech();
    }
    return 0;
}

void CChatCtrl::OnClose() {
    // In a room, closing only asks the host to leave: "/q" goes out as a kind 2 request and the
    // window stays. The ID and type are written only when closing from the lobby.
    if (m_bInRoom) {
        m_bBusy = true;
        SendToHost(2, "/q");
        return;
    }
    m_session.WriteChatInfo("ID", m_strChatId);
    m_session.WriteChatInfo("TYPE", m_strPictureLetter);
    // The control's window goes: its site sees the control gone. The host may already have
    // destroyed the control while it ended the service.
    const QPointer<CChatCtrl> alive(this);
    OnDestroy();
    if (alive) {
        hide();
        // deleteLater waits for the event loop, so the message handler still running on this
        // object can return first.
        deleteLater();
    }
}

// Unlike OnClose, this neither asks to leave a room nor writes the ID and type back.
void CChatCtrl::DestroyControlWindow() {
    const QPointer<CChatCtrl> alive(this);
    OnDestroy();
    if (alive) {
        hide();
        deleteLater();
    }
}

// Shared end of WM_CLOSE, WM_DESTROY and DestroyControlWindow. The flag is set before any work, so
// a call that comes back in through an event returns at once.
void CChatCtrl::OnDestroy() {
    if (m_bDestroyed) {
        return;
    }
    m_bDestroyed = true;
    m_dialogs.CloseAll();
    // The close commands run while the panes and the speech object still exist, since their
    // handlers may use them.
    for (const UINT close : {33332u, 33334u, 33336u, 33338u, 33340u, 33342u, 33344u, 33346u, 33348u}) {
        OnChatCommand(close);
    }
    for (std::size_t i = 0; i < m_arrWindows.size(); ++i) {
        CloseCommandWindow(static_cast<ChatWindow>(i));
    }
    DestroyLobbyWindows();
    DestroyRoomPanes();
    m_pFindRoomMenu.reset();
    m_rectLobbySplitter = QRect();
    m_rectRoomSplitter = QRect();
    unsetCursor();
    m_strShared.clear();
    // A lock still held when the service ends would leave the frame disabled for good.
    if (m_bStartLockHeld) {
        ReleaseStartLock();
    }
    if (m_pTts) {
        if (m_pTts->IsWindow()) {
            m_pTts->FreeTTS();
        }
        m_pTts.reset();
    }
    m_bLayoutOff = true;
    // Must stay last: the host may delete the control during this event, so no member may be
    // touched afterwards.
    EventServiceExit::Fire(*this, Address(m_pMenuItem));
}

void CChatCtrl::OnTimer(UINT_PTR id) {
    if (id == kStartTimer) {
        ReleaseStartLock();
    }
}

// Also called through GiveBackStartLock before the time is up, hence the timer is stopped first.
// The flag is cleared before the event, so an OnDestroy reached from inside it does not release
// again.
void CChatCtrl::ReleaseStartLock() {
    KillTimer(kStartTimer);
    m_bStartLockHeld = false;
    EventServiceStatus::Fire(*this, kStatusLock, kLockRelease, kLockSlot);
}

void CChatCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word holds the command and the high word may hold a notification code. The control's
    // own commands are tried first, and only the toolbar's range is forwarded.
    const UINT command = static_cast<UINT>(wParam & 0xFFFF);
    if (OnChatCommand(command)) {
        return;
    }
    if (command >= ChatCommand::FirstToolButton && command <= ChatCommand::LastToolButton) {
        ::PostMessage(m_hToolbar, WM_COMMAND, wParam, lParam);
    }
}

// A non-zero result from LoadTTS counts as failure and the object is dropped, so m_pTts is
// non-null only with speech loaded.
void CChatCtrl::CreateSpeech() {
    m_pTts = std::make_unique<CTts>(this, 0, 0, 0);
    if (m_pTts->LoadTTS() != 0) {
        m_pTts.reset();
    }
}

// m_pTts must not be null here; NotifyTTS checks it first. Speech is stopped before the engine is
// freed.
void CChatCtrl::FreeSpeech() {
    m_pTts->TextToSpeechStop();
    if (m_pTts->IsWindow()) {
        m_pTts->FreeTTS();
    }
    m_pTts.reset();
}

// Screens.

void CChatCtrl::CreateLobbyWindows() {
    // Each pane is made only when missing, so a repeated call just shows the existing ones.
    if (!m_pLobbyTitle) {
        m_pLobbyTitle = new CChatLobbyTitle(*this, ChatId::LobbyTitle);
    }
    if (!m_pWaitUserView) {
        m_pWaitUserView = new CChatWaitUserView(*this, ChatId::WaitUserView);
    }
    if (!m_pRoomListView) {
        m_pRoomListView = new CChatRoomListView(*this, ChatId::RoomListView);
    }
    if (!m_pRoomUserView) {
        m_pRoomUserView = new CChatRoomUserView(*this, ChatId::RoomUserView);
    }
    for (QWidget* pane :
         std::initializer_list<QWidget*>{m_pLobbyTitle, m_pWaitUserView, m_pRoomListView, m_pRoomUserView}) {
        pane->show();
    }
    // Coming back from a room does not take the lock again. The flag drops before the events fire,
    // so a nested call cannot take it twice.
    if (m_bFirstActivation) {
        m_bFirstActivation = false;
        DrainHostData();
        EventServiceStatus::Fire(*this, kStatusLock, kLockTake, kLockSlot);
        m_bStartLockHeld = true;
        SetTimer(kStartTimer, kStartLockMs);
    }
}

namespace {

// Takes the pointer by reference to null it, which makes repeated calls harmless. The pane's class
// must be complete here for its destructor to run, so its header has to be included above.
template <typename T> void DestroyPane(T*& pane) {
    delete pane;
    pane = nullptr;
}

} // namespace

void CChatCtrl::DestroyLobbyWindows() {
    DestroyPane(m_pLobbyTitle);
    DestroyPane(m_pWaitUserView);
    DestroyPane(m_pRoomListView);
    DestroyPane(m_pRoomUserView);
}

// The chat kind and audience flag must be set before this call, as they decide which panes are
// built.
void CChatCtrl::CreateRoomWindows() {
    PlayPromptVoice("Enter Wave File", 1);
    if (!m_pRoomTitle) {
        m_pRoomTitle = new CChatRoomTitle(*this, ChatId::RoomTitle);
    }
    // Shown unless the setting says otherwise, but never to the audience of a kind 3 chat. Set
    // before UpdatePaneButton is called below.
    m_bParticipantsPane = m_session.ReadChatInfo("PIC_STATE", "1") == "1" && !IsAudience();
    if (!m_pOutputView) {
        m_pOutputView = new CChatOutputView(*this, ChatId::OutputView);
    }
    // Kind 2 gets the member list and the other kinds the picture strip.
    if (m_nChatKind == 2 && !m_pMemberList) {
        m_pMemberList = new CChatMemberList(*this, ChatId::MemberList);
    }
    if (m_nChatKind != 2 && !m_pPictureStrip) {
        m_pPictureStrip = new CChatPictureStrip(*this, ChatId::PictureStrip);
    }
    if (!m_pInputLine) {
        m_pInputLine = new CChatInputLine(*this, ChatId::InputLine);
    }
    if (!m_pPhraseBar) {
        m_pPhraseBar = new CChatPhraseBar(*this);
    }
    m_pPhraseBar->UpdatePaneButton();
    // The kind is fixed when the room data is made, so DestroyRoomPanes has to drop it before a
    // room of another kind.
    if (!m_pRoomData) {
        m_pRoomData = std::make_unique<CChatRoomData>(m_session, m_nChatKind);
    }
    for (QWidget* pane : std::initializer_list<QWidget*>{m_pRoomTitle, m_pOutputView, m_pMemberList,
                                                         m_pInputLine, m_pPhraseBar}) {
        // The member list is null for kinds other than 2.
        if (pane) {
            pane->show();
        }
    }
    m_pInputLine->setFocus();
    if (m_pToolBar) {
        m_pToolBar->SetReportRecording(false);
    }
}

void CChatCtrl::DestroyRoomPanes() {
    // Goes first, so RoomData() already answers null while the panes are being deleted.
    m_pRoomData.reset();
    DestroyPane(m_pRoomTitle);
    DestroyPane(m_pOutputView);
    DestroyPane(m_pMemberList);
    DestroyPane(m_pPictureStrip);
    DestroyPane(m_pInputLine);
    if (m_pPhraseBar) {
        // The buttons go while the bar itself is still whole.
        m_pPhraseBar->DestroyButtons();
    }
    DestroyPane(m_pPhraseBar);
}

// The leave voice belongs to leaving a room; the destructor and OnDestroy call DestroyRoomPanes
// directly and stay silent.
void CChatCtrl::DestroyRoomWindows() {
    DestroyRoomPanes();
    PlayPromptVoice("Leave Wave File", 1);
}

void CChatCtrl::LayoutCurrentScreen() {
    if (m_bInRoom) {
        LayoutRoom();
    } else {
        LayoutLobby();
    }
}

void CChatCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the gaps the panes leave uncovered, such as the splitter strip, with light grey.
    painter.fillRect(rect(), QColor(192, 192, 192));
}

void CChatCtrl::resizeEvent(QResizeEvent*) {
    LayoutCurrentScreen();
}

LPARAM CChatCtrl::FixedPalette() {
    LPARAM palette = 0;
    ChatEvents::EventGetFixedPalette::Fire(*this, Address(&palette));
    return palette;
}
