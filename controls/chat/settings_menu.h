// settings_menu.h: CChatSettingsMenu, the hidden window (child 524 of the chat control) that opens
// the two dialogs of the "설정" menu 1871, the header and footer dialog 2231 and the room-list view
// dialog 2232, and owns them while they are open. It registers as the control's settings window;
// the control destroys it, with its dialogs, when a settings dialog is confirmed (33345) or
// cancelled (33346), or when the picture or phrase command is chosen.
#pragma once

#include "controls/chat/command_windows.h"

#include <QPointer>
#include <QWidget>

class CChatCtrl;
class CChatHeadTailDlg;
class CChatListViewDlg;

class CChatSettingsMenu : public QWidget, public IChatCommandWindow {
public:
    static constexpr int kId = 524;

    // The control's settings window, created and registered when missing.
    static CChatSettingsMenu& Of(CChatCtrl& owner);

    explicit CChatSettingsMenu(CChatCtrl& owner);
    ~CChatSettingsMenu() override;

    // The dialog command 1874 (header and footer) or 1875 (room-list view) of menu 1871; the
    // toolbar carries out the menu's other commands itself.
    void Run(int command);
    CChatHeadTailDlg* HeadTailDialog() const;
    CChatListViewDlg* ListViewDialog() const;

    // IChatCommandWindow: the fields of the open dialog (header and footer, or the range).
    chat_request::CommandFields Fields() const override;
    void RunCommand(int command) override { Run(command); }
    void Destroy() override;

private:
    CChatCtrl& owner_;
    QPointer<CChatHeadTailDlg> headTail_;
    QPointer<CChatListViewDlg> listView_;
};
