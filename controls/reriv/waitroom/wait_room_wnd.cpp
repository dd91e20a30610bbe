// wait_room_wnd.cpp: the lobby window's creation, message dispatch, configuration kinds, closing
// and destruction, the host's modal lock and the speech engine.
#include "controls/reriv/waitroom/wait_room_wnd.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/reriv_app.h"
#include "controls/reriv/reriv_ctrl.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/game_request_dlgs.h"
#include "controls/reriv/waitroom/lobby_dialogs.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/record_dialogs.h"
#include "controls/reriv/waitroom/wait_room_toolbar.h"
#include "platform/registry/registry_values.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <QPainter>

namespace reriv {

namespace {

// Runs the lobby window from creation to destruction. Create builds the panes and tool bar and
// loads the member's settings; after that, work arrives through WindowProc, which sends host
// deliveries to their handlers and command numbers to OnCommand. ApplyConfigKind swaps the
// waiting-room and room faces, with inRoom_ recording which one is up. Closing ends in OnDestroy,
// which runs once, guarded by destroyed_, and gives back the host's lock if it is still held.
constexpr LONG kStatusLock = 6;
constexpr LONG kLockTake = 1;
constexpr LONG kLockRelease = 2;
constexpr char kToolbarKey[] = "Software\\Orvane\\LumoWin\\Toolbar Size";

// Takes the pointer by reference so the member itself becomes null; existence tests then work and
// a second call is harmless.
template <typename T> void DeleteDialog(T*& dialog) {
    delete dialog;
    dialog = nullptr;
}

} // namespace

// The static is built on the first call and outlives any single lobby window, so its kind and
// state carry over to a later one until something sets them again.
ListStream& TheListStream() {
    static ListStream stream;
    return stream;
}

CWaitRoomWnd::CWaitRoomWnd(CVozedAtrl& control)
    : QWidget(&control), control_(control), session_(TheRerivApp().Profile()),
      lookups_(std::make_unique<CLookupDialogs>(*this)) {
    setObjectName(QString::number(RerivId::WaitRoom));
}

// Covers a window deleted without DestroyWindow. After DestroyWindow the flag is already set and
// this call does nothing.
CWaitRoomWnd::~CWaitRoomWnd() {
    OnDestroy();
}

// The order matters: the resource fallback is set before panes and buttons are made, stored
// settings are read after the session is created, and the layout comes last, when everything it
// places exists.
bool CWaitRoomWnd::Create() {
    SetRerivResourceFallback(HostProfileString("Path", "ExeDir", ""));
    show();
    CreateLobbyPanes();
    toolbar_ = new CWaitRoomToolBar(*this);
    toolbar_->show();
    // busy_ starts out true, so the buttons first take the state they have in a busy lobby.
    toolbar_->EnableCommands(busy_);
    smallToolbar_ = platform::ReadRegistryDword(HKEY_CURRENT_USER, kToolbarKey, "IsSmall", 0) != 0;
    session_.Create(this, RerivId::Session);
    // Missing defaults are written first so that the loads below find something to read; the
    // member ID is treated the same way.
    if (!session_.HasVocabulary()) {
        session_.WriteDefaultVocabulary();
    }
    if (session_.NeedsMemberId()) {
        session_.StoreMemberId();
    }
    session_.LoadVocabulary(phrases_);
    session_.LoadMemberInfo(memberId_, userType_);
    listDestination_ = session_.ReadInfoInt("CONFIGDEST", 0);
    session_.SetRange(session_.ReadInfo("RANGE", "100"));
    // The range end starts at the range itself, so with the default setting both begin at "100".
    session_.SetRangeEnd(session_.Range());
    if (session_.UseTTS() && !tts_) {
        CreateSpeech();
    }
    LayoutLobby();
    return true;
}

// Does its work once per window. The flag is cleared before the steps, so a call arriving while
// the service data is drained finds nothing left to do.
void CWaitRoomWnd::CreateLobbyFace() {
    if (firstCreation_) {
        firstCreation_ = false;
        ShowWelcomeWait();
        DrainServiceData();
        TakeLock();
    }
}

LRESULT CWaitRoomWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages can still arrive between OnDestroy and the deferred deletion, when panes and
    // dialogs are already gone, so they are dropped here.
    if (destroyed_) {
        return 0;
    }
    const CRerivApp& app = TheRerivApp();
    if (msg == WM_COMMAND) {
        // The command is the low 16 bits of wParam: 0x18240 gives 0x8240, which is 33344, the join
        // button.
        OnCommand(static_cast<UINT>(wParam & 0xFFFF));
    } else if (msg == WM_IDLEUPDATECMDUI) {
        // The idle update carries busy_ to the buttons, so code that changes the flag need not
        // touch the tool bar itself.
        if (toolbar_) {
            toolbar_->EnableCommands(busy_);
        }
    } else if (msg == WM_CLOSE) {
        OnClose();
    } else if (msg == app.WM_INFOEXECSRT) {
        OnInfoExecSrt();
    } else if (msg == app.WM_INFOEXIT) {
        OnInfoExit();
    } else if (msg == app.WM_INFOCONF) {
        OnInfoConf(lParam);
    } else if (msg == app.WM_INFOCONTENT) {
        OnInfoContent(lParam);
    } else if (msg == app.WM_INFOLIST) {
        OnInfoList(lParam);
    } else if (msg == app.WM_INFOFILE) {
        OnInfoFile();
    } else if (msg == app.WM_INFOTEXT) {
        OnInfoText();
    } else if (msg == app.WM_INFODIALOG) {
        OnInfoDialog(lParam);
    } else if (msg == app.WM_INFOJPG) {
        OnInfoJpg(lParam);
    }
    return 0;
}

