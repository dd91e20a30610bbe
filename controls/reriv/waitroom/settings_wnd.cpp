// settings_wnd.cpp: the Go lobby's settings-menu window, its header/tail dialog and its list
// settings.
#include "controls/reriv/waitroom/settings_wnd.h"

#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/phrase_bar.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace reriv {
namespace {

// Carries out the lobby's settings menu: a command either queues a settings code at once or opens
// one of two dialogs whose result is queued on confirmation. CLobbySettingsWnd keeps one slot for
// each dialog, and both dialogs report back through the lobby. A confirmed dialog stores its code
// and fields there first and posts LobbyCommand::Settings afterwards, because the message carries
// only the command and the values are read from the lobby.
constexpr char kNoCaption[] = "";

// The callbacks hold the session and the lobby by reference, so the store must not outlive the
// lobby. A header or tail that is switched off reads as an empty string, just like one that is on
// but empty.
chatcommon::HeadTailStore StoreOf(CWaitRoomWnd& lobby) {
    CChatSession& session = lobby.Session();
    return {
        [&session] { return session.LoadHeaders(); },
        [&session] { return session.LoadTails(); },
        [&session](const std::string& key, const std::string& value) { session.WriteHead(key, value); },
        [&session](const std::string& key, const std::string& value) { session.WriteTail(key, value); },
        [&lobby] { return lobby.HeaderOn() ? lobby.Header() : std::string(); },
        [&lobby] { return lobby.TailOn() ? lobby.Tail() : std::string(); },
        [&lobby] {
            lobby.SetHeader({}, false);
            lobby.SetTail({}, false);
        },
    };
}

template <typename Dialog> void OpenOrRaise(QPointer<Dialog>& slot, CWaitRoomWnd& lobby) {
    // The QPointer turns null by itself when the dialog is destroyed, so the next command builds a
    // new one; until then the same dialog is presented again.
    if (!slot) {
        slot = new Dialog(lobby);
    }
    chatcommon::Present(slot);
}

} // namespace

void CHeadTailCombo::Attach(CKeyDialog& owner) {
    // The combo box must be editable, since Qt returns a null lineEdit() otherwise and it is
    // dereferenced here.
    chatcommon::LimitEditBytes(*combo_.lineEdit(), 50);
    keys_ = new CKeyEdit(owner, 71, *combo_.lineEdit());
}

void CHeadTailCombo::Release() {
    delete keys_;
    keys_ = nullptr;
}

CChatHeadTailDlg::CChatHeadTailDlg(CWaitRoomWnd& owner)
    : CHeadTailDlg(&owner, {kTemplate, 3233, 3234, 3235}, kNoCaption, StoreOf(owner), false), owner_(owner),
      headerCombo_(*HeaderCombo()), tailCombo_(*TailCombo()) {
    headerCombo_.Attach(*this);
    tailCombo_.Attach(*this);
    new CKeyButton(*this, 71, *OkButton());
}

// Runs while both base classes are still alive, so the key edits go before the CKeyDialog they
// were attached to.
CChatHeadTailDlg::~CChatHeadTailDlg() {
    headerCombo_.Release();
    tailCombo_.Release();
}

void CChatHeadTailDlg::Confirmed() {
    // Code 6 fills the header and tail fields and leaves the third empty; code 7 below fills only
    // the third, the range.
    owner_.SetSettingsFields(6, {Header(), Tail(), {}});
    owner_.PostMessage(WM_COMMAND, LobbyCommand::Settings);
}

void CChatHeadTailDlg::Cancelled() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseSettings);
}

CListSettingsDlg::CListSettingsDlg(CWaitRoomWnd& owner)
    : chatcommon::CListSettingsDlg(&owner, {kTemplate, 3236, 3237, 3238}, kNoCaption, owner.ListDestination(),
                                   owner.Session().Range(),
                                   [&owner](int destination) { owner.SetListDestination(destination); }),
      owner_(owner) {
    new CKeyButton(*this, 72, *WaitRoomBox());
    new CKeyButton(*this, 72, *RoomsBox());
    new CKeyEdit(*this, 72, *RangeEdit());
}

void CListSettingsDlg::Confirmed() {
    owner_.SetSettingsFields(7, {{}, {}, Range()});
    owner_.PostMessage(WM_COMMAND, LobbyCommand::Settings);
}

void CListSettingsDlg::Cancelled() {
    owner_.PostMessage(WM_COMMAND, LobbyCommand::CloseSettings);
}

CLobbySettingsWnd::CLobbySettingsWnd(CWaitRoomWnd& lobby) : QWidget(&lobby), lobby_(lobby) {
    setObjectName(QString::number(kId));
    setGeometry(0, 0, 0, 0);
    hide();
}

CLobbySettingsWnd::~CLobbySettingsWnd() {
    // The dialogs are created with the lobby as owner, not this window, so they are deleted by
    // hand. A slot whose dialog is already gone is null, and deleting null does nothing.
    delete headTail_.data();
    delete listSettings_.data();
}

void CLobbySettingsWnd::OnMenuCommand(int command) {
    switch (command) {
    case 1872:
    case 1873:
        lobby_.SetSettingsFields(command == 1872 ? 1 : 3, {});
        lobby_.PostMessage(WM_COMMAND, LobbyCommand::Settings);
        break;
    case 1874:
        OpenOrRaise(headTail_, lobby_);
        break;
    case 1875:
        OpenOrRaise(listSettings_, lobby_);
        break;
    case 1876:
        lobby_.ToggleToolbarSize();
        break;
    case 1877:
        if (CChatPhraseBar* bar = lobby_.PhraseBar()) {
            bar->ToggleScrollLock();
        }
        break;
    default:
        break;
    }
}

} // namespace reriv
