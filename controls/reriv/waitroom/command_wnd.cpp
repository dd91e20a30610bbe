// command_wnd.cpp: the Go lobby's command-menu window and its five dialogs.
#include "controls/reriv/waitroom/command_wnd.h"

#include "chatcommon/dialog_texts.h"
#include "chatcommon/notice_dialogs.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/command_texts.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace reriv {
namespace {

// Warning boxes carry only the warning icon and the OK button.
constexpr char kNoCaption[] = "";

// Ends each dialog that was confirmed. The posted message carries only the command id, so the code
// and the fields must be stored in the lobby first. Posting lets the dialog's own handler return
// before the lobby acts.
void Confirm(CWaitRoomWnd& lobby, int code, const CommandFields& fields) {
    lobby.SetCommandFields(code, fields);
    lobby.PostMessage(WM_COMMAND, LobbyCommand::CommandMenu);
}

// Posts only the closing command; the fields stored in the lobby stay as they were.
void Cancel(CWaitRoomWnd& lobby) {
    lobby.PostMessage(WM_COMMAND, LobbyCommand::CloseCommandMenu);
}

} // namespace

// --- new nickname 3161 ---

CNickNameDlg::CNickNameDlg(CWaitRoomWnd& owner)
    : CCommandDlgBase(&owner, kTemplate, chatcommon_dlg::kCommandCaption, 180, 70, kNoCaption),
      owner_(owner) {
    const DialogUnits& du = Units();
    listwnd::AddStatic(this, du, 0, chatcommon_dlg::kNewNickname, 10, 8, 160, 10);
    edit_ = listwnd::AddEdit(this, du, kEditId, 10, 24, 160, 13);
    // Counts bytes, not characters: ten bytes hold ten ASCII letters or five Hangul syllables in
    // CP949.
    chatcommon::LimitEditBytes(*edit_, 10);
    // The number ties a key control to its dialog: 65 here, and 66 to 69 for the four dialogs
    // below, the same for each control of one dialog.
    new CKeyEdit(*this, 65, *edit_);
    AddOkCancel(34, 48);
    listwnd::CenterWindow(this);
}

// Copies the edit's text into text_, which Confirmed() later sends, so this check has to run
// first. Empty text is refused at once; other text must still pass CheckField().
bool CNickNameDlg::Check() {
    text_ = chatcommon::EditText(*edit_);
    if (text_.empty()) {
        return Refuse(chatcommon_dlg::kEnterNickname);
    }
    return CheckField(text_, chatcommon_dlg::kEnterNickname);
}

void CNickNameDlg::Confirmed() {
    // The fields are two numbers followed by two strings, and a dialog leaves the ones it does not
    // use at 0 or empty. The nickname goes in the first string.
    Confirm(owner_, 1, {0, 0, text_, {}});
}

void CNickNameDlg::Cancelled() {
    Cancel(owner_);
}

// --- expression command 3162 ---

CExpressionAddDlg::CExpressionAddDlg(CWaitRoomWnd& owner)
    : CExpressionDlg(&owner, {kTemplate, 3170, 3171}, kNoCaption), owner_(owner) {
    new CKeyEdit(*this, 66, *CommandEdit());
    new CKeyEdit(*this, 66, *ExpressionEdit());
}

void CExpressionAddDlg::Confirmed() {
    // Of the five dialogs, this one alone fills both strings.
    Confirm(owner_, 7, {0, 0, Command(), Expression()});
}

void CExpressionAddDlg::Cancelled() {
    Cancel(owner_);
}

// --- room commands 3163 ---

CRoomCommandDlg::CRoomCommandDlg(CWaitRoomWnd& owner, int mode)
    : COptionDlg(&owner, {kTemplate, 3173, 3174, 3175, 3176, 0, 3178}, kNoCaption), owner_(owner) {
    new CKeyButton(*this, 67, *Option(0));
    new CKeyButton(*this, 67, *Option(1));
    new CKeyEdit(*this, 67, *Edit());
    SetKeywordHidden(true);
    SetMenuMode(mode);
}

// Turns a menu command into the base dialog's mode, so that an open dialog can be switched. Any
// value other than echo or whisper means the state mode.
void CRoomCommandDlg::SetMenuMode(int mode) {
    switch (mode) {
    case kEcho:
        SetMode(Mode::Echo);
        break;
    case kWhisper:
        SetMode(Mode::Whisper);
        break;
    default:
        SetMode(Mode::State);
        break;
    }
}

void CRoomCommandDlg::Confirmed() {
    // The code follows the mode at the moment of confirming, not the one the dialog was built
    // with: 8 for state, 6 for echo and 5 for whisper.
    const int code = CurrentMode() == Mode::State ? 8 : CurrentMode() == Mode::Echo ? 6 : 5;
    Confirm(owner_, code, {Choice(), 0, Text(), {}});
}

void CRoomCommandDlg::Cancelled() {
    Cancel(owner_);
}

