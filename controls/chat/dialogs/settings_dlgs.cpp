// settings_dlgs.cpp: the chat's header and footer dialog and its room-list view dialog.
#include "controls/chat/dialogs/settings_dlgs.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The combo must be editable, as lineEdit() is null otherwise. The limit of 50 counts bytes, not
// characters.
void CChatEditCombo::Attach(CKeyDialog& owner, int dialogId) {
    chatcommon::LimitEditBytes(*combo_.lineEdit(), 50);
    new CKeyEdit(owner, dialogId, false, *combo_.lineEdit());
}

std::string CChatEditCombo::GetText() const {
    return chatcommon::EditText(*combo_.lineEdit());
}

void CChatEditCombo::SetText(const std::string& text) {
    combo_.lineEdit()->setText(platform::FromCp949(text));
}

namespace {

// The functions hold references to owner and its session, so both must outlive the dialog that
// gets the store. A header or footer that is off reads as empty, so off and empty look the same to
// the dialog.
chatcommon::HeadTailStore StoreOf(CChatCtrl& owner) {
    CChatSession& session = owner.Session();
    return {
        [&session] { return session.LoadHeaders(); },
        [&session] { return session.LoadFooters(); },
        [&session](const std::string& key, const std::string& value) {
            session.WriteHeaderValue(key, value);
        },
        [&session](const std::string& key, const std::string& value) {
            session.WriteFooterValue(key, value);
        },
        [&owner] { return owner.IsHeaderOn() ? owner.Header() : std::string(); },
        [&owner] { return owner.IsFooterOn() ? owner.Footer() : std::string(); },
        [&owner] {
            owner.SetHeader({}, false);
            owner.SetFooter({}, false);
        },
    };
}

} // namespace

// StoreOf takes the parameter because owner_ is set only after the base is built. The combos are
// fetched from the base, so it has to come first.
CChatHeadTailDlg::CChatHeadTailDlg(CChatCtrl& owner)
    : CHeadTailDlg(&owner, {kTemplate, 2233, 2234, 2235}, kChatModuleName, StoreOf(owner), true),
      owner_(owner), headerBox_(*HeaderCombo()), footerBox_(*TailCombo()) {
    headerBox_.Attach(*this, kTemplate);
    footerBox_.Attach(*this, kTemplate);
    new CKeyButton(*this, kTemplate, *OkButton());
}

void CChatHeadTailDlg::Confirmed() {
    // Both settings dialogs confirm with 33345, so the choice, 6 here and 7 for the room list,
    // tells which one it was and is set before the post.
    owner_.SetSettingsChoice(6);
    owner_.PostCommand(33345);
}

void CChatHeadTailDlg::Cancelled() {
    owner_.PostCommand(33346);
}

// The setting and range size are read once, here; a new setting goes back to owner through the
// callback.
CChatListViewDlg::CChatListViewDlg(CChatCtrl& owner)
    : CListSettingsDlg(&owner, {kTemplate, 2236, 2237, 2238}, kChatModuleName, owner.RoomListSetting(),
                       owner.Session().RangeSize(),
                       [&owner](int setting) { owner.SetRoomListSetting(setting); }),
      owner_(owner) {
    new CKeyButton(*this, kTemplate, *WaitRoomBox());
    new CKeyButton(*this, kTemplate, *RoomsBox());
    new CKeyEdit(*this, kTemplate, false, *RangeEdit());
}

void CChatListViewDlg::Confirmed() {
    owner_.SetSettingsChoice(7);
    owner_.PostCommand(33345);
}

void CChatListViewDlg::Cancelled() {
    owner_.PostCommand(33346);
}
