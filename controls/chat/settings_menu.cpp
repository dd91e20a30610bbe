// settings_menu.cpp: the settings window and its menu commands.
#include "controls/chat/settings_menu.h"

#include "chatcommon/notice_dialogs.h"

#include "controls/chat/chat_ctrl.h"
#include "controls/chat/dialogs/settings_dlgs.h"

// Keeps one settings window per chat control in the control's ChatWindow::Settings slot: the
// lookup returns the registered one, or creates and registers a new one when the slot is empty or
// holds another type. Run then opens a dialog or presents the one already open, and Fields reads
// the dialog that the control's settings choice names. Destroy hides the dialogs at once and
// defers the deletion, in which the destructor deletes them too.
CChatSettingsMenu& CChatSettingsMenu::Of(CChatCtrl& owner) {
    if (auto* menu = dynamic_cast<CChatSettingsMenu*>(owner.CommandWindow(ChatWindow::Settings))) {
        return *menu;
    }
    auto* menu = new CChatSettingsMenu(owner);
    owner.SetCommandWindow(ChatWindow::Settings, menu);
    return *menu;
}

CChatSettingsMenu::CChatSettingsMenu(CChatCtrl& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setGeometry(0, 0, 0, 0);
    hide();
}

CChatSettingsMenu::~CChatSettingsMenu() {
    // A QPointer does not own its target, so the dialogs are deleted by hand; one that is already
    // gone reads as null, and deleting null does nothing.
    delete headTail_.data();
    delete listView_.data();
}

namespace {

template <typename Dialog> void OpenOrActivate(QPointer<Dialog>& slot, CChatCtrl& owner) {
    // The slot turns null by itself when its dialog is destroyed, so the next command builds a new
    // one instead of using a dangling pointer.
    if (!slot) {
        slot = new Dialog(owner);
    }
    chatcommon::Present(slot);
}

} // namespace

void CChatSettingsMenu::Run(int command) {
    if (command == 1874) {
        OpenOrActivate(headTail_, owner_);
    } else if (command == 1875) {
        OpenOrActivate(listView_, owner_);
    }
}

chat_request::CommandFields CChatSettingsMenu::Fields() const {
    if (owner_.SettingsChoice() == 6 && headTail_) {
        return headTail_->Fields();
    }
    if (owner_.SettingsChoice() == 7 && listView_) {
        return listView_->Fields();
    }
    return {};
}

void CChatSettingsMenu::Destroy() {
    for (QWidget* dialog : std::initializer_list<QWidget*>{headTail_, listView_}) {
        if (dialog) {
            dialog->hide();
        }
    }
    // Deletion waits for the event loop, so a call that came from one of the dialogs can still
    // return through live objects.
    deleteLater();
}

CChatHeadTailDlg* CChatSettingsMenu::HeadTailDialog() const {
    return headTail_;
}

CChatListViewDlg* CChatSettingsMenu::ListViewDialog() const {
    return listView_;
}