// --- permissions 3164 ---

CPermitDlg::CPermitDlg(CWaitRoomWnd& owner, int mode)
    : chatcommon::CPermitDlg(&owner, {kTemplate, 3180, 3181, 3182, 3183, 3179, 3184}, kNoCaption),
      owner_(owner) {
    for (int i = 0; i < 4; ++i) {
        new CKeyButton(*this, 68, *Radio(i));
    }
    new CKeyEdit(*this, 68, *Edit());
    SetMenuMode(mode);
}

// Every value except kRefusal selects the invitation mode.
void CPermitDlg::SetMenuMode(int mode) {
    SetMode(mode == kRefusal ? Mode::Refusal : Mode::Invitation);
}

void CPermitDlg::Confirmed() {
    // Refusal is sent as 3 and invitation as 4. Both number fields are used here, for the action
    // and the direction.
    Confirm(owner_, CurrentMode() == Mode::Refusal ? 3 : 4, {Action(), Direction(), Text(), {}});
}

void CPermitDlg::Cancelled() {
    Cancel(owner_);
}

// --- save chat 3165 ---

CSaveChatDlg::CSaveChatDlg(CWaitRoomWnd& owner)
    : chatcommon::CSaveChatDlg(
          &owner,
          {kTemplate, 3185, 3186, 3187, 3188, reriv_cmd_text::kSaveWhole, reriv_cmd_text::kSavePrompt},
          kNoCaption, [&owner] { return owner.Session().GetDownDir(); }),
      owner_(owner) {
    // The folder callback given to the base above keeps a reference to the lobby, so this dialog
    // must not outlive it.
    new CKeyButton(*this, 69, *Whole());
    new CKeyButton(*this, 69, *CurrentPage());
    new CKeyEdit(*this, 69, *Edit());
}

void CSaveChatDlg::Confirmed() {
    Confirm(owner_, 11, {Page(), 0, Path(), {}});
}

void CSaveChatDlg::Cancelled() {
    Cancel(owner_);
}

// --- the window ---

CLobbyCommandWnd::CLobbyCommandWnd(CWaitRoomWnd& lobby) : QWidget(&lobby), lobby_(lobby) {
    setObjectName(QString::number(kId));
    // The window has no size and stays hidden; it exists to hold the dialogs and take menu
    // commands.
    setGeometry(0, 0, 0, 0);
    hide();
}

// Deletes the dialogs explicitly, since each keeps a reference to the lobby. Deleting a null
// pointer does nothing, so dialogs that were not opened need no check.
CLobbyCommandWnd::~CLobbyCommandWnd() {
    delete nickName_.data();
    delete expression_.data();
    delete roomCommand_.data();
    delete permit_.data();
    delete saveChat_.data();
}

// Keeps at most one dialog of each kind: it is built on first use, or again once its pointer is
// null, and otherwise brought up as it is. Commands not listed are ignored.
void CLobbyCommandWnd::OnMenuCommand(int command) {
    switch (command) {
    case 1832:
        if (!nickName_) {
            nickName_ = new CNickNameDlg(lobby_);
        }
        chatcommon::Present(nickName_);
        break;
    case CPermitDlg::kInvitation:
    case CPermitDlg::kRefusal:
        // Invitation and refusal share one dialog, so an existing one is switched to the requested
        // mode instead of opening a second.
        if (permit_) {
            permit_->SetMenuMode(command);
        } else {
            permit_ = new CPermitDlg(lobby_, command);
        }
        chatcommon::Present(permit_);
        break;
    case 1834:
        if (!expression_) {
            expression_ = new CExpressionAddDlg(lobby_);
        }
        chatcommon::Present(expression_);
        break;
    case 1839:
        if (!saveChat_) {
            saveChat_ = new CSaveChatDlg(lobby_);
        }
        chatcommon::Present(saveChat_);
        break;
    case CRoomCommandDlg::kState:
    case CRoomCommandDlg::kEcho:
    case CRoomCommandDlg::kWhisper:
        // State, echo and whisper share one dialog in the same way.
        if (roomCommand_) {
            roomCommand_->SetMenuMode(command);
        } else {
            roomCommand_ = new CRoomCommandDlg(lobby_, command);
        }
        chatcommon::Present(roomCommand_);
        break;
    default:
        break;
    }
}

// Fills in an argument given along with a command. It opens nothing itself, so OnMenuCommand()
// must have created the dialog first; otherwise the argument is dropped. The echo command takes no
// preset.
void CLobbyCommandWnd::Preset(int command, const std::string& argument) {
    if (argument.empty()) {
        return;
    }
    if (command == 1834 && expression_) {
        expression_->SetCommand(argument);
    } else if ((command == CRoomCommandDlg::kState || command == CRoomCommandDlg::kWhisper) && roomCommand_) {
        roomCommand_->Preset(argument, false);
    }
}

} // namespace reriv
