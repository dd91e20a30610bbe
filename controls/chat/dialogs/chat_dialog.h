// chat_dialog.h: CChatDialog, what the chat control's own modeless dialogs share: the owner
// control, the template's font (9-point "굴림체") and size in dialog units, centring over the
// control, warnings with the warning icon and the module's caption, and the commands a dialog hands
// back to the control. A dialog never sends to the host and never destroys itself: it sends or posts
// its command, and the control reads its fields and destroys it afterwards.
#pragma once

#include "controls/chat/key_controls.h"
#include "platform/core/wintypes.h"
#include "veskutil/dialogunits.h"

#include <QDialog>
#include <string>

class CChatCtrl;
class QLineEdit;

class CChatDialog : public QDialog, public CKeyDialog {
public:
    // caption null: a popup without caption bar.
    CChatDialog(CChatCtrl& owner, int templateId, const char* caption, int width, int height);

    int TemplateId() const { return templateId_; }
    void OnOK() override {}
    void OnCancel() override {}

    // The text of an edit field as CP949 bytes.
    static std::string EditText(const QLineEdit& edit);
    // Refuses '|' and control characters as they are typed (they cannot travel in a record).
    static void RefuseRecordBytes(QLineEdit& edit);

protected:
    CChatCtrl& Owner() const { return owner_; }
    const DialogUnits& Units() const { return du_; }
    // The control handles the command before this returns; the dialog may be gone by then, so the
    // caller touches none of its members afterwards.
    void SendCommand(unsigned command);
    void PostCommand(unsigned command);
    void Warn(const char* text);
    void Centre();
    // The close box, and Esc where no key subclass took it.
    virtual void OnCloseBox() {}
    void closeEvent(QCloseEvent* event) override;
    void reject() override { OnCloseBox(); }
    void accept() override {}

private:
    CChatCtrl& owner_;
    int templateId_;
    DialogUnits du_;
};