void CWaitRoomWnd::OnCommand(UINT command) {
    // Tool bar numbers are passed on and finished here; they never reach the switch below.
    if (command >= LobbyCommand::FirstToolbarButton && command <= LobbyCommand::LastToolbarButton) {
        if (toolbar_) {
            toolbar_->OnButton(command);
        }
        return;
    }
    switch (command) {
    case LobbyCommand::Join:
        // The request is handled while the join dialog still exists; the dialog is closed after
        // that.
        OnRequestCommand(command);
        CloseJoinDialog();
        break;
    case LobbyCommand::CloseJoin:
        CloseJoinDialog();
        OnCloseCommand();
        break;
    case LobbyCommand::RecordRequest:
        OnRecordRequest();
        break;
    case LobbyCommand::CloseRecordBrowse:
        if (toolbar_) {
            toolbar_->CloseRecordBrowse();
        }
        OnCloseCommand();
        break;
    case LobbyCommand::CloseGameRequest:
        if (toolbar_) {
            toolbar_->CloseGameRequest();
        }
        OnCloseCommand();
        break;
    case LobbyCommand::CancelRecordList:
        CancelRecordList();
        break;
    case LobbyCommand::CloseRecordList:
        CloseRecordList();
        break;
    case LobbyCommand::AnswerGameRequest:
    case LobbyCommand::CancelOwnRequest:
        OnGameRequestAnswer(command);
        break;
    case LobbyCommand::GameRequest:
    case LobbyCommand::Invite:
    case LobbyCommand::Find:
    case LobbyCommand::RoomList:
    case LobbyCommand::CommandMenu:
    case LobbyCommand::Search:
        OnRequestCommand(command);
        break;
    case LobbyCommand::Settings:
        OnSettingsCommand();
        break;
    case LobbyCommand::CloseInvite:
        CloseInvite();
        break;
    case LobbyCommand::CloseCommandMenu:
        CloseCommandWnd();
        break;
    case LobbyCommand::CloseSettings:
        CloseSettingsWnd();
        break;
    case LobbyCommand::CloseHelp:
        CloseHelp();
        break;
    case LobbyCommand::CloseSearchMenu:
    case LobbyCommand::PictureOrPhrases:
    case LobbyCommand::ClosePictureOrPhrases:
    case LobbyCommand::CancelListDialog:
    case LobbyCommand::CloseListDialog:
    case LobbyCommand::CloseLookup:
    case LobbyCommand::CloseLookups:
        OnLookupCommand(command);
        break;
    case LobbyCommand::CloseFindRoom:
        CloseFindRoom();
        break;
    case LobbyCommand::CloseRoomLists:
        CloseRoomListDialogs();
        break;
    case LobbyCommand::WelcomeTimeout:
        OnWelcomeTimeout();
        break;
    case LobbyCommand::ApplyConfig:
        ApplyConfigKind();
        break;
    case LobbyCommand::CloseRoomNotice:
    case LobbyCommand::CloseNoticeBoard:
    case LobbyCommand::CloseChatNotice:
    case LobbyCommand::CloseShortNotice:
        CloseNotice(command);
        break;
    case LobbyCommand::InputOk:
        OnInputOk();
        break;
    case LobbyCommand::InputCancel:
        OnInputCancel();
        break;
    default:
        break;
    }
}

// Acts on the configuration kind held in configKind_. Kind 3 puts up the room face and kind 4 the
// waiting room, each followed by a request for its contents; kind 2 just resets itself to 0. A
// kind with no case, such as 0, clears the busy flag.
void CWaitRoomWnd::ApplyConfigKind() {
    switch (configKind_) {
    case 1:
        SendRequest(1, "BID|");
        break;
    case 2:
        configKind_ = 0;
        break;
    case 3:
        lookups_->CloseMyRoom();
        // A move from one room to another also comes this way, so the old room's panes must go
        // before new ones are made.
        if (inRoom_) {
            CloseRoomListDialogs();
            DestroyRoomPanes();
        } else {
            DestroyLobbyPanes();
        }
        CreateRoomPanes();
        inRoom_ = true;
        LayoutRoom();
        SendRequest(1, "W|MY|");
        break;
    case 4:
        lookups_->CloseMyRoom();
        // If the waiting room is already up, its panes stay and just the list is requested again.
        if (inRoom_) {
            CloseRoomListDialogs();
            DestroyRoomPanes();
            CreateLobbyPanes();
            inRoom_ = false;
            LayoutLobby();
        }
        session_.ResetRange();
        // Cleared along with the range; otherwise the tool bar's next-list button would go on
        // reporting that there are no more rooms.
        endOfRooms_ = false;
        SendFirstListRequest();
        break;
    default:
        busy_ = false;
        break;
    }
}

