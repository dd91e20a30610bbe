// command_dialog.h: CChatCommandDialog, a chat dialog that the control reaches through its window
// registry (command_windows.h): it registers while it exists, counts as the active window while it
// is the active window or has just asked to be closed, and goes when the control destroys it.
#pragma once

#include "controls/chat/command_windows.h"
#include "controls/chat/dialogs/chat_dialog.h"

class CChatCommandDialog : public CChatDialog, public IChatCommandWindow {
public:
    CChatCommandDialog(CChatCtrl& owner, int templateId, const char* caption, int width, int height)
        : CChatDialog(owner, templateId, caption, width, height) {}

    chat_request::CommandFields Fields() const override { return {}; }
    bool IsActive() const override { return closing_ || isActiveWindow(); }
    void Activate() override {
        show();
        raise();
        activateWindow();
    }
    // Deleted from the event loop: the control may destroy it inside one of its own handlers.
    void Destroy() override {
        hide();
        deleteLater();
    }

protected:
    // Posts a close command that closes "the active window": this one.
    void PostClose(unsigned command) {
        closing_ = true;
        PostCommand(command);
    }
    void ClearClosing() { closing_ = false; }

private:
    bool closing_ = false;
};