// Destination 2 asks for the session's next range, so the range has to be reset beforehand for the
// list to start from the beginning.
void CWaitRoomWnd::SendFirstListRequest() {
    if (listDestination_ == 2) {
        SendRequest(1, session_.NextRangeRequest().c_str());
    } else {
        SendRequest(1, "W|0|");
    }
}

// Inside a room the window stays open: the lobby turns busy and sends "/q". From the waiting room,
// the member ID and type are saved first and then the window is destroyed.
void CWaitRoomWnd::OnClose() {
    if (inRoom_) {
        busy_ = true;
        SendRequest(2, "/q");
        return;
    }
    session_.WriteInfo("BID", memberId_);
    session_.WriteInfo("TYPE", userType_);
    DestroyWindow();
}

void CWaitRoomWnd::DestroyWindow() {
    OnDestroy();
    hide();
    // The deletion is deferred because this runs inside the window's own message handling;
    // deleting at once would free the object still in use.
    deleteLater();
}

void CWaitRoomWnd::OnDestroy() {
    if (destroyed_) {
        return;
    }
    // Set before anything is deleted, so a message or nested call during the teardown finds the
    // window already closed.
    destroyed_ = true;
    if (welcome_) {
        // The timer is stopped first so that it can't fire on a dialog being deleted.
        welcome_->StopTimer();
    }
    DeleteDialog(welcome_);
    DeleteDialog(wait_);
    DeleteDialog(roomNotice_);
    DeleteDialog(noticeBoard_);
    DeleteDialog(chatNotice_);
    DeleteDialog(shortNotice_);
    DeleteDialog(inputBox_);
    lookups_->CloseAll();
    DeleteDialog(requestNotice_);
    DeleteDialog(resultNotice_);
    DeleteDialog(recordList_);
    DestroyRoomPanes();
    DestroyLobbyPanes();
    // The tool bar's destructor also closes the find-room window and the join, record browse and
    // game request dialogs.
    DeleteDialog(toolbar_);
    // A lock still held when the lobby goes would leave the frame disabled for good.
    ReleaseLock();
    FreeSpeech();
    control_.PostMessage(WM_CLOSE);
}

// Remembers the lock in lockHeld_, so that ReleaseLock gives back just what was taken.
void CWaitRoomWnd::TakeLock() {
    control_.FireServiceStatus(kStatusLock, kLockTake, kLockSlot);
    lockHeld_ = true;
}

void CWaitRoomWnd::ReleaseLock() {
    if (lockHeld_) {
        // Cleared before the event is fired, so a nested call made while the host handles it can't
        // release a second time.
        lockHeld_ = false;
        control_.FireServiceStatus(kStatusLock, kLockRelease, kLockSlot);
    }
}

// Acts when the setting and the engine disagree: it starts a missing engine, or stops the speech
// and frees an unwanted one. If they agree, nothing happens.
void CWaitRoomWnd::ReadSpeechSwitch() {
    const bool wanted = session_.UseTTS();
    if (wanted && !tts_) {
        CreateSpeech();
    } else if (!wanted && tts_) {
        tts_->TextToSpeechStop();
        FreeSpeech();
    }
}

void CWaitRoomWnd::CreateSpeech() {
    tts_ = std::make_unique<CTts>(this, 0, 0, 0);
    // A result other than 0 counts as failure and the engine is dropped, so a null tts_ means no
    // speech and the lobby carries on without it.
    if (tts_->LoadTTS() != 0) {
        tts_.reset();
    }
}

void CWaitRoomWnd::FreeSpeech() {
    if (tts_ && tts_->IsWindow()) {
        tts_->FreeTTS();
    }
    tts_.reset();
}

// The limit counts bytes, and CP949 uses two for a Korean syllable, so 255 bytes hold at most 127
// of them.
void CWaitRoomWnd::SetHandOver(std::string_view text) {
    handOver_ = platform::TruncateDbcs(text, kHandOverSize);
}

// The text and its switch are kept apart, so a header can be turned off without losing its
// wording.
void CWaitRoomWnd::SetHeader(const std::string& text, bool on) {
    header_ = text;
    headerOn_ = on;
}

void CWaitRoomWnd::SetTail(const std::string& text, bool on) {
    tail_ = text;
    tailOn_ = on;
}

std::string CWaitRoomWnd::HostProfileString(const char* section, const char* key, const char* defaultValue) {
    return control_.HostProfile(section, key, defaultValue);
}

int CWaitRoomWnd::HorizontalDpi() const {
    return logicalDpiX();
}

void CWaitRoomWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
}

} // namespace reriv
